#include "level_tools/OptimalMovePicker.h"

#include "base/Log.h"
#include "base/StackTrace.h"
#include "level_tools/BoardWeights.h"
#include "match3/assist/HintSystemMovePicker.h"
#include "match3/engine/GravitySystem.h"
#include "match3/engine/SearchMatchesSystem.h"

namespace QFN::Match3::OptimalMovePicker {
namespace {

constexpr int LookaheadMoves = 55;

template <TileSpeciality Wanted>
bool Is(TileSpeciality speciality) {
    return speciality == Wanted;
}

bool IsRegularBooster(TileSpeciality speciality) {
    return speciality == TileSpeciality::Bomb || IsLineBreaker(speciality);
}

const PossibleMove* FindShortcut(const PossibleMoves& moves, const Grid& grid, bool canUseNewPowerUp) {
    using enum TileSpeciality;
    using Test = std::function<bool(const PossibleMove&)>;
    const auto makes = [=](int (PossibleMove::*measure)() const, int length) -> Test {
        return [=](const PossibleMove& move) { return canUseNewPowerUp && (move.*measure)() >= length; };
    };
    const auto pairs = [&grid](auto one, auto other) -> Test {
        return [=, &grid](const PossibleMove& move) { return Combines(move, grid, one, other); };
    };
    const bool canSwapColorBomb = std::ranges::any_of(moves, [&](const PossibleMove& move) {
        return move.Type != PossibleMoveType::DoubleTap && move.HasSpeciality(grid, ColorBomb);
    });
    const Test ladder[] = {
        makes(&PossibleMove::GetLongestMatchLength, 5),
        pairs(Is<ColorBomb>, Is<ColorBomb>),
        pairs(Is<ColorBomb>, IsRegularBoost),
        makes(&PossibleMove::GetMaxEqualMatchesLength, 5),
        pairs(Is<Bomb>, Is<Bomb>),
        pairs(Is<Propeller>, Is<Propeller>),
        pairs(Is<Propeller>, IsRegularBooster),
        pairs(IsLineBreaker, IsLineBreaker),
        pairs(IsRegularBooster, IsRegularBooster),
        [&](const PossibleMove& move) {
            return canSwapColorBomb && move.Type == PossibleMoveType::DoubleTap && move.HasSpeciality(grid, ColorBomb);
        },
        makes(&PossibleMove::GetLongestMatchLength, 4),
    };
    for (const Test& test : ladder) {
        if (const auto move = std::ranges::find_if(moves, std::cref(test)); move != moves.end()) return &*move;
    }
    return nullptr;
}

struct Outcome {
    /// Of what the move leaves on the board and in the goals.
    float weight = 0;
    /// Whether any goal has come nearer since the level's start.
    bool progressed = false;
};

/// Nothing for a move that the rules refuse, which a bot could otherwise play again and again, or that fails. Each move
/// is tried with its own copy of the spawners as they stand, so that no move inherits what an earlier one spawned.
std::optional<Outcome> LookAhead(const PossibleMove& move, Grid grid, GoalsSystem goals, M3SpawnSystem spawnSystem,
                                 SimulationInputParams& params, AttemptState& attempt) try {
    const GameSimulation log =
        GravitySystem(params, goals, attempt)
            .CreateSimulationSync(grid, SearchMatchesSystem::ToPlayerInput(move), LookaheadMoves, spawnSystem);
    if (log.Result == SimulationResult::Fail) return std::nullopt;
    const GoalState progress = goals.ProgressAchieved();
    const bool progressed = std::ranges::any_of(progress, [](const GoalState::Entry& goal) { return goal.Count >= 1; });
    return Outcome{EvaluateGridWeight(grid) + EvaluateGoals(goals), progressed};
} catch (const std::exception& exception) {
    Log::Error("Move Pick Exception {}\n{}", exception.what(), CurrentStackTrace());
    return std::nullopt;
}

}  // namespace

std::optional<PossibleMove> GetBestPossibleMove(const Grid& grid, const GoalsSystem& goals,
                                                const M3SpawnSystem& spawnSystem, const SimulationInputParams& params,
                                                int remainingMoves, RandomSystem& random) {
    const PossibleMoves moves = SearchMatchesSystem::SearchForAllPossibleMoves(grid);
    if (moves.empty()) return std::nullopt;
    if (const PossibleMove* shortcut = FindShortcut(moves, grid, remainingMoves >= 2)) return *shortcut;

    SimulationInputParams lookahead{.SimulateLoopException = params.SimulateLoopException,
                                    .Settings = params.Settings,
                                    .UsedKinds = params.UsedKinds,
                                    .TurnsLimit = LookaheadMoves};
    AttemptState attempt{random};
    const float baseWeight = EvaluateGridWeight(grid) + EvaluateGoals(goals);
    const PossibleMove* best = nullptr;
    float bestScore = 0;
    for (const PossibleMove& move : moves) {
        const auto outcome = LookAhead(move, grid.Clone(), goals.Clone(), spawnSystem, lookahead, attempt);
        if (!outcome) continue;
        // Until the level's goals have moved at all, a move that moves none is as good as any.
        if (!outcome->progressed) {
            random = attempt.Random;
            return move;
        }
        // A power-up's move lists no matches, so any scored move after it takes its place.
        const float score = baseWeight - outcome->weight;
        if (best && !best->Matches.empty() && score <= bestScore) continue;
        best = &move;
        bestScore = score;
    }
    random = attempt.Random;
    return best ? *best : random.DeterministicRandomInSelf(moves);
}

}  // namespace QFN::Match3::OptimalMovePicker
