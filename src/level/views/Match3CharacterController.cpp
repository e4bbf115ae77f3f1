/*
 * Picks the character's template for the current screen, instantiates it under the holder and
 * forwards animation calls to it. PrepareFennec has to place a character before PlayAnimation,
 * SetCurrentIdleAnim, Lock or Freeze have any effect; until then they do nothing.
 */
#include "level/views/Match3CharacterController.h"

#include "assets/resources/ICityAssetsProvider.h"
#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "ui/widgets/theme/IThemeManager.h"

namespace QFN {

void Match3CharacterController::Describe(TypeBuilder<Match3CharacterController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_holder);
}

// Goes from the most specific source to the most general: the side-map event's theme on side-map
// and mayor screens, then the theme manager, then the generic city asset. A missing service,
// event, theme or themed object falls through to the next source.
std::shared_ptr<const Template> Match3CharacterController::ChooseTemplate(IContext& context) const {
    const ScreenType screen = context.Resolve<IScreensBuilder>().CurrenScreenType();
    if (HasAny(screen, ScreenType::SideMap | ScreenType::Mayor)) {
        const auto events = context.TryResolve<IGameEventManager>();
        const auto resources = context.TryResolve<IGameEventResourceManager>();
        const GameEventBase* gameEvent = events ? events->GetCurrentSideMapEvent() : nullptr;
        // The cast gives null for settings of another type, which then count as having no theme.
        const auto settings =
            gameEvent && resources
                ? std::dynamic_pointer_cast<const EndGameEventSettings>(resources->GetSettings(gameEvent->Uid()))
                : nullptr;
        if (settings && settings->Theme)
            if (auto themed = settings->Theme->GetThemedObject<Template>(ThemePlacementId::LevelCanvas_Top_Fennec))
                return themed;
    }
    if (const auto themes = context.TryResolve<IThemeManager>()) {
        if (auto themed = themes->GetThemedObject<Template>(ThemePlacementId::LevelCanvas_Top_Fennec)) return themed;
    }
    return context.Resolve<ICityAssetsProvider>().GetGenericAsset<Template>(FennecTemplateName);
}

void Match3CharacterController::PrepareFennec(IContext& context) {
    const auto prefab = ChooseTemplate(context);
    if (!prefab) return BDebug::LogError(LogCat::General, "Fennec prefab not found");
    // The name stored on the instance below is what identifies its template here. The same
    // character is kept when the names match; a different one is destroyed before its successor is
    // created. If no template was found, the earlier return leaves the old character standing.
    if (_character && _character->name == prefab->Name()) return;
    if (_character) _character->Destroy();
    Node& character = prefab->Instantiate(_holder.Get());
    character.name = prefab->Name();
    _character = &character;
    // Looked up again for each new character, as the previous controller belonged to the node just
    // destroyed. It may be null, hence the checks in the methods below.
    _animator = character.GetInChildren<SkeletonGraphicController>();
}

void Match3CharacterController::PlayAnimation(Match3::Match3CharacterAnim anim, bool loop) {
    if (_animator) _animator->PlayAnimation(ToString(anim), loop);
}

void Match3CharacterController::SetCurrentIdleAnim(Match3::Match3CharacterAnim anim) {
    if (_animator) _animator->SetCurrentIdleAnimation(ToString(anim));
}

void Match3CharacterController::Lock(bool value) {
    if (_animator) _animator->Lock(value);
}

void Match3CharacterController::Freeze(bool value) {
    if (_animator) _animator->Freeze(value);
}

}  // namespace QFN
