#pragma once

#include "account/level/LevelRemoteData.h"
#include "match3/goals/GoalState.h"
#include "match3/model/LevelData.h"
#include "util/RewardsUtility.h"

namespace QFN {

class ConfigReader;
class IPlayerManager;

struct LevelAssistData {
    int Overloss = 0;
    bool SasEnabled = false;
};

/// One attempt at a level: the board of its file, joined with its config and its saved state. Wins and losses go
/// straight into the saved game. Shared by the player manager and level play; a copy has its own board and goals.
class Level : public Match3::LevelData {
public:
    static constexpr std::string_view SPECIAL_LEVEL_SEARCH_PATTERN = "special";
    static constexpr std::string_view REGULAR_RESOURCE_MULTIPLIER_RESOURCE_FORMAT = "icon_regular_{0}x";

    /// Text ids.
    static const OrderedMap<QFN::Stage, std::string> DificultyNameISOByStage;
    static const OrderedMap<QFN::Stage, std::string> DificultySubtitleISOByStage;
    static const OrderedMap<QFN::Stage, std::string> DifficultyDescriptionISOByStage;

    Level() = default;
    explicit Level(LevelData file) : LevelData(std::move(file)) {}

    [[nodiscard]] static bool IsTradingCardUid(std::string_view uid) { return Contains(uid, "_tc"); }
    [[nodiscard]] static int GetStageCount(std::string_view uid);
    /// The stage's file, without and with its city. The last file serves all later stages; empty if there is none.
    [[nodiscard]] static std::string GetLevelName(const FBConfig::LevelConfig& config, QFN::Stage stage);
    [[nodiscard]] static std::string GetLevelFullName(const FBConfig::LevelConfig& config, QFN::Stage stage);
    [[nodiscard]] static std::string GetRewardRawString(QFN::Stage stage, const FBConfig::LevelConfig& config);
    [[nodiscard]] static std::string StageToResouceIconId(QFN::Stage stage);
    [[nodiscard]] static float GetNum(const FBConfig::LevelConfig& config) { return config.ReportingLevelNum(); }

    /// Completes a level that has a board. `allowAutoFixGoals` lowers the goals that no spawner serves.
    void SetupRemoteData(const LevelRemoteData& remoteData, const std::vector<Match3::SpawnerSettings>* globalSpawners,
                         bool allowAutoFixGoals);
    void SetupTradingCard(const TradingCardRemoteData& cardData, std::optional<RewardMap> overridenReward = {});

    [[nodiscard]] const FBConfig::LevelConfig& Config() const { return _levelConfig; }
    [[nodiscard]] const FBConfig::TradingCardConfig& TradingCardConfig() const { return _tradingCardConfig; }
    [[nodiscard]] std::string LevelUid() const { return std::string(_levelConfig.Uid()); }
    [[nodiscard]] std::string GetLevelFullName() const { return GetLevelFullName(_levelConfig, Stage()); }

    [[nodiscard]] bool IsTradingCardLevel() const { return IsTradingCardUid(_levelConfig.Uid()); }
    [[nodiscard]] bool IsWonderLevel() const { return !_levelConfig.PoiEntityUid().empty(); }
    [[nodiscard]] bool IsAnimalLevel() const { return _furryPal != nullptr; }
    [[nodiscard]] int AnimalSkin() const;
    [[nodiscard]] bool DoesUseTileKind(Match3::TileKinds kind) const;
    [[nodiscard]] static int GetSkinForKind(Match3::TileKinds kind);

    /// The saved stage: a win moves it on.
    [[nodiscard]] QFN::Stage Stage() const { return static_cast<QFN::Stage>(State().Stage); }
    [[nodiscard]] int GrindReplays() const { return State().GrindReplays; }
    [[nodiscard]] int LossStreak() const { return State().LossStreak; }
    [[nodiscard]] POIMarkerStateType POIMarkerState() const { return State().POIMarkerState; }
    void SetPOIMarkerState(POIMarkerStateType state) { State().POIMarkerState = state; }
    /// The attempts at the saved stage.
    [[nodiscard]] int GetNumPlayed() const;
    /// Empty once the level is only being replayed.
    [[nodiscard]] std::string GetStageCurrency() const;
    /// -1 stands for the saved stage. Empty for what is no stage.
    [[nodiscard]] std::string GetDifficultyLocalizationID(int stage = -1) const;

    /// The losses in a row beyond the number at which the strategic assist starts.
    [[nodiscard]] int Overloss() const { return AssistAfter(LossStreak()).Overloss; }
    /// As it stood before the latest loss.
    [[nodiscard]] LevelAssistData LastAssistData() const { return AssistAfter(LossStreak() - 1); }
    [[nodiscard]] bool ReadyForStrategicAssist() const { return AssistAfter(LossStreak()).SasEnabled; }
    [[nodiscard]] bool IsStrategicAssistUnlimited() const { return Overloss() >= 3; }
    [[nodiscard]] bool HasAnyResultRecords() const;
    /// The goals that the recorded losses left, on average. Throws unless `HasAnyResultRecords`.
    [[nodiscard]] Match3::GoalState AverageResult() const;

    void IncrementNumPlayed();
    void WinLevel(IPlayerManager& playerManager);
    /// `result` is what the attempt achieved of each goal.
    void LoseLevel(const ConfigReader& config, const std::optional<Match3::GoalState>& result);
    void ExitWithoutPlaying() {}

    int TurnsLimit = 0;
    Match3::GoalState Goals;
    Match3::GoalType OptionalGoalsEnabled = Match3::GoalType::None;
    bool IsDailyEvent = false;
    std::string TradingCardUid;
    std::string LevelName;
    int TargetWinRate = 0;
    int TargetWinRateT2 = 0;
    int TargetWinRateT3 = 0;
    /// What a win of the stage pays.
    RewardMap RewardsDictionary;
    /// The player saw the pre-level boosters that are equipped, on the pop-up that started this attempt. A card's
    /// pop-up shows none, so its level's first attempt takes none of them: they wait for a level whose pop-up does.
    bool EquippedBoostersShown = true;

private:
    /// A level that was never set up logs an error and makes do with a fresh state.
    PBGame::LevelState& State() const;
    [[nodiscard]] LevelAssistData AssistAfter(int losses) const;
    [[nodiscard]] size_t PlayCountIndex() const;
    void SetupGoals(const LevelRemoteData& remoteData, const std::vector<Match3::SpawnerSettings>* globalSpawners,
                    bool allowAutoFixGoals);

    FBConfig::LevelConfig _levelConfig;
    mutable std::shared_ptr<PBGame::LevelState> _state;
    std::shared_ptr<FurryPal> _furryPal;
    int _stageCount = 3;
    std::shared_ptr<PBGame::TradingCardState> _tradingCardState;
    FBConfig::TradingCardConfig _tradingCardConfig;
};

using ILevel = Level;

}  // namespace QFN
