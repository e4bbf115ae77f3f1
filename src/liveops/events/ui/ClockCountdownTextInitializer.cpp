/*
 * Chooses one event for the countdown on the same node and hands that countdown a function which
 * looks up the time left. The choice is made once per Refresh, for the screen shown at that
 * moment, so a change of screen or of event status needs another Refresh to be taken into account.
 * With no suitable event the countdown gets a zero time.
 */
#include "liveops/events/ui/ClockCountdownTextInitializer.h"

#include "core/localization/ILocalizationManager.h"
#include "engine/scene/Node.h"
#include "liveops/events/IGameEventManager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void ClockCountdownTextInitializer::InitWithContextInternal(IContext& context) {
    context.Inject(_localization, _screensBuilder);
    _gameEventManager = context.Link<IGameEventManager>();
    Refresh();
}

void ClockCountdownTextInitializer::Refresh() {
    if (!_localization) return;
    auto& countdown = GetNode().Require<ClockCountdownText>();
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    // The finished case is an inclusive range from Accomplished to FailureRewardCollected, so it
    // depends on the order of the status enumerators.
    const auto showable = [screen](GameEventBase& gameEvent, bool active) {
        const GameEventStatus status = gameEvent.Status();
        const bool wanted =
            active ? status == GameEventStatus::Active
                   : status >= GameEventStatus::Accomplished && status <= GameEventStatus::FailureRewardCollected;
        return wanted && gameEvent.CanShowInScreen(screen);
    };
    GameEventBase* gameEvent = nullptr;
    if (_gameEventManager) {
        // Two passes put running events first: an Active event of low priority still wins over a
        // finished one of higher priority.
        gameEvent = _gameEventManager->GetHighestPriorityEvent([&](GameEventBase& e) { return showable(e, true); });
        if (!gameEvent)
            gameEvent =
                _gameEventManager->GetHighestPriorityEvent([&](GameEventBase& e) { return showable(e, false); });
    }
    if (!gameEvent) return countdown.Init(*_localization, this, &ZeroTimeSpan);
    const std::string uid = gameEvent->Uid();
    // Captures the uid, not the event pointer, and looks the event up at each call. Once the
    // manager no longer finds it, the time left reads as zero instead of coming from a dangling
    // pointer.
    countdown.Init(*_localization, this, [this, uid](const std::string&) {
        const GameEventBase* running = _gameEventManager->FindGameEventByUid(uid);
        return running ? running->GetTimeLeft() : TimeSpan{};
    });
}

}  // namespace QFN
