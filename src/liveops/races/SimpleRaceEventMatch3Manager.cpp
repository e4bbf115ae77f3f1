/*
 * Carries one level attempt over to the races the player has joined. Setup gathers those races,
 * and the first move counts a failed attempt on each in advance. A win takes that attempt back,
 * adds points and submits them, while a loss or an exit after the first move lets it stand. In
 * between, collection races receive their items through AddScore.
 */
#include "liveops/races/SimpleRaceEventMatch3Manager.h"

#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/races/IRaceEventManager.h"

namespace QFN {

void SimpleRaceEventMatch3Manager::InitializeByContext(IContext& context) {
    // A manager handed over at construction is kept; the context is asked only when there is none.
    if (!_raceEventManager) _raceEventManager = context.TryResolve<IRaceEventManager>();
    _gameEventMatch3Manager = context.TryResolve<IGameEventMatch3Manager>();
}

void SimpleRaceEventMatch3Manager::Setup(ILevel&) {
    _isStartedLevelPlay = false;
    // Cleared before the early returns, so a level that plays for no race leaves the other methods
    // an empty list to walk.
    _activeRaceEvents.clear();
    if (!_raceEventManager) return;
    // Side-map levels play for their own event only.
    if (_gameEventMatch3Manager && _gameEventMatch3Manager->GetGameplayType() == GameEventGameplayType::SideMap) return;
    for (const RaceEventPtr& race : _raceEventManager->GetAllEvents())
        if (race->Joined()) _activeRaceEvents.push_back(race);
}

void SimpleRaceEventMatch3Manager::ProcessOnFirstMove() {
    _isStartedLevelPlay = true;
    // Counting the failure up front means that an attempt which reaches neither a win nor a
    // failure handler stays counted as failed.
    for (const RaceEventPtr& race : _activeRaceEvents) race->IncrementFailedAttempt();
}

bool SimpleRaceEventMatch3Manager::MakeEventsPenalizable() {
    bool any = false;
    // The call stands left of the "or", so it runs for each launched race even after an earlier
    // one said yes. Swapping the operands would skip the later races.
    for (const RaceEventPtr& race : _activeRaceEvents)
        if (race->IsLaunched()) any = race->CacheToPenalizableScore() || any;
    return any;
}

void SimpleRaceEventMatch3Manager::HandleWin() {
    for (const RaceEventPtr& race : _activeRaceEvents) {
        // The list dates from Setup, so both conditions are asked again at the time of the win.
        if (!race->IsLaunched() || !race->Joined()) continue;
        race->RestorePenalizableScore();
        // Takes back only what the first move added. It precedes the streak question below, so the
        // advance failure does not weigh on the points of this win.
        if (_isStartedLevelPlay) race->DecrementFailedAttempt();
        // A collection race scores only the items collected on the board.
        if (race->RaceEventType() != RaceEventType::Collect)
            race->AddScore(race->IsDoubleScoreStreakActive(false) ? 2 : 1);
        race->SubmitScore();
    }
}

// The failed attempt stays counted, which ends a double-score streak. The items that a collection race counted stay
// in its score and travel with its next submission.
void SimpleRaceEventMatch3Manager::ProcessFailure(bool isStartedLevelPlay) {
    for (const RaceEventPtr& race : _activeRaceEvents) {
        if (!race->IsLaunched()) continue;
        race->RestorePenalizableScore();
        // Leaving before the first move costs nothing: the score is restored, but neither reset
        // nor submitted.
        if (!isStartedLevelPlay) continue;
        if (_raceEventManager) _raceEventManager->ClearLastDeltaScores();
        if (race->ResetScore()) race->SubmitScore();
    }
}

// A streak race at zero points has nothing to lose and does not count.
bool SimpleRaceEventMatch3Manager::IsEventStreakBroken() const {
    return std::ranges::any_of(_activeRaceEvents, [](const RaceEventPtr& race) {
        return race->RaceEventType() == RaceEventType::Streak && race->GetOwnScore() > 0;
    });
}

// The list keeps the ownership, so the pointer is good only until the next Setup clears it.
RaceEvent* SimpleRaceEventMatch3Manager::FirstCollectRace() const {
    const auto found = std::ranges::find(_activeRaceEvents, RaceEventType::Collect, &RaceEvent::RaceEventType);
    return found == _activeRaceEvents.end() ? nullptr : found->get();
}

bool SimpleRaceEventMatch3Manager::IsCollectEvent() const { return FirstCollectRace() != nullptr; }

void SimpleRaceEventMatch3Manager::AddScore(int score) {
    // Each collection race gets the items, while GetScore and GetEventUid speak for the first one
    // only. Five items count as 10 during a double-score streak, which is asked here with the
    // current attempt included.
    for (const RaceEventPtr& race : _activeRaceEvents)
        if (race->RaceEventType() == RaceEventType::Collect)
            race->AddScore(race->IsDoubleScoreStreakActive(true) ? score * 2 : score);
}

int SimpleRaceEventMatch3Manager::GetScore() const {
    const RaceEvent* race = FirstCollectRace();
    return race ? race->LastAddedScoreDeltaToShow() : 0;
}

std::string SimpleRaceEventMatch3Manager::GetEventUid() const {
    const RaceEvent* race = FirstCollectRace();
    return race ? race->Uid() : std::string();
}

bool SimpleRaceEventMatch3Manager::IsDoubleScoreActive(bool includeCurrentAttempt) const {
    return std::ranges::any_of(_activeRaceEvents, [includeCurrentAttempt](const RaceEventPtr& race) {
        return race->IsLaunched() && race->Joined() && race->IsDoubleScoreStreakActive(includeCurrentAttempt);
    });
}

namespace GameEventMatch3ManagerFactory {
std::shared_ptr<SimpleRaceEventMatch3Manager> CreateRaceEventManager(IRaceEventManager& raceEventManager) {
    return std::make_shared<SimpleRaceEventMatch3Manager>(Service<IRaceEventManager>(&raceEventManager));
}
}  // namespace GameEventMatch3ManagerFactory

}  // namespace QFN
