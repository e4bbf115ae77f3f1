/*
 * Fills a stage row from a reward string, a state, a percentage and a star flag. Setup makes sure
 * the services are injected, hands the parsed reward to the reward component, and then sets marks,
 * texts, opacity and material afresh from its arguments. No earlier state is consulted, so the
 * same row can be set up again for another stage.
 */
#include "level/views/StartLevelModalTierView.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "core/context/IContext.h"
#include "core/screens/IScreensManager.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/widgets/currency/UICurrencyComponents.h"
#include "util/RewardsUtility.h"

namespace QFN {

void StartLevelModalTierView::Describe(TypeBuilder<StartLevelModalTierView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rewardComponent, _rewardPercent, _checkMarkHolder, _rewardHolder, _completionOutlineHolder,
                _starHolder, _medalHolder, _materialSwapper, _fillerImage, _defaultStageSprite,
                _currentStageCustomSprite, _canvasGroup, _lockedCanvasGroupAlpha);
    type.Optional({"_completionOutlineHolder", "_medalHolder", "_fillerImage", "_defaultStageSprite",
                   "_currentStageCustomSprite"});
}

void StartLevelModalTierView::InitWithContextInternal(IContext& context) {
    // The originals are stored here, before Setup can swap a material through SetValue.
    _materialSwapper.StoreOriginalValues();
    context.Inject(_currencyIconsLoader, _screensManager);
}

void StartLevelModalTierView::Setup(std::string_view reward, State state, int rewardPercent, bool showStar) {
    LazyInit();
    const auto items = RewardsUtility::RewardStringToDict(reward);
    // With a null or empty result the reward component keeps what it had, while the rest of the
    // row is still set.
    if (items && !items->empty()) {
        if (items->size() > 1) BDebug::LogError(LogCat::General, "More than one currency in level reward: {}", reward);
        const auto& [currency, amount] = *items->begin();
        _rewardComponent->Setup(_currencyIconsLoader->GetCurrencySprite(currency), static_cast<int>(amount));
    } else {
        BDebug::LogError(LogCat::General, "Null or empty reward: {}", reward);
    }

    const bool passed = state == State::Passed;
    const bool reached = state != State::Locked;
    const bool onMayorScreens = HasAny(_screensManager->GetCurrentScreenType(), ScreenType::Mayor);
    _checkMarkHolder->SetActive(passed);
    if (_completionOutlineHolder) _completionOutlineHolder->SetActive(passed);
    _rewardHolder->SetActive(!passed);
    // Star and medal exclude each other by screen type; showStar has no say over the medal.
    _starHolder->SetActive(showStar && reached && !onMayorScreens);
    if (_medalHolder) _medalHolder->SetActive(reached && onMayorScreens);

    _rewardPercent->SetText(fmt::format("+{}%", rewardPercent));
    _rewardPercent->SetActive(rewardPercent > 0);

    const bool current = state == State::Current;
    // A passed row is dimmed like a locked one: with the default setting both get 0.4 and the
    // current one 1.
    _canvasGroup->alpha = current ? 1 : _lockedCanvasGroupAlpha;
    if (_fillerImage) _fillerImage->sprite = current ? _currentStageCustomSprite : _defaultStageSprite;
    _materialSwapper.SetValue(state == State::Locked);
}

}  // namespace QFN
