// What a level start is handed: the level's config, its saved state, and the moves and goals of the stage to play.
#pragma once

#include "config/ConfigDictionary.h"
#include "config_tables/LevelTables.h"
#include "config_tables/TradingCardTables.h"
#include "match3/model/GoalType.h"
#include "match3/model/Stage.h"
#include "saved_game/WorldRecords.h"

namespace QFN {

class FurryPal;

namespace Match3 {
class GoalState;
}

inline namespace StageExtensions {

/// Empty for Good.
[[nodiscard]] std::string ToModeTextId(Stage stage);
[[nodiscard]] Stage ToPrevIfAny(Stage stage);

}  // namespace StageExtensions

namespace LevelConfigExtensions {
[[nodiscard]] inline std::string GetLevelName(const FBConfig::LevelConfig& config) {
    return std::string(config.Name());
}
}  // namespace LevelConfigExtensions

/// The score and the goal counts of one stage. Complete is played as Best; what is no stage has neither.
struct LevelRemoteGoalData {
    LevelRemoteGoalData(const FBConfig::LevelConfig& config, Stage stage);

    [[nodiscard]] static int GetScoreFromLevelConfig(const FBConfig::LevelConfig& config, Stage stage);

    std::string Uid;
    int Score = 0;
    OrderedMap<Match3::GoalType, int> TileKindGoals;
};

struct LevelRemoteData {
    LevelRemoteData(FBConfig::LevelConfig config, std::shared_ptr<PBGame::LevelState> state, bool isDailyEvent,
                    std::shared_ptr<QFN::FurryPal> furryPal = {});
    /// With a state of its own, which no saved game holds.
    LevelRemoteData(FBConfig::LevelConfig config, Stage stage);
    /// With a config of its own too, made from the goals.
    LevelRemoteData(const Match3::GoalState& goalState, int turns, Stage stage, bool isDailyEvent,
                    std::string_view levelUid);

    /// For a level without a config.
    [[nodiscard]] static LevelRemoteData DefaultRemoteData();

    [[nodiscard]] Stage GetStage() const;
    [[nodiscard]] LevelRemoteGoalData GetGoalData() const { return {Config, GetStage()}; }

    FBConfig::LevelConfig Config;
    std::shared_ptr<PBGame::LevelState> State;
    std::shared_ptr<QFN::FurryPal> FurryPal;
    int Turns = 0;
    bool IsDailyEvent = false;
    Match3::GoalType OptionalGoals = Match3::GoalType::None;
};

struct SideMapLevelRemoteData {
    FBConfig::LevelConfig Config;
};

struct TradingCardRemoteData {
    FBConfig::TradingCardConfig Config;
    std::shared_ptr<PBGame::TradingCardState> State;
    std::shared_ptr<PBGame::LevelState> LevelState;
};

/// Finds the config and the stage that a level file belongs to. Owned by the level editor.
class M3EditorLevelFileToConfigMap {
public:
    explicit M3EditorLevelFileToConfigMap(const ConfigDictionary<FBConfig::LevelConfig>& levelConfigs);

    /// The default data for a file that no config names.
    [[nodiscard]] LevelRemoteData GetRemoteDataForFile(std::string_view path) const;

private:
    OrderedMap<std::string, FBConfig::LevelConfig> _map;
};

}  // namespace QFN
