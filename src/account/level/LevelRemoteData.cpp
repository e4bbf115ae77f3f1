/*
 * Turns a level's config and a stage into the moves, score and goals that an attempt starts from.
 * RowOf picks the columns of one stage, and both goals and moves are read through it. The
 * constructors of LevelRemoteData all end in the one that takes a state; those given a stage make
 * a new state for it, and the one given goals first packs them into a config, so that they are
 * read back the same way. The editor's map goes in the other direction, from a file's path to its
 * config and stage.
 */
#include "account/level/LevelRemoteData.h"

#include "account/level/M3SaveLoadUtility.h"

#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "log/BDebug.h"
#include "match3/goals/GoalState.h"

namespace QFN {
namespace {

struct StageRow {
    int turns = 0;
    int score = 0;
    FBConfig::Vector<std::string> extraGoals;
    FBConfig::Vector<FBConfig::DictStringInt> goals;
};

// Best and Complete share the same columns, so a finished level is replayed with the moves and
// goals of Best. A value outside the four stages gives zeros and empty lists.
StageRow RowOf(const FBConfig::LevelConfig& level, Stage stage) {
    switch (stage) {
        case Stage::Good:
            return {level.GoodTurns(), level.GoodScore(), level.GoodExtraGoals(), level.GoodTileKindGoalsFb()};
        case Stage::Better:
            return {level.BetterTurns(), level.BetterScore(), level.BetterExtraGoals(), level.BetterTileKindGoalsFb()};
        case Stage::Best:
        case Stage::Complete:
            return {level.BestTurns(), level.BestScore(), level.BestExtraGoals(), level.BestTileKindGoalsFb()};
    }
    return {};
}

// A new state that holds nothing but the stage; changes to it do not reach a saved game.
std::shared_ptr<PBGame::LevelState> StateAt(Stage stage) {
    auto state = std::make_shared<PBGame::LevelState>();
    state->Stage = ToUnderlying(stage);
    return state;
}

// The counterpart of RowOf: it must write to the columns that RowOf reads for the same stage.
// Moves are not written here.
FBConfig::LevelConfig ConfigOfGoals(const Match3::GoalState& goalState, Stage stage, std::string_view levelUid) {
    FBConfig::LevelConfigT level;
    level.Uid = levelUid;
    // The tie holds references, so the assignments below land in the level's own fields. Complete
    // falls into the Best columns, as in RowOf.
    const auto [score, goals] = stage == Stage::Good     ? std::tie(level.GoodScore, level.GoodTileKindGoalsFb)
                                : stage == Stage::Better ? std::tie(level.BetterScore, level.BetterTileKindGoalsFb)
                                                         : std::tie(level.BestScore, level.BestTileKindGoalsFb);
    score = goalState.GetGoalValue(Match3::GoalType::Score);
    // Goals are keyed by the enum's name because LevelRemoteGoalData parses that name back.
    for (const auto& [type, count] : goalState) goals.push_back({.Key = ToString(type), .Value = count});
    return LevelConfigExtension::CreateLevelConfig(level);
}

// Keeps a plain number within the stages before the cast: -1 becomes 0, and 7 becomes Complete.
Stage ClampToStage(int stage) { return static_cast<Stage>(std::clamp(stage, 0, ToUnderlying(Stage::Complete))); }

}  // namespace

std::string StageExtensions::ToModeTextId(Stage stage) {
    if (stage == Stage::Better) return "LEVEL_MODAL_BETTER";
    return stage == Stage::Best || stage == Stage::Complete ? "LEVEL_MODAL_BEST" : "";
}

// The first stage has none before it and returns itself, as its -1 is clamped to 0.
Stage StageExtensions::ToPrevIfAny(Stage stage) { return ClampToStage(ToUnderlying(stage) - 1); }

// A key that names no goal type is logged and skipped, and the remaining goals are still read. If
// a key comes twice, the later value stands.
LevelRemoteGoalData::LevelRemoteGoalData(const FBConfig::LevelConfig& config, Stage stage)
    : Uid(config.Uid()), Score(GetScoreFromLevelConfig(config, stage)) {
    for (const auto& goal : RowOf(config, stage).goals) {
        if (const auto type = ParseEnum<Match3::GoalType>(goal.Key(), true)) {
            TileKindGoals[*type] = goal.Value();
        } else {
            BDebug::LogError(LogCat::General, "Failed to parse {} as goal enum", goal.Key());
        }
    }
}

int LevelRemoteGoalData::GetScoreFromLevelConfig(const FBConfig::LevelConfig& config, Stage stage) {
    return RowOf(config, stage).score;
}

LevelRemoteData::LevelRemoteData(FBConfig::LevelConfig config, std::shared_ptr<PBGame::LevelState> state,
                                 bool isDailyEvent, std::shared_ptr<QFN::FurryPal> furryPal)
    : Config(std::move(config)), State(std::move(state)), FurryPal(std::move(furryPal)), IsDailyEvent(isDailyEvent) {
    // Both arguments have been moved from by now, so the members are used. GetStage needs Config
    // and State to be set already.
    const StageRow row = RowOf(Config, GetStage());
    Turns = row.turns;
    for (const auto& name : row.extraGoals) {
        if (const auto type = ParseEnum<Match3::GoalType>(name, true)) {
            // The types are flags, gathered into one value.
            OptionalGoals |= *type;
        } else {
            BDebug::LogError(LogCat::General, "Failed to parse {} string into LevelExtraGoals enum", name);
        }
    }
}

LevelRemoteData::LevelRemoteData(FBConfig::LevelConfig config, Stage stage)
    : LevelRemoteData(std::move(config), StateAt(stage), false) {}

LevelRemoteData::LevelRemoteData(const Match3::GoalState& goalState, int turns, Stage stage, bool isDailyEvent,
                                 std::string_view levelUid)
    : LevelRemoteData(ConfigOfGoals(goalState, stage, levelUid), StateAt(stage), isDailyEvent) {
    // The packed config carries no moves, so the delegated constructor cannot supply them and they
    // are set afterwards.
    Turns = turns;
}

LevelRemoteData LevelRemoteData::DefaultRemoteData() {
    FBConfig::LevelConfigT level;
    level.Uid = "default";
    level.Name = "0";
    level.GoodScore = 10000;
    level.EligibleBoosts = {"shovel", "shuffle", "balloon", "wind"};
    LevelRemoteData data(LevelConfigExtension::CreateLevelConfig(level), Stage::Good);
    // The config above leaves its moves unset, so they are given here.
    data.Turns = 25;
    return data;
}

// The stage whose columns apply, which can differ from the saved one: a level of one stage saved
// at stage 1 still gives Good.
Stage LevelRemoteData::GetStage() const {
    // A level of a single stage that has been won is played again at that stage: it has moves and goals for no other.
    if (Config && Level::GetStageCount(Config.Uid()) == 1) return Stage::Good;
    // A missing state counts as the first stage.
    return ClampToStage(State ? State->Stage : 0);
}

// Keys are the city and the file name, such as "paris/level_06_01.M3L". When two levels name the
// same file, the first one met keeps it.
M3EditorLevelFileToConfigMap::M3EditorLevelFileToConfigMap(
    const ConfigDictionary<FBConfig::LevelConfig>& levelConfigs) {
    for (const auto& [uid, level] : levelConfigs) {
        for (const std::string& file : LevelConfigExtension::TrueFileNames(level))
            _map.try_emplace(fmt::format("{}/{}", level.LocationUid(), file), level);
    }
}

// A short path of "Assets/Levels/paris/level_06_02.M3L.bytes" becomes the key
// "paris/level_06_02.M3L". Without its city that is the second name in the level's list, so the
// stage is Better.
LevelRemoteData M3EditorLevelFileToConfigMap::GetRemoteDataForFile(std::string_view path) const {
    const std::string shortPath = M3Editor::M3SaveLoadUtility::GetShortPath(path);
    const std::string key = ReplaceAll(ReplaceAll(shortPath, "Assets/Levels/", ""), ".M3L.bytes", ".M3L");
    const FBConfig::LevelConfig* level = _map.Find(key);
    // An unknown file is logged and gets the default data, so the caller receives a usable result.
    if (!level) {
        BDebug::LogError(LogCat::General, "Key {} not found in level file to config map", key);
        return LevelRemoteData::DefaultRemoteData();
    }
    const std::string file = ReplaceAll(key, fmt::format("{}/", level->LocationUid()), "");
    const auto files = LevelConfigExtension::TrueFileNames(*level);
    const auto found = std::ranges::find(files, file);
    // The keys were made from this same list, so a name that is absent here throws instead of
    // falling back to the default.
    if (found == files.end())
        throw std::runtime_error(fmt::format("File name {} not found in config {}", file, level->Uid()));
    return {*level, static_cast<Stage>(found - files.begin())};
}

}  // namespace QFN
