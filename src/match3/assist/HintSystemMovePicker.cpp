/*
 * Picks the moves to hint at, by trying classes of moves from the strongest down and stopping at
 * the first that yields any. Long matches and pairs of power-ups are taken straight from the
 * search; if none turns up, UsefulMovesPicker chooses a single move. That picker weighs two
 * candidates against each other, the move that reaches the most goal positions and the move whose
 * matches score highest.
 */
#include "match3/assist/HintSystemMovePicker.h"

#include "match3/assist/GoalReach.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {
namespace {

constexpr int WorthShowing = 40;
// A plain line of five scores exactly 50 and so already beats a move that reaches goals. Two
// crossing lines of three score 1 + 1 + 20 = 22, or 32 if the bomb could reach a goal, and do not.
constexpr int WorthMoreThanGoals = 50;

bool IsColorBomb(TileSpeciality speciality) { return speciality == TileSpeciality::ColorBomb; }

int ScoreMatches(std::span<const Match> matches, const Grid& grid, BoardMask goalCoords) {
    int score = 0;
    for (std::size_t index = 0; index < matches.size(); ++index) {
        const Match& match = matches[index];
        const auto worth = [&](TileSpeciality made, int usual) {
            return CanAffectGoalCoords(match, made, grid, goalCoords) ? usual * 3 / 2 : usual;
        };
        if (match.IsSquare()) {
            score += 7;
        } else if (match.Length >= 5) {
            score += worth(TileSpeciality::ColorBomb, 50);
        } else {
            score += match.Length == 4 ? worth(LineBreakerOf(match), 10) : 1;
            // Looks back only, so that a crossing pair is scored once.
            for (const Match& earlier : matches.first(index)) {
                if (match.AnyOverlap(earlier)) score += worth(TileSpeciality::Bomb, 20);
            }
        }
    }
    return score;
}

}  // namespace

bool Combines(const PossibleMove& move, const Grid& grid, bool (*one)(TileSpeciality), bool (*other)(TileSpeciality)) {
    const Tile* first = grid.GetTile(move.FirstCell);
    const Tile* second = grid.GetTile(move.SecondCell);
    if (!first || !second || move.Type == PossibleMoveType::DoubleTap) return false;
    return (one(first->Speciality) && other(second->Speciality)) ||
           (other(first->Speciality) && one(second->Speciality));
}

HintMoves HintSystemMovePicker::GetBestPossibleMoves(const Grid& grid, const GoalsSystem& goalSystem,
                                                     const PropellerSettings& settings, int remainingMoves,
                                                     RandomSystem& random) {
    const PossibleMoves moves = SearchMatchesSystem::SearchForAllPossibleMoves(grid);
    if (moves.empty()) return {};

    HintMoves hint{.ShouldHighlight = true};
    // Appends, and reports whether the list holds anything at all, including what earlier calls
    // put there.
    const auto add = [&](auto isWanted) {
        std::ranges::copy_if(moves, std::back_inserter(hint.BestMoves), isWanted);
        return !hint.BestMoves.empty();
    };
    const auto addPairs = [&](auto one, auto other) {
        return add([&](const PossibleMove& move) { return Combines(move, grid, one, other); });
    };
    // A power-up made by the last move could no longer be used.
    const bool canUseNewPowerUp = remainingMoves > 1;
    if (canUseNewPowerUp && add([](const PossibleMove& move) { return move.GetLongestMatchLength() >= 5; }))
        return hint;
    if (addPairs(IsColorBomb, IsColorBomb) || addPairs(IsColorBomb, IsRegularBoost) ||
        addPairs(IsRegularBoost, IsRegularBoost)) {
        return hint;
    }
    if (canUseNewPowerUp) {
        // The result is dropped on purpose of the next line: its call returns true if either of
        // the two found a move. Their conditions exclude each other, so no move is listed twice.
        add([](const PossibleMove& move) { return move.GetMaxEqualMatchesLength() >= 5; });
        if (add([](const PossibleMove& move) { return move.GetMaxEqualMatchesLength() == 4; })) return hint;
    }
    // The optional has a value here, as the same grid has moves and the picker may fall back on a
    // random one.
    const PossibleMove useful = *UsefulMovesPicker::GetBestPossibleMove(grid, goalSystem, settings, true, random);
    return {{useful}, useful.GetMaxEqualMatchesLength() > 3};
}

std::optional<PossibleMove> UsefulMovesPicker::GetBestPossibleMove(const Grid& grid, const GoalsSystem& goalSystem,
                                                                   const PropellerSettings& settings,
                                                                   bool selectRandomMove, RandomSystem& random) {
    const PossibleMoves moves = SearchMatchesSystem::SearchForAllPossibleMoves(grid);
    const BoardMask goalCoords = goalSystem.CalculateGoalRelatedCoords(grid);
    // GoalReach changes tiles while it works, so it gets a copy, and the scores are read from the
    // untouched grid.
    Grid scratch = grid;
    GoalReach reach(scratch, goalCoords, goalSystem, settings, random);

    std::optional<PossibleMove> bestMove, goalMove;
    int bestScore = 0;
    int goalReach = 0;
    for (const PossibleMove& move : moves) {
        // A move that sets a new goal record is not scored. Among equals the first goal move
        // stays, while the last of the best scores wins; since 0 is enough, even a worthless move
        // can be chosen.
        if (const int reached = reach.GetAffectedGoalCoords(move).Count(); reached > goalReach) {
            goalMove = move;
            goalReach = reached;
        } else if (const int score = ScoreMatches(move.Matches, grid, goalCoords); score >= bestScore) {
            bestMove = move;
            bestScore = score;
        }
    }
    // A weak best move gives way to a random one, but that matters only if no move reaches a goal,
    // because the goal move wins below 50 anyway.
    if (bestScore < WorthShowing && selectRandomMove && !moves.empty())
        bestMove = random.DeterministicRandomInSelf(moves);
    return bestScore < WorthMoreThanGoals && goalMove ? goalMove : bestMove;
}

}  // namespace QFN::Match3
