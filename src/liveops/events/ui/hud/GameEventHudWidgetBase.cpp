/*
 * Gives the HUD's event widgets a common setup, a common tap and a common teardown. A derived
 * widget calls InitBase first, since the screen check and the tap depend on the services linked
 * there. It then passes its event's uid to OpenEventOnTap, which asks the map screen to interrupt
 * the level's rewards and shows the event from the callback.
 */
#include "liveops/events/ui/hud/GameEventHudWidgetBase.h"

#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/screens/IScreensManager.h"
#include "core/screens/ScreenType.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/ui/hud/UnifiedGameEventWidget.h"
#include "log/BDebug.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

void GameEventHudWidgetBase::Describe(TypeBuilder<GameEventHudWidgetBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_countdownText, _button, _debugButton, _gameEventDebugPanel, OnDebugButtonPressed);
    type.Optional({"_debugButton", "_gameEventDebugPanel"});
    type.NeedsSounds({"GameEventHudButton"});
}

void GameEventHudWidgetBase::InitBase(IContext& context, UnifiedGameEventWidget* debugTarget) {
    _gameEventManager = context.Link<IGameEventManager>();
    _screensManager = context.Link<IScreensManager>();
    const bool debug = AppDefinesConverter::Cheats;
    if (_debugButton) {
        _debugButton->GetNode().SetActive(debug);
        if (debug) ReplaceOnClick(_debugButton, this, &GameEventHudWidgetBase::OnDebugButtonPressed);
    }
    if (_gameEventDebugPanel) {
        // The panel starts closed in every build; it is initialised only with cheats, where the
        // debug button toggles it.
        _gameEventDebugPanel->GetNode().SetActive(false);
        if (debug) _gameEventDebugPanel->Init(context, debugTarget);
    }
}

bool GameEventHudWidgetBase::IsOnEventScreen() const {
    return HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor);
}

void GameEventHudWidgetBase::OpenEventOnTap(const std::string& eventUid) {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "event", eventUid));
    AudioProxy::PlaySound("GameEventHudButton");
    // The tap has been logged and its sound played by now, even for an empty uid, which ends here
    // with an error in the log.
    if (eventUid.empty())
        return BDebug::LogError(LogCat::General,
                                "Something went wrong, the game event hud icon is not supposed to be visible now");
    auto* map =
        _screensManager ? dynamic_cast<IMapScreenController*>(_screensManager->GetCurrentController()) : nullptr;
    if (!map) return;
    // The uid is copied into the callback because the string behind the reference may change
    // before the callback runs. On a screen whose controller is not the map's, the tap has ended
    // above without opening anything.
    map->InterruptLevelRewarding(
        Bind(this, [this, uid = eventUid] { _gameEventManager->ShowEvent(uid, ShowMode::Delayed); }));
}

void GameEventHudWidgetBase::UnbindButton() {
    if (_button) RemoveOnClickListeners(_button.Get());
    if (_countdownText) _countdownText->Uninit();
}

void GameEventHudWidgetBase::OnDebugButtonPressed() {
    if (_gameEventDebugPanel) _gameEventDebugPanel->GetNode().SetActive(!_gameEventDebugPanel->GetNode().IsActive());
}

}  // namespace QFN
