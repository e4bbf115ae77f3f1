/*
 * Turns the outcome of each attempt into four streaks and, when a streak is long enough, into one
 * step up or down of one of the two skill modifiers. Update first lets Count extend or end the
 * streaks that the attempt bears on, then tests each against its threshold; a streak that is used
 * up starts again at zero. Streaks and modifiers both live in the player's record, so they carry
 * on from one attempt to the next.
 */
#include "account/player/SkillEstimate.h"

namespace QFN::SkillEstimate {
namespace {

/// A win with fewer moves left than this was a close one.
constexpr int NearWinMoves = 4;

void Extend(int& streak, bool goesOn) { streak = goesOn ? streak + 1 : 0; }

void Count(PBGame::PBLevelOutcomeStreaks& streaks, const Attempt& attempt, float winValueForNearLoss) {
    const bool won = attempt.outcome == LevelOutcome::Win;
    // A win with bought moves counts as a failure here: it extends LoseWhenAimingToWin and ends
    // WinWhenAimingToLose.
    const bool wonUnaided = won && attempt.extraMovesBought == 0;
    if (attempt.aimedAtWin) {
        Extend(streaks.LoseWhenAimingToWin, !wonUnaided);
        // An unaided win with 4 or more moves left extends the streak, one with 3 ends it, and a
        // failed attempt leaves it as it was.
        if (wonUnaided) Extend(streaks.NotNearWin, attempt.movesLeft >= NearWinMoves);
        return;
    }
    Extend(streaks.WinWhenAimingToLose, wonUnaided);
    // Near a loss means won with exactly one purchase, or lost without one at a win value that
    // reaches the limit.
    const bool wasNear =
        won ? attempt.extraMovesBought == 1 : attempt.extraMovesBought == 0 && attempt.winValue >= winValueForNearLoss;
    if (!wonUnaided) Extend(streaks.NotNearLoss, !wasNear);
}

/// Ends a streak that has reached its threshold.
bool Reached(int& streak, int threshold) {
    if (streak < threshold) return false;
    streak = 0;
    return true;
}

std::pair<float, float> Bounds(const FBConfig::Vector<float>& cap) {
    // A cap that isn't a pair gives 0 and 0, which pins the modifier at 0 at its next step.
    return cap.size() == 2 ? std::pair(cap[0], cap[1]) : std::pair(0.0f, 0.0f);
}

}  // namespace

void Update(PBGame::PBPlayer& record, const FBConfig::PlayerSkillConfig& config, const Attempt& attempt) {
    PBGame::PBLevelOutcomeStreaks& streaks = *record.LevelOutcomeStreaks;
    if (attempt.outcome != LevelOutcome::ExitWithoutPlaying && attempt.outcome != LevelOutcome::ShuffleFailed)
        Count(streaks, attempt, config.WinValueForNearLoss());

    const auto [lowestWin, highestWin] = Bounds(config.WinSkillModifierCap());
    const auto [lowestLose, highestLose] = Bounds(config.LoseSkillModifierCap());
    float& win = record.OnAimToWinSkillModifier;
    float& lose = record.OnAimToLoseSkillModifier;
    // Both bounds hold at every step, so that a modifier saved under wider bounds comes back inside the present ones.
    const auto within = [](float value, float lowest, float highest) {
        return std::max(lowest, std::min(highest, value));
    };
    // With a modifier of 0.9, a step of 0.2 and an upper bound of 1, the result is 1, not 1.1.
    if (Reached(streaks.NotNearWin, config.NotNearWinThreshold()))
        win = within(win + config.WinSkillStep(), lowestWin, highestWin);
    if (Reached(streaks.NotNearLoss, config.NotNearLossThreshold()))
        lose = within(lose - config.LoseSkillStep(), lowestLose, highestLose);
    if (Reached(streaks.WinWhenAimingToLose, config.WinWhenAimToLoseThreshold()))
        lose = within(lose + config.LoseSkillStep(), lowestLose, highestLose);
    if (Reached(streaks.LoseWhenAimingToWin, config.LoseWhenAimToWinThreshold()))
        win = within(win - config.WinSkillStep(), lowestWin, highestWin);
}

}  // namespace QFN::SkillEstimate
