#include "content/levels/Levels.h"

#include <random>

#include "base/Log.h"
#include "content/Values.h"
#include "content/configs/ConfigSources.h"
#include "content/levels/LevelSource.h"
#include "level_tools/LevelIssuesDoctor.h"
#include "match3/model/LevelBinarySerializer.h"

namespace QFN::Content {
namespace {

using namespace Match3;

constexpr int LevelsPerCity = 100;
constexpr std::string_view CardLevelMark = "_tc";
/// A level of no city's road, `special0`: played once, on its picture, and kept in a place of its own.
constexpr std::string_view SpecialLevels = "special";

/// The generated players' shares of a stage's score, best first.
constexpr std::array RivalShares{1.45, 1.3, 0.9, 0.8, 0.7, 0.55, 0.4, 0.3};

/// Each level's own shares: each is moved by up to 4% of its own, by a draw that the level's name seeds, so that
/// two levels of one target score show other scores and the players keep their order.
Data::List RivalSharesOf(std::string_view level) {
    uint64_t seed = 1469598103934665603u;
    for (const char letter : level) seed = (seed ^ uint8_t(letter)) * 1099511628211u;
    std::mt19937_64 generator(seed);
    Data::List shares;
    for (const double share : RivalShares) {
        const double draw = double(generator() >> 11) * 0x1p-53;
        shares.emplace_back(std::round(share * (0.96 + 0.08 * draw) * 1000) / 1000);
    }
    return shares;
}

/// Checks the stage as the game will read it from its file.
void Examine(LevelStage stage, ByteSpan file, const LevelCommons& commons, const Definition& level) {
    std::vector<std::string> findings;
    {
        const Log::Listener listener([&, thread = std::this_thread::get_id()](Log::Level severity, auto line) {
            if (severity != Log::Level::Info && std::this_thread::get_id() == thread)
                findings.push_back(ReplaceAll(line, "\n", " "));
        });
        stage.Grid = LevelBinarySerializer::Deserialize(file).Grid;
        stage.SetupGoals(&commons.spawners);
        LevelIssuesDoctor::CheckLevel(stage, commons.spawners, level.file.string());
    }
    if (!findings.empty()) level.value.Fail(fmt::to_string(fmt::join(findings, "\n    ")));
}

void AddStageFields(Data& config, const LevelStage& stage, int score) {
    const std::string name = ToString(stage.Stage);
    Data::Map goals;
    for (const auto& [goal, count] : stage.TileKindGoals) goals[ToString(goal)] = count;
    config.Set(name + "Turns", stage.TurnsLimit);
    config.Set(name + "Score", score);
    config.Set(name + "TileKindGoalsFb", goals);
    config.Set(stage.Stage == Stage::Good ? "TargetWinRate" : fmt::format("TargetWinRateT{}", int(stage.Stage) + 1),
               stage.TargetWinRate);
    for (const GoalType goal : GetAllSingularGoals()) {
        if (std::has_single_bit(ToUnderlying(goal)) && HasAny(stage.OptionalGoals, goal))
            config.AsMap()[name + "ExtraGoals"].AsList().emplace_back(ToString(goal));
    }
}

void CompileLevel(Build& build, const LevelCommons& commons, const Definition& level) {
    std::string city = level.name.substr(0, level.name.find_first_of("0123456789"));
    const int number = ParseNumber<int>(level.name.substr(city.size())).value_or(0);
    // A trading card's level, `paris_tc101`, stands beside the road's level that `after` names: it takes that one's
    // name and the place just after it in the order.
    const bool card = city.ends_with(CardLevelMark);
    if (card) city.resize(city.size() - CardLevelMark.size());
    const bool special = city == SpecialLevels;
    const auto place = std::ranges::find(commons.cities, city);
    const bool numbered = special ? level.name == fmt::format("{}0", SpecialLevels)
                          : card  ? number > LevelsPerCity && number < 2 * LevelsPerCity
                                  : number >= 1 && number <= LevelsPerCity;
    if ((!special && place == commons.cities.end()) || !numbered) {
        level.value.Fail(fmt::format(
            "a level is named after one of the cities ({}) and a number from 1 to {}, or is "
            "a trading card's, such as paris{}{}, or is {}0",
            fmt::join(commons.cities, ", "), LevelsPerCity, CardLevelMark, LevelsPerCity + 1, SpecialLevels));
    }
    int road = number;
    if (card) {
        const Data* after = level.value.Find("after");
        road = after && after->IsInt() ? int(after->AsInt()) : 0;
        if (road < 1 || road > LevelsPerCity)
            level.value.Fail("a trading card's level names the level it follows in `after`");
    }
    const auto order = special ? number : (place - commons.cities.begin()) * LevelsPerCity + road;
    // A special level comes before the first city's first level, and a card's just after the level it follows.
    Data config = At(level.value.origin, Data::Map{{"Name", std::to_string(road)},
                                                   {"LocationUid", city},
                                                   {"SortOrder", card || special ? double(order) + 0.5 : double(order)},
                                                   {"ReportingLevelNum", order}});

    // A trading card's level, and a special one, is played once, at its first stage.
    const std::vector<Stage> stages =
        card || special ? std::vector{Stage::Good} : std::vector{Stage::Good, Stage::Better, Stage::Best};
    for (const Stage stage : stages) {
        const LevelSource source(level, stage, commons);
        const LevelStage read = source.Read();
        const std::string fileName = fmt::format("level_{:02}_{:02}.M3L", number, int(stage) + 1);
        Bytes file = LevelBinarySerializer::Serialize(read);
        Examine(read, file, commons, level);

        Definition asset = level;
        asset.name = fmt::format("Levels/{}/{}", city, fileName);
        build.Add(asset, AssetKind::Binary, std::move(file));
        config.AsMap()["FileNames"].AsList().emplace_back(fileName);
        AddStageFields(config, read, source.Score());
    }
    // What the generated players score, as shares of the stage's score.
    config.Set("ScoreCoefs", RivalSharesOf(level.name));
    if (const Data* more = level.value.Find("config")) Merge(config, *more);
    build.Configs().Contribute("LevelConfig", level.name, config);
}

}  // namespace

void CompileLevels(Build& build) {
    std::vector<Definition> levels = build.Definitions("levels");
    if (levels.empty()) return;
    const auto common = std::ranges::find(levels, "common", &Definition::name);
    if (common == levels.end()) levels.front().value.Fail("levels need the definition 'common'");
    const LevelCommons commons(common->value);
    common->name = SpawnerSettingsContainer::AssetName;
    build.Add(*common, AssetKind::Binary, commons.spawnerAsset.ToBinary());
    levels.erase(common);
    build.ForEach(levels, [&](const Definition& level) { CompileLevel(build, commons, level); });
}

}  // namespace QFN::Content
