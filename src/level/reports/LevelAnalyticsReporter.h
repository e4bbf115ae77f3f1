#pragma once

#include "account/level/LevelOutcome.h"
#include "config_records/Values.h"
#include "core/context/IContext.h"
#include "level/boosters/SuperBoostEvents.h"
#include "level/reports/ReplayLevelSystem.h"
#include "match3/model/GoalType.h"
#include "match3/model/Stage.h"

namespace QFN {

class IGameEventManager;
class IRaceEventManager;
class IScreensBuilder;

class GameController;
class IEventDispatcher;
class LivesManager;

namespace Match3 {
struct AssistParams;
}

namespace LevelOutcomeExtensions {
/// 0 for every kind of loss.
[[nodiscard]] int GetResult(LevelOutcome outcome);
/// For a lack of moves, the goal of which the least was reached.
[[nodiscard]] std::string GetLossReason(LevelOutcome outcome, const OrderedMap<Match3::GoalType, float>& goalProgress);
}  // namespace LevelOutcomeExtensions

class ILevelAnalyticsReporter {
public:
    virtual ~ILevelAnalyticsReporter() = default;
    /// A booster of the bar was used.
    virtual void BoostUsed() = 0;
};

/// Tells analytics of each attempt and of what was spent in it, and keeps its replay record. A service of the level.
class LevelAnalyticsReporter : public ContextService, public ILevelAnalyticsReporter {
public:
    using RandomState = Match3::NetRandomGenerationValues;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Once the generator has its seed.
    void LevelStarted(const Level& level, std::string_view gameEventUid);
    void SetupDifficulty(Stage stage);
    /// `inventoryPowerups` are the boosters that the attempt started with.
    void ReportLevelEnded(LevelOutcome outcome, const Level& level, int shuffleCount,
                          std::vector<std::string> inventoryPowerups, const Match3::AssistParams& assist);
    /// Only the first of an attempt is sent.
    void ReportStuckEvent(const Level& level, std::string_view details);

    void RegisterPlayerMove(RandomState state, Match3::PlayerInputType input, Match3::Coords source,
                            std::optional<Match3::Coords> target = {});
    void RegisterBoosterActivated(RandomState state, Match3::Coords hit);
    void RegisterPlus5Used(RandomState state) { _replayLevelSystem.RegisterPlus5Used(state); }
    void RegisterAppliedAutoBoosters(std::span<const Match3::AutoBoostInstance> boosters) {
        _replayLevelSystem.RegisterAppliedAutoBoosters(boosters);
    }
    void BoostUsed() override { ++_spent.BoostsUsed; }
    void MovesBought(const std::optional<PBConfig::Price>& price);

    [[nodiscard]] std::string GetReplayData() const { return _replayLevelSystem.GetReplayDataAsString(); }

private:
    struct Spending {
        int BoostsUsed = 0;
        int SuperBoostsUsed = 0;
        int MovesBoughtCount = 0;
        int TotalCoinsSpent = 0;
        double TotalUsdSpent = 0;
    };

    void ReportLevelStarted(const Level& level) const;
    void RegisterSuperBoosterActivated(const SuperBoostInvokedEvent& event);
    [[nodiscard]] std::vector<std::string> GetGameEvents(const Level& level) const;

    int _numTimesPlayed = 0;
    int _difficulty = 1;
    double _levelStartTime = 0;
    Spending _spent;
    bool _stuckReported = false;
    ReplayLevelSystem _replayLevelSystem;

    Service<IConfig> _config;
    Service<GameController> _gameController;
    Service<IEventDispatcher> _eventDispatcher;
    Service<LivesManager> _livesManager;
    Service<IPlayerManager> _playerManager;
    Service<IGameEventManager> _gameEventManager;
    Service<IRaceEventManager> _raceEventManager;
    Service<IScreensBuilder> _screensBuilder;
};

}  // namespace QFN
