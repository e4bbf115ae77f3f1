// How much the assist helps or resists at one moment of a level.
#pragma once

#include <memory>
#include <optional>

#include "config_records/AssistRecords.h"
#include "match3/model/GoalType.h"

namespace QFN::Match3 {

struct AssistProgress;

QFN_ENUM(AssistMode, int, None, Balancing, Slingshot, Hard, FinalLucky, AMarkerFocus, InitialLucky, RestFromHard);

/// The weight of each goal that help should serve.
using GoalWeights = OrderedMap<GoalType, float>;

/// The tuning in force. Never changed once made, so simulations on any thread share it.
struct AssistConstants {
    /// The built-in values: the classic assist, which plants no matches.
    AssistConstants();
    /// A part that the record leaves out keeps its built-in values.
    explicit AssistConstants(const PBConfig::AssistConfig& config);

    /// Takes the record's values as the constructor does, copying its lists into the memory of these.
    void Assign(const PBConfig::AssistConfig& config);

    PBConfig::AssistControlConstants Control;
    PBConfig::GlobalAssistConstants Global;
    std::optional<PBConfig::InternalAssistContants> Internal;
    std::optional<PBConfig::FinalLuckySettings> FinalLucky;
    PBConfig::NewAssistConstants NewAssist;
};

/// Whether the assist steers this attempt towards a win. Drawn when the level starts.
struct AssistAim {
    /// Level play sets it when the player buys moves.
    bool AimAtWinningLevel = false;
    /// As drawn.
    bool OriginalAimAtWinningLevel = false;
    /// The player's loss streak forced the aim.
    bool AssistOnLossStreak = false;
};

struct PlayerSkillModifiers {
    float AimToWinSkillModifier = 0;
    float AimToLoseSkillModifier = 0;
};

struct AssistParams {
    Match3::AssistMode AssistMode = Match3::AssistMode::None;
    /// While balancing: -1 resists, 1 helps.
    float AssistValue = 0;
    /// The share of the level that is done, and the share of the moves that is spent.
    float WinValue = 0;
    float LossValue = 0;
    PlayerSkillModifiers Skill;
    AssistAim Aim;
    std::optional<GoalWeights> GoalValueWeights;
    /// Never null.
    std::shared_ptr<const AssistConstants> Constants = BuiltInConstants();

    [[nodiscard]] static std::shared_ptr<const AssistConstants> BuiltInConstants();

    /// How far the player is ahead, on the scale of the new assist's thresholds.
    [[nodiscard]] float WinLossValueDiff() const;
    [[nodiscard]] std::string ToString() const;
};

/// Asked before each move, and again by the engine at every pass of that move, on the simulation's thread.
class IAssistParamsProvider {
public:
    virtual ~IAssistParamsProvider() = default;
    /// `remainingMoves` counts the move being computed.
    [[nodiscard]] AssistParams GetAssistParams(int remainingMoves, int totalMoves, const AssistProgress& progress) {
        return GetAssistParams(remainingMoves, totalMoves, progress, {});
    }
    /// The same, with the weights of the last answer given back, so that the new ones are written into its memory.
    [[nodiscard]] virtual AssistParams GetAssistParams(int remainingMoves, int totalMoves,
                                                       const AssistProgress& progress,
                                                       std::optional<GoalWeights> lastWeights) = 0;
    /// A copy of the provider as it stands, for one simulation on a worker, which asks it on every pass while the
    /// main thread may change the provider itself.
    [[nodiscard]] virtual std::unique_ptr<IAssistParamsProvider> Snapshot() const = 0;
    /// Once the simulation's result is kept: takes on what its snapshot counted.
    virtual void CatchUp(const IAssistParamsProvider& snapshot) = 0;
};

}  // namespace QFN::Match3
