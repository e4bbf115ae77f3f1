/*
 * Decides at a screen arrival whether a live event's pop-up is due, and opens it. Each handler
 * first answers ShouldShow from the event manager's state and the visit counts, and Show then does
 * the opening. The end and start handlers leave the choice of event to the manager, while the
 * mayor handler finds its event itself and builds the modal. Nothing is carried over from
 * ShouldShow to Show, so each Show works with the state of its own moment.
 */
#include "liveops/events/GameEventPriorityHandlers.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "expr/LuaManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {
GameEventEndModalPriorityHandler::GameEventEndModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _gameEventManager(context.Link<IGameEventManager>()) {}

bool GameEventEndModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    if (!HasAny(currentScreen, ScreenType::MapOrMayor)) return false;
    // Just one of the two questions is asked per visit, so an end announcement that waits during a
    // first visit isn't considered before a later one.
    return IsFirstVisitInThisSession(currentScreen) ? _gameEventManager->ShouldShowCollectScreen()
                                                    : _gameEventManager->ShouldShowEndAnnouncement();
}

Routine GameEventEndModalPriorityHandler::Show() {
    while (_gameEventManager->AnyFetchingData()) co_await NextFrame();
    // Reached only once no event is fetching data, so the manager chooses from settled data.
    _gameEventManager->TryAutoShowGameEvent();
}

GameEventStartModalPriorityHandler::GameEventStartModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _gameEventManager(context.Link<IGameEventManager>()) {}

bool GameEventStartModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return !IsFirstVisitInThisSession(currentScreen) && _gameEventManager->ShouldShowStartAnnouncement() &&
           HasAny(currentScreen, ScreenType::MapOrMayor);
}

Routine GameEventStartModalPriorityHandler::Show() {
    while (_gameEventManager->AnyFetchingData()) co_await NextFrame();
    _gameEventManager->TryAutoShowGameEvent();
}

MayorEventModalPriorityHandler::MayorEventModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context),
      _gameEventManager(context.Link<IGameEventManager>()),
      _modalsBuilder(context.Link<IModalsBuilder>()),
      _luaManager(context.Link<LuaManager>()),
      _timeManager(context.Link<TimeManager>()),
      _playerManager(context.Link<IPlayerManager>()) {}

MayorGameEvent* MayorEventModalPriorityHandler::GetTargetEvent() const {
    // The cast gives null when no event passes the filter, so both callers test the result before
    // they use it.
    return dynamic_cast<MayorGameEvent*>(_gameEventManager->GetHighestPriorityEvent([](GameEventBase& gameEvent) {
        return gameEvent.GameplayType() == GameEventGameplayType::Mayor &&
               gameEvent.Status() == GameEventStatus::Active;
    }));
}

bool MayorEventModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    MayorGameEvent* target = GetTargetEvent();
    if (currentScreen != ScreenType::MapScreen || !target) return false;
    if (ScreensManager->GetVisitsCountPerSession(ScreenType::MayorScreen) != 0 || !target->ShouldShowInfo) return false;
    if (!_luaManager->EvaluateExpression(MIN_PLAYED_LEVELS_PREDICATE)) return false;
    if (!_playerManager->HasPlayer()) return false;
    // With a last interaction at 1,000,000 the pop-up is held back until 1,172,800, and that very
    // second already passes.
    const double last = _playerManager->Player().GetLastInteractionTimestamp(target->Uid());
    return _timeManager->CurrentTimeStamp() - last >= MIN_COOLDOWN_SECONDS;
}

Routine MayorEventModalPriorityHandler::Show() {
    MayorGameEvent* target = GetTargetEvent();
    // The event is looked up afresh, since it may have ended after ShouldShow found it.
    if (!target) co_return;
    target->UpdateRemoteDataIfNeeded();
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "game_event", target->Uid()));
    const auto info =
        _modalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
    if (!info) co_return;
    info->Setup(*target, CompetitionInfoType::Main, nullptr);
    info->ShowModal(ShowMode::Delayed, std::string(ModalsTags::GameEvent));
}

}  // namespace QFN
