/*
 * Condenses the moves that one colouring of the board allows into a few counts, and those counts
 * into a single number for comparing boards. AddMove tallies one move in local counters and then
 * raises the record's maxima with them, while useful moves are summed. AddMoves merges a record
 * built in the same way, and Weight reads the result.
 */
#include "match3/assist/GenerateGridInfo.h"

namespace QFN::Match3 {

void GenerateGridInfo::AddMove(const PossibleMove& move, GoalReach& reach, const Grid& grid, BoardMask goalCoords) {
    const int damage = reach.GetAffectedGoalCoords(move).Count();
    UsefulMoves += damage > 0;
    EstimatedMoveDamage = std::max(EstimatedMoveDamage, damage);

    int powerUps = 0, propellers = 0, discoBalls = 0, lineBreakers = 0, usefulLineBreakers = 0, bombs = 0;
    for (const Match& match : move.Matches) {
        powerUps += match.Length > 3;
        propellers += match.IsSquare();
        discoBalls += match.Length > 4;
        if (match.IsSquare() || match.Length > 4) continue;
        if (match.Length == 4) {
            ++lineBreakers;
            usefulLineBreakers += CanAffectGoalCoords(match, LineBreakerOf(match), grid, goalCoords);
        }
        // Two crossing lines of three give one bomb: the first finds no earlier match, the second
        // overlaps it. The span ends at the address of the current match, so the loop must go by
        // reference over contiguous storage.
        for (const Match& earlier : std::span(move.Matches.begin(), &match)) bombs += match.AnyOverlap(earlier);
    }
    PossiblePowerUpCount = std::max(PossiblePowerUpCount, powerUps);
    PossiblePropellerCount = std::max(PossiblePropellerCount, propellers);
    PossibleDiscoBallCount = std::max(PossibleDiscoBallCount, discoBalls);
    PossibleLineBreakerCount = std::max(PossibleLineBreakerCount, lineBreakers);
    UsefulLineBreakerCount = std::max(UsefulLineBreakerCount, usefulLineBreakers);
    PossibleBombCount = std::max(PossibleBombCount, bombs);
}

void GenerateGridInfo::AddMoves(const GenerateGridInfo& counted) {
    // Moves add up while the rest takes the maximum: 3 and 2 useful moves give 5, but 1 and 2
    // bombs give 2.
    UsefulMoves += counted.UsefulMoves;
    EstimatedMoveDamage = std::max(EstimatedMoveDamage, counted.EstimatedMoveDamage);
    PossiblePowerUpCount = std::max(PossiblePowerUpCount, counted.PossiblePowerUpCount);
    PossiblePropellerCount = std::max(PossiblePropellerCount, counted.PossiblePropellerCount);
    PossibleDiscoBallCount = std::max(PossibleDiscoBallCount, counted.PossibleDiscoBallCount);
    PossibleLineBreakerCount = std::max(PossibleLineBreakerCount, counted.PossibleLineBreakerCount);
    UsefulLineBreakerCount = std::max(UsefulLineBreakerCount, counted.UsefulLineBreakerCount);
    PossibleBombCount = std::max(PossibleBombCount, counted.PossibleBombCount);
}

int GenerateGridInfo::Weight() const {
    // A line breaker that could reach a goal is in both of its counts and so weighs 2000; with 7
    // useful moves and nothing else the board gets 2007.
    return PossiblePropellerCount * 1000 + PossibleDiscoBallCount * 5000 + PossibleBombCount * 2500 +
           (PossibleLineBreakerCount + UsefulLineBreakerCount) * 1000 + UsefulMoves;
}

std::string GenerateGridInfo::ToString() const {
    return fmt::format("[GRID: PPU={} PBMB={} PPLLR={} PLB={} PBLT={} UM={} EDMG={}]", PossiblePowerUpCount,
                       PossibleBombCount, PossiblePropellerCount, PossibleLineBreakerCount, PossibleDiscoBallCount,
                       UsefulMoves, EstimatedMoveDamage);
}

}  // namespace QFN::Match3
