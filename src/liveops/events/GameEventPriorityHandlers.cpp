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
    : ModalPriorityHandlerBase(context), _gameEventManager(context.TryResolve<IGameEventManager>()) {}

bool GameEventEndModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    if (!_gameEventManager || !HasAny(currentScreen, ScreenType::MapOrMayor)) return false;
    return IsFirstVisitInThisSession(currentScreen) ? _gameEventManager->ShouldShowCollectScreen()
                                                    : _gameEventManager->ShouldShowEndAnnouncement();
}

Routine GameEventEndModalPriorityHandler::Show() {
    if (_gameEventManager->AnyFetchingData()) co_await NextFrame();
    _gameEventManager->TryAutoShowGameEvent();
}

GameEventStartModalPriorityHandler::GameEventStartModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _gameEventManager(context.TryResolve<IGameEventManager>()) {}

bool GameEventStartModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return _gameEventManager && !IsFirstVisitInThisSession(currentScreen) &&
           _gameEventManager->ShouldShowStartAnnouncement() && HasAny(currentScreen, ScreenType::MapOrMayor);
}

Routine GameEventStartModalPriorityHandler::Show() {
    _gameEventManager->TryAutoShowGameEvent();
    co_return;
}

MayorEventModalPriorityHandler::MayorEventModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context),
      _gameEventManager(context.TryResolve<IGameEventManager>()),
      _modalsBuilder(context.TryResolve<IModalsBuilder>()),
      _luaManager(context.TryResolve<LuaManager>()),
      _timeManager(context.TryResolve<TimeManager>()),
      _playerManager(context.TryResolve<IPlayerManager>()) {}

MayorGameEvent* MayorEventModalPriorityHandler::GetTargetEvent() const {
    if (!_gameEventManager) return nullptr;
    return dynamic_cast<MayorGameEvent*>(_gameEventManager->GetHighestPriorityEvent([](GameEventBase& gameEvent) {
        return gameEvent.GameplayType() == GameEventGameplayType::Mayor &&
               gameEvent.Status() == GameEventStatus::Active;
    }));
}

bool MayorEventModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    MayorGameEvent* target = GetTargetEvent();
    if (currentScreen != ScreenType::MapScreen || !target) return false;
    if (ScreensManager->GetVisitsCountPerSession(ScreenType::MayorScreen) != 0 || !target->ShouldShowInfo) return false;
    if (!_luaManager || !_luaManager->EvaluateExpression(MIN_PLAYED_LEVELS_PREDICATE)) return false;
    if (!_timeManager || !_playerManager || !_playerManager->HasPlayer()) return false;
    const double last = _playerManager->Player().GetLastInteractionTimestamp(target->Uid());
    return _timeManager->CurrentTimeStamp() - last >= MIN_COOLDOWN_SECONDS;
}

Routine MayorEventModalPriorityHandler::Show() {
    MayorGameEvent* target = GetTargetEvent();
    if (!target || !_modalsBuilder) co_return;
    target->UpdateRemoteDataIfNeeded();
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "game_event", target->Uid()));
    const auto info =
        _modalsBuilder->CreateModalView<CompetitionEventInfoModalController>(ModalsType::CompetitionEventInfo);
    if (!info) co_return;
    info->Setup(*target, CompetitionInfoType::Main, nullptr);
    info->ShowModal(ShowMode::Delayed, std::string(ModalsTags::GameEvent));
}

}  // namespace QFN
