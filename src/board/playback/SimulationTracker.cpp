/*
 * Plays a simulation's log by turning each step into an action and running the actions frame by
 * frame. Each frame resumes what is playing, starts what may start, then drops the actions that no
 * longer hold anything up. An action sits in both lists while it plays and holds a cell, and
 * playback ends when both are empty.
 */
#include "board/playback/SimulationTracker.h"

#include "board/playback/actions/ActionGroups.h"

namespace QFN::Match3 {

namespace {

// The first factory that knows the step wins, so order matters if two accept the same one. A step
// that none accepts still gets a base action, which keeps one action per step.
std::unique_ptr<Match3ActionBase> MakeAction(const ActionSetup& setup) {
    for (const auto make : {MakeMovementAction, MakeTileDamageAction, MakeMatchAction, MakeSpawnAction, MakeCellAction,
                            MakePowerUpAction, MakeCombinationAction, MakePresentationAction}) {
        if (auto action = make(setup)) return action;
    }
    return std::make_unique<Match3ActionBase>(setup);
}

bool IsOutOfTheWay(const Match3ActionBase* action) { return action->HasFinished() && !action->WaitingForCompletion(); }

}  // namespace

SimulationTracker::SimulationTracker(GameSimulation simulation, Grid& grid, PlaySimulationActionProxy& proxy)
    : _simulation(std::move(simulation)) {
    // Shared by all the Enqueue calls, so that each action can line up behind the previous one on
    // its cells.
    std::map<Coords, Match3ActionBase*> lastOnCell;
    for (int priority = 0; priority < std::ssize(_simulation.GetAllSimulationSteps()); ++priority) {
        Match3ActionBase& action = *_preparedActions.emplace_back(MakeAction({_simulation, priority, grid, proxy}));
        action.Enqueue(lastOnCell);
        _unfinished.push_back(&action);
    }
}

void SimulationTracker::PlayFrame() {
    for (Match3ActionBase* action : _playing) {
        if (!_interrupted) action->Resume();
    }
    // Done before StartActions, so an action that waits for asynchronous play can start in the
    // frame in which that play ends.
    std::erase_if(_playing, std::mem_fn(&Match3ActionBase::HasFinishedAsync));
    StartActions();
    std::erase_if(_unfinished, IsOutOfTheWay);
}

void SimulationTracker::StartActions() {
    // Stays true while every earlier entry has finished. If A and B share a cell and C has
    // another, B is passed over while A runs and C can start in the same frame.
    bool isFirst = true;
    for (Match3ActionBase* action : _unfinished) {
        if (_interrupted) return;
        if (!action->ExecutionStarted()) {
            const bool waitsForAll = action->ShouldExecuteAfterAllPreviousFinished() &&
                                     (!isFirst || (action->ShouldWaitForAsyncActions() && !_playing.empty()));
            if (waitsForAll && action->ShouldBlockOtherActions()) return;
            if (!waitsForAll && action->HeadsAllQueues()) action->Execute();
            if (action->ExecutionStarted() && !action->HasFinishedAsync()) _playing.push_back(action);
        }
        if (action->WaitingForCompletion()) return;
        isFirst = isFirst && action->HasFinished();
    }
}

void SimulationTracker::Complete() {
    // Set first, so that a frame loop that is under way when an action calls this resumes and
    // starts nothing more.
    Interrupt();
    for (Match3ActionBase* action : _unfinished) action->ForceComplete();
}

std::string SimulationTracker::ToString() const {
    std::string text;
    for (const Match3ActionBase* action : _playing) text += fmt::format("playing {}\n", action->ToDetailedString());
    for (const Match3ActionBase* action : _unfinished) {
        if (action->ExecutionStarted() || !action->HeadsAllQueues()) continue;
        text += fmt::format("waiting {}\n", action->ToDetailedString());
        if (action->ShouldExecuteAfterAllPreviousFinished() && action->ShouldBlockOtherActions()) break;
    }
    return text;
}

}  // namespace QFN::Match3
