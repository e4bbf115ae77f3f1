#pragma once

#include "match3/assist/AssistParams.h"
#include "match3/assist/WinValueDeterminer.h"

namespace QFN::Match3 {

/// What the assist needs to know of a level and of the player's earlier attempts at it.
struct AssistedLevel {
    GoalState Goals;
    /// Of the stage being played, in percent.
    int TargetWinRate = 100;
    int LossStreak = 0;
    /// The losses since the strategic assist became ready.
    int Overloss = 0;
    bool ReadyForStrategicAssist = false;
    bool IsStrategicAssistUnlimited = false;
    /// The mean of the recorded lost attempts, if there are any.
    std::optional<GoalState> AverageResult;
};

/// Which mode choice an A/B test asks for. Any other number turns the modes off.
enum class AssistBehaviour { Default, Both, TacticalOnly, StrategicOnly };

/// Decides from an attempt's progress how much help it gets. The base of the level's assist service; a bot owns a bare
/// one.
class AssistParamsProvider : public IAssistParamsProvider {
public:
    AssistAim Aim;
    PlayerSkillModifiers Skill;
    AssistBehaviour Behaviour = AssistBehaviour::Default;
    /// The level editor always gets the tactical choice, and counts no turns.
    bool EditorMode = false;

    /// Takes the record "default". Null is logged with `whenMissing` and gives the built-in values.
    void InitConstants(const PBConfig::AssistConfig* config,
                       std::string_view whenMissing = "Default AssistConfig is not found");

    /// The last step of a level's start: draws the aim. `weights` is the level's record, if it has one.
    void RefreshForLevel(AssistedLevel level, const Grid& grid, const PBConfig::LevelAssistWeightsConfig* weights,
                         RandomSystem& random);

    /// The share of the goals that the strategic assist takes upon itself, for `GoalsSystem::RefreshForLevel`. None
    /// when the recorded losses reached all of them on average.
    [[nodiscard]] std::optional<GoalState> GenerateAssistGoals(const AssistedLevel& level) const;

    using IAssistParamsProvider::GetAssistParams;
    AssistParams GetAssistParams(int remainingMoves, int totalMoves, const AssistProgress& progress,
                                 std::optional<GoalWeights> lastWeights) override;
    [[nodiscard]] std::unique_ptr<IAssistParamsProvider> Snapshot() const override;
    void CatchUp(const IAssistParamsProvider& snapshot) override;

private:
    [[nodiscard]] float CalculateLossValue(int spendMoves, int totalMoves) const;
    [[nodiscard]] float CalculateWinValue(const AssistProgress& progress) const;
    [[nodiscard]] float CalculateAssistValue(float win, float loss) const;
    [[nodiscard]] AssistMode GetAssistMode(float win, float loss);
    [[nodiscard]] AssistMode GetTacticalMode(float win, float loss, unsigned turn) const;
    [[nodiscard]] AssistMode GetStrategicMode(float loss) const;
    [[nodiscard]] GoalState HelpGoalDelta(const AssistedLevel& level) const;

    std::shared_ptr<const AssistConstants> _constants = AssistParams::BuiltInConstants();
    AssistedLevel _level;
    WinValueDeterminer _winValueDeterminer;
    /// Makes hard turns and rests alternate. It runs on across levels.
    unsigned _assistCounter = 0;
    /// In a snapshot, the count that it was taken at.
    unsigned _snapshotCounter = 0;
};

}  // namespace QFN::Match3
