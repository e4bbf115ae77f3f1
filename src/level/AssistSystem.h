#pragma once

#include "account/level/Level.h"
#include "board/playback/AssistReport.h"
#include "core/context/IContext.h"
#include "level/TurnEvents.h"
#include "match3/assist/AssistParamsProvider.h"

namespace QFN {

class IConfig;
class IPlayerManager;
class UpdatedConfigs;

namespace Match3 {
class Match3SpecialVoiceoversPlayer;
}

class IAssistGoalBaker {
public:
    virtual ~IAssistGoalBaker() = default;
    /// For `GoalsSystem::RefreshForLevel`.
    [[nodiscard]] virtual std::optional<Match3::GoalState> GenerateAssistGoals(const ILevel& level) const = 0;
};

/// Feeds the assist from the configs, the player and the level, and cheers when the last goal is nearly reached. Level
/// play makes one, and registers it in every level's context as `IAssistParamsProvider` and `IAssistGoalBaker`.
class AssistSystem final : public ContextService, public Match3::AssistParamsProvider, public IAssistGoalBaker {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// The last step of a level's start. `random` is the attempt's generator.
    void RefreshForLevel(const ILevel& level, Match3::RandomSystem& random);
    std::optional<Match3::GoalState> GenerateAssistGoals(const ILevel& level) const override;

private:
    void SetupAssistConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void EndTurnHandler(const EndTurnEvent& event);

    Service<IConfig> _config;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<Match3::Match3SpecialVoiceoversPlayer> _voPlayer;
    Match3::GoalState _levelGoals;
    float _prevLastGoalProgressAchieved = 0;
};

}  // namespace QFN
