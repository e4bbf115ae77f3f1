/*
 * Turns an attempt's moves and goal progress into a win share and a loss share, and picks from
 * them the assist mode, the direction of help and the goal weights. `InitConstants` sets the
 * tuning and `RefreshForLevel` the level data and aim; both come before the answers of
 * `GetAssistParams` mean anything for a level. Outside the editor each answer advances a turn
 * counter that paces the hard turns. Simulations ask a snapshot instead, and `CatchUp` brings its
 * turns back. `GenerateAssistGoals` works apart from this flow, from the tuning and the level it
 * is given.
 */
#include "match3/assist/AssistParamsProvider.h"

#include "log/BDebug.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

/// The constants that the thread's providers last made: a bot plays game after game on a thread, each making its
/// provider anew from the same record.
struct KeptConstants {
    std::shared_ptr<AssistConstants> Made;
};

/// The record's constants, in the memory of the thread's last ones when nothing holds those any longer.
std::shared_ptr<const AssistConstants> MakeConstants(const PBConfig::AssistConfig& config) {
    KeptConstants* kept = ThreadsSpare<KeptConstants>::Get();
    if (!kept) return std::make_shared<const AssistConstants>(config);
    // Writing in place is allowed only while nobody else holds the constants, because providers
    // and params share them as unchanging. Otherwise a new object takes the kept place and the old
    // one lives on with its holders.
    if (HeldHereAlone(kept->Made)) {
        kept->Made->Assign(config);
    } else {
        kept->Made = std::make_shared<AssistConstants>(config);
    }
    return kept->Made;
}

/// Written over `weights`, whose memory it keeps.
GoalWeights GetGoalValues(const GoalState& progressAcheived, const GoalState& originalGoals, GoalWeights weights) {
    weights.clear();
    // The goals of `originalGoals - progressAcheived`, in its order, without making that state.
    for (const auto& [goal, count] : originalGoals) {
        // A goal already reached gets no entry at all, rather than a weight of 0.
        if (count - progressAcheived.GetGoalValue(goal) > 0) weights[goal] = GetPriority(goal);
    }
    return weights;
}

/// Anything too small to matter, and anything that is no number, is 0.
float Denoised(float value) { return std::abs(value) >= 0.01f ? value : 0; }

}  // namespace

void AssistParamsProvider::InitConstants(const PBConfig::AssistConfig* config, std::string_view whenMissing) {
    if (!config) BDebug::LogError(LogCat::Match3, "{}", whenMissing);
    _constants = config ? MakeConstants(*config) : AssistParams::BuiltInConstants();
    // New tuning starts the hard turns from turn 0 again.
    _assistCounter = 0;
}

void AssistParamsProvider::RefreshForLevel(AssistedLevel level, const Grid& grid,
                                           const PBConfig::LevelAssistWeightsConfig* weights, RandomSystem& random) {
    // `level` is moved from here, so the lines below must read `_level`.
    _level = std::move(level);
    _winValueDeterminer.SetupLevel(weights, _level.Goals, grid);
    // The draw is made even when the loss streak will decide, so a level start takes the same
    // single number from `random` either way.
    const bool drewWin = random.Next(100) < _level.TargetWinRate;
    // With a modifier of 1 and a target win rate of 70, 30 / 10 = 3 losses are bearable and a
    // streak of 4 forces the aim. At a rate of 100 none is bearable, so a streak of 1 is enough.
    const float bearableLosses = _constants->NewAssist.TasLoseRateModifier * float(100 - _level.TargetWinRate) / 10;
    const bool onLossStreak = float(_level.LossStreak) > std::ceil(bearableLosses);
    Aim = {drewWin || onLossStreak, drewWin || onLossStreak, onLossStreak};
}

// The result is a plain `AssistParamsProvider` even when the object is of a derived class. It
// shares the constants, which is sound because they do not change while shared.
std::unique_ptr<IAssistParamsProvider> AssistParamsProvider::Snapshot() const {
    auto copy = std::make_unique<AssistParamsProvider>(*this);
    copy->_snapshotCounter = _assistCounter;
    return copy;
}

void AssistParamsProvider::CatchUp(const IAssistParamsProvider& snapshot) {
    // Adds only the turns counted since the snapshot: taken at 5 and now at 8, it adds 3. The
    // unsigned difference stays right if the counter wraps. A provider of another class is
    // ignored.
    if (const auto* copy = dynamic_cast<const AssistParamsProvider*>(&snapshot))
        _assistCounter += copy->_assistCounter - copy->_snapshotCounter;
}

AssistParams AssistParamsProvider::GetAssistParams(int remainingMoves, int totalMoves, const AssistProgress& progress,
                                                   std::optional<GoalWeights> lastWeights) {
    const float loss = CalculateLossValue(totalMoves - remainingMoves, totalMoves);
    const float win = CalculateWinValue(progress);
    AssistMode mode = GetAssistMode(win, loss);
    // The mode is dropped only after it was chosen, so turns are still counted while the new
    // assist is on.
    if (_constants->NewAssist.Enabled) mode = AssistMode::None;

    AssistParams params{
        .AssistMode = mode, .WinValue = win, .LossValue = loss, .Skill = Skill, .Aim = Aim, .Constants = _constants};
    // In other modes, or with the tactical assist off, the value stays 0, which neither helps nor
    // resists.
    if (mode == AssistMode::Balancing && _constants->Control.TactialAssistEnabled)
        params.AssistValue = CalculateAssistValue(win, loss);
    // Slingshot serves the goals that the strategic assist still wants, while the other weighted
    // modes serve whatever goals are left. `None` and `AMarkerFocus` carry no weights.
    if (mode == AssistMode::Slingshot) {
        params.GoalValueWeights = progress.AssistGoalValues;
    } else if (mode != AssistMode::None && mode != AssistMode::AMarkerFocus) {
        params.GoalValueWeights = GetGoalValues(progress.Achieved.GoalState, progress.Original.GoalState,
                                                lastWeights ? std::move(*lastWeights) : GoalWeights{});
    }
    return params;
}

float AssistParamsProvider::CalculateLossValue(int spendMoves, int totalMoves) const {
    // The move being computed counts as spent: the first of 20 moves gives 1 / 20 = 0.05 and the
    // last gives 1.
    const float spent = float(spendMoves + 1) / float(totalMoves);
    // The quadratic form 2s - s² rises faster early on: half the moves spent gives 0.75 instead of
    // 0.5.
    return Denoised(_constants->NewAssist.Enabled ? 2 * spent - float(double(spent) * double(spent)) : spent);
}

float AssistParamsProvider::CalculateWinValue(const AssistProgress& progress) const {
    const bool useQuadratic = _constants->NewAssist.Enabled;
    const float value = _winValueDeterminer.GetWinValue(progress.Achieved, progress.Original, useQuadratic);
    // `Denoised` has to come first, since `std::clamp` would let a NaN through.
    return std::clamp(Denoised(value), 0.0f, 1.0f);
}

float AssistParamsProvider::CalculateAssistValue(float win, float loss) const {
    // With the built-in thresholds of 0.1 and -0.1, win 0.5 against loss 0.3 resists, 0.3 against
    // 0.5 helps, and a lead of 0.05 does neither.
    if (win - loss >= _constants->Control.ResistWinLossThreshold) return -1;
    return win - loss <= _constants->Control.AssistWinLossThreshold ? 1 : 0;
}

AssistMode AssistParamsProvider::GetAssistMode(float win, float loss) {
    if (EditorMode) return GetTacticalMode(win, loss, _assistCounter);
    // The turn is counted whatever mode comes out, so hard turns follow the number of calls and
    // not the number of earlier hard turns.
    const unsigned turn = _assistCounter++;
    const bool isReady = _level.ReadyForStrategicAssist;
    switch (Behaviour) {
        case AssistBehaviour::Default:
        case AssistBehaviour::Both:
            // Without a ready strategic assist these two behaviours fall back to the tactical
            // choice, whereas `StrategicOnly` gives no help then.
            if (_constants->Global.GlobalAssistEnabled && isReady) return GetStrategicMode(loss);
            [[fallthrough]];
        case AssistBehaviour::TacticalOnly: return GetTacticalMode(win, loss, turn);
        case AssistBehaviour::StrategicOnly: return isReady ? GetStrategicMode(loss) : AssistMode::None;
    }
    return AssistMode::None;
}

AssistMode AssistParamsProvider::GetTacticalMode(float win, float loss, unsigned turn) const {
    const PBConfig::AssistControlConstants& control = _constants->Control;
    // At a frequency of 2, turns 0, 2 and 4 are hard and 1 and 3 are rests. The 64-bit type keeps
    // a turn beyond the range of int positive.
    const AssistMode hardMode =
        std::int64_t{turn} % control.HardModeHardeningFrequency == 0 ? AssistMode::Hard : AssistMode::RestFromHard;
    // The order matters: a large lead brings hard mode even on the last moves, and only without
    // one do the last moves turn lucky. After that a win share below the stop threshold is
    // balanced, and one at or above it is made hard.
    if (win - loss >= control.HardModeWLDelta) return hardMode;
    if (1 - loss <= control.FinalLuckyThreshold) return AssistMode::FinalLucky;
    return win < control.BaseStopAssistThreshold ? AssistMode::Balancing : hardMode;
}

AssistMode AssistParamsProvider::GetStrategicMode(float loss) const {
    // With the built-in start of 0.4, help in a level of 20 moves begins on the eighth, as 8 / 20
    // = 0.4. An unlimited assist skips this wait.
    if (_level.IsStrategicAssistUnlimited || loss >= _constants->Global.StartHelpingOnMoveNormalized)
        return 1 - loss <= _constants->Control.FinalLuckyThreshold ? AssistMode::FinalLucky : AssistMode::Slingshot;
    return loss <= 0 ? AssistMode::InitialLucky : AssistMode::AMarkerFocus;
}

std::optional<GoalState> AssistParamsProvider::GenerateAssistGoals(const AssistedLevel& level) const {
    const PBConfig::GlobalAssistConstants& global = _constants->Global;
    // Debug mode passes over both the readiness check and the unlimited case, so it always goes on
    // to the recorded results or to the half share below.
    if (!global.GlobalAssistDebugMode) {
        if (!global.GlobalAssistEnabled || !level.ReadyForStrategicAssist) return std::nullopt;
        if (level.IsStrategicAssistUnlimited) return level.Goals;
    }
    if (level.AverageResult) {
        // The lost attempts may have reached every goal on average: a bush's grass, say, is a goal that the level
        // adds while it is played, which the record of an attempt does not hold. There is then nothing to take on.
        GoalState delta = HelpGoalDelta(level);
        return delta.AnyGoalsLeft() ? std::optional(std::move(delta)) : std::nullopt;
    }
    if (!global.GlobalAssistDebugMode) return std::nullopt;

    BDebug::LogWarning(LogCat::Match3,
                       "Level does not have any result records for debug mode, so assist goals gonna be 50% of goals");
    GoalState half = level.Goals;
    half.Multiply(0.5f);
    return half;
}

// `level.AverageResult` must be set, as `GenerateAssistGoals` checks before calling. For a goal of
// 30 with an average of 20, the gap is 10 at a help modifier of 1. An overloss of 2 at an extra
// rate of 0.1 adds 20% of that, giving 12, unless the cap is lower.
GoalState AssistParamsProvider::HelpGoalDelta(const AssistedLevel& level) const {
    const PBConfig::GlobalAssistConstants& global = _constants->Global;
    GoalState delta = level.Goals - *level.AverageResult;
    delta.Multiply(global.HelpAmountModifier);
    if (level.Overloss < 1) return delta;
    GoalState extra = delta;
    extra.Multiply(std::min(global.ExtraHelpRate * float(level.Overloss), global.ExtraHelpCap));
    return delta + extra;
}

}  // namespace QFN::Match3
