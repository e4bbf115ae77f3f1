/*
 * Queue steps that hold back, show and follow up a level's result. The waiting steps test a
 * condition at once and then poll it; the flight step records visual transactions for trophies,
 * race points and a star under one tag, then has the wallet UI play what carries that tag. Each
 * step signals its end through CompletedInvoke, directly or from a callback. Services looked up
 * with TryResolve may be absent.
 */
#include "world/map/location/MapQueueableActions.h"
#include "account/level/Level.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/races/IRaceEventManager.h"
#include "net/NetworkStatusManager.h"

#include "ui/framework/ITutorialPlaybackController.h"

#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "hud/GenericHudManager.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "world/map/location/LocationController.h"
#include "world/map/markers/LevelMarkerManager.h"

namespace QFN {

void WaitingQueueableAction::Execute() {
    // Set before the first test, since a condition may measure its timeout from here. A condition
    // that already holds completes the step within this call, without a routine.
    _startTime = Time::Real();
    UnlockCondition() ? CompletedInvoke() : void(StartRoutine(this, WaitForCondition()));
}

Routine WaitingQueueableAction::WaitForCondition() {
    // The context is tested first because UnlockCondition dereferences it. Losing the context also
    // ends the wait, and the step still reports completion.
    co_await Until([this] { return !_context || UnlockCondition(); });
    CompletedInvoke();
}

bool WaitBeforeHudElementsLoaded::UnlockCondition() const {
    // A lesson that holds back the pop-ups needs no HUD to wait for.
    if (const auto tutorial = _context->TryResolve<ITutorialPlaybackController>();
        tutorial && tutorial->IsTutorialShouldBlockNonImmediatePopupsDisplay().Value())
        return true;
    // After five seconds of real time the step gives way whatever the HUD's state, so a HUD that
    // never appears cannot hold up the queue.
    if (Time::Real() - _startTime >= TIMEOUT_SECONDS) return true;
    const auto hud = _context->TryResolve<GenericHudManager>();
    return !_context->Resolve<IScreensManager>().IsTransitionInProgress() && hud && hud->IsHudVisible() &&
           !hud->IsLoadingElements();
}

bool WaitBeforeCurrencyFlightCompleted::UnlockCondition() const {
    const auto map = _context->TryResolve<ILocationController>();
    // A missing map or HUD does not hold the queue; animating markers, a blocked HUD or a
    // transaction's modal block does.
    if (map && map->GetManager<LevelMarkerManager>()->IsAnimating()) return false;
    if (const auto hud = _context->TryResolve<GenericHudManager>(); hud && hud->IsBlockedByUPB) return false;
    return !_context->Resolve<IGenericModalsBlocker>().IsBlockedBy(BlockingReason::Transaction);
}

bool TriggerCurrencyFlightQueueableAction::ShouldRankFlyToHud() const {
    const auto leaderboards = _context->TryResolve<ILeaderboardManager>();
    const auto network = _context->TryResolve<INetworkStatusObserver>();
    if (!leaderboards || !leaderboards->IsWeeklyTournamentUnlocked() || !network || !network->IsNetworkReachable())
        return false;
    // The null test of the event board here is what permits the dereference below.
    if (!_lastlevelPlayedData.Win() || !_lastlevelPlayedData.ProgressUpdate || !leaderboards->GetEventLeaderBoard())
        return false;
    const CompetitionGameEvent* weekly = leaderboards->GetEventLeaderBoard();
    return weekly->Status() == GameEventStatus::Active && weekly->ActiveTimeNow();
}

void TriggerCurrencyFlightQueueableAction::Execute() {
    const auto map = _context->TryResolve<ILocationController>();
    if (map) map->SetIsCoinsFlightActive(true);
    if (const auto leaderboards = _context->TryResolve<ILeaderboardManager>(); leaderboards && ShouldRankFlyToHud()) {
        _context->Resolve<IWalletManager>().TransactionController().MakeOnlyVisualTransaction(
            Transaction()
                .Earn(InventoryItems::WEEKLY_TOURNAMENT, leaderboards->LastDeltaTrophies())
                .AddTag(TransactionTag::LevelReward));
    }
    if (const auto races = _context->TryResolve<IRaceEventManager>()) {
        // A race's points are the currency of its current stage, whose icon each stage has.
        for (const auto& [raceUid, stageUid, delta] : races->GetLastDeltaScoreTuples())
            if (delta > 0)
                _context->Resolve<IWalletManager>().TransactionController().MakeOnlyVisualTransaction(
                    Transaction()
                        .Earn(fmt::format("race_event_{0}", stageUid), delta)
                        .AddTag(TransactionTag::LevelReward));
        // Cleared even where no delta was positive, so that the next run does not fly the same
        // points again.
        races->ClearLastDeltaScores();
    }
    // A special level moves its stage on without paying a star (`Level::WinLevel`): no star flies for it, which the
    // bar would count up from one below a balance that did not move.
    const bool paidAStar = !Contains(_lastlevelPlayedData.LevelUid, Level::SPECIAL_LEVEL_SEARCH_PATTERN);
    if (_lastlevelPlayedData.ShouldShowLevelsProgression() && paidAStar) {
        const char* star = WalletResources::GetCurrencyByStage(_lastlevelPlayedData.LevelStage);
        _context->Resolve<IWalletManager>().TransactionController().MakeOnlyVisualTransaction(
            Transaction().Earn(star, 1).AddTag(TransactionTag::LevelReward));
    }
    // Comes after the transactions above, so that they are already recorded when it runs. Without
    // a wallet UI the step still completes.
    if (const auto wallet = _context->TryResolve<IUIWalletManager>())
        wallet->VisualizeAllTransactionsWithTag(TransactionTag::LevelReward);
    // Completion is reported while the map's coin flight flag is still up, so whatever it starts
    // within this call runs before the flag drops.
    CompletedInvoke();
    if (map) map->SetIsCoinsFlightActive(false);
}

MoveToLevelQueueableAction::MoveToLevelQueueableAction(std::string levelUid, LocationController& locationController)
    : _levelUid(std::move(levelUid)), _locationController(&locationController) {}

void MoveToLevelQueueableAction::Execute() {
    // The step lasts until the controller calls back, as nothing else here reports completion.
    _locationController->MoveToLevel(MoveToLevelSettings(_levelUid)
                                         .SetFocusingSpeedMultiplier(0.3f)
                                         .LockByHighestAvailalbeToPlayLevel()
                                         .SetCompleteCallback(Bind(this, [this] { CompletedInvoke(); })));
}

}  // namespace QFN
