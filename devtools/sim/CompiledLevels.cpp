/*
 * Reads compiled content from a folder and turns it into the rules' tuning and playable level
 * stages. The constructor opens the bundles first, because the spawner settings come out of them,
 * then fills the tuning from the config tables and indexes the levels. Find turns a selection into
 * level ids, and Load builds one stage from an id, joining the board from a bundle with the turns,
 * win rate and goals from the level's config.
 */
#include "sim/CompiledLevels.h"

#include <fstream>

#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_tables/ManifestTables.h"
#include "engine/assets/bundle/BundleList.h"
#include "level_tools/BalanceReportConfigObject.h"
#include "match3/model/DataReader.h"
#include "match3/model/LevelBinarySerializer.h"

namespace QFN::Sim {
namespace {

using namespace Match3;

// Finds config files through the manifest: a record type gives a key, the key gives a hash, and
// both together give the file's name.
class ConfigFolder {
public:
    explicit ConfigFolder(std::filesystem::path folder)
        : _folder(std::move(folder)),
          _manifest(FBConfig::GetRootAs<FBConfig::ConfigsManifest>(ReadFile(ConfigUtils::ManifestFileName))) {}

    template <class Record>
    [[nodiscard]] Bytes Read() const {
        const std::string& key = ConfigUtils::GetKey<Record>();
        return ReadFile(ConfigUtils::FileName(key, _manifest.Metadata().ByKey(key).Hash()));
    }

    template <class Record>
    [[nodiscard]] PBConfig::ConfigDict<Record> Records() const {
        // For tables encoded with Codec; FlatBuffers tables such as the levels take the raw bytes
        // from Read instead.
        return Codec::Decode<PBConfig::ConfigDict<Record>>(Read<Record>());
    }

    template <class Record>
    [[nodiscard]] std::shared_ptr<const Record> Default() const {
        // A missing default record throws here, naming the table, so that callers can dereference
        // the result.
        if (auto record = Records<Record>().GetOr("default")) return record;
        throw std::runtime_error(fmt::format("{} has no record 'default'", ConfigUtils::GetKey<Record>()));
    }

private:
    [[nodiscard]] Bytes ReadFile(std::string_view name) const {
        // Binary mode keeps the bytes as they are; a text stream may translate line ends on some
        // platforms.
        std::ifstream file(_folder / name, std::ios::binary);
        if (!file) throw std::runtime_error(fmt::format("cannot read {}", (_folder / name).string()));
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Must stay declared before `_manifest`: members are initialised in this order, and reading
    // the manifest already uses the folder.
    std::filesystem::path _folder;
    FBConfig::ConfigsManifest _manifest;
};

}  // namespace

CompiledLevels::CompiledLevels(const std::filesystem::path& contentFolder) {
    for (const BundleList::Item& item : BundleList::Read(contentFolder).bundles)
        _bundles.push_back(Bundle::Open(contentFolder / item.Path()));

    const ConfigFolder configs(contentFolder / ConfigUtils::FolderName);
    tuning.Assist = *configs.Default<PBConfig::AssistConfig>();
    tuning.AssistWeights = configs.Records<PBConfig::LevelAssistWeightsConfig>();
    tuning.Scores = GoalScoreRules(*configs.Default<PBConfig::GoalScoreConfig>());
    tuning.Settings.PropellerSettings = PropellerSettings(configs.Default<PBConfig::PropellerTargetingConfig>().get());
    // ReadAsset searches the opened bundles, so this can't move above the loop that opens them.
    const Data spawners = Data::FromBinary(ReadAsset(SpawnerSettingsContainer::AssetName));
    tuning.Spawners =
        std::make_shared<const std::vector<SpawnerSettings>>(SpawnerSettingsContainer::FromData(spawners).Spawners);

    auto levels =
        FBConfig::GetRootAs<FBConfig::LevelConfigDict>(configs.Read<FBConfig::LevelConfig>()).Values().ToList();
    // The stable sort keeps levels with the same SortOrder in the order of the table.
    std::ranges::stable_sort(levels, {}, &FBConfig::LevelConfig::SortOrder);
    for (const FBConfig::LevelConfig& level : levels) {
        // Load relies on this filter: it takes the number of files minus one, which would wrap
        // round for a level with none.
        if (!level.FileNames().empty()) _levels[level.Uid()] = level;
    }
}

// The bundles are searched in the order of the list, and the first that has the name wins.
Bytes CompiledLevels::ReadAsset(std::string_view name) const {
    for (const auto& bundle : _bundles) {
        if (const Bundle::Entry* entry = bundle->Find(AssetKind::Binary, name)) return bundle->Read(*entry);
    }
    throw std::runtime_error(fmt::format("the content has no {}", name));
}

std::vector<std::string> CompiledLevels::Find(const std::string& levels) const {
    OrderedMap<std::string, std::string> cities;
    // For "all", every level is filed under a made-up city of that name, so the ordinary selection
    // by city picks them all.
    for (const auto& [uid, level] : _levels) cities[uid] = levels == "all" ? "all" : level.LocationUid();
    std::vector<std::string> uids = BalanceReportConfigObject{.LevelsToUse = levels}.GetLevelsToUse(cities);
    // An empty selection is an error, so callers always get at least one id.
    if (uids.empty()) throw std::invalid_argument(fmt::format("there is no level '{}'", levels));
    return uids;
}

LevelStage CompiledLevels::Load(const std::string& uid, Stage stage) const {
    if (!_levels.contains(uid)) throw std::invalid_argument(fmt::format("there is no level '{}'", uid));
    const FBConfig::LevelConfig& config = _levels.at(uid);
    // Chooses among the three variants of a setting. All three arguments are evaluated at each
    // call, and they must share a common type.
    const auto pick = [stage](auto good, auto better, auto best) {
        return stage == Stage::Good ? good : stage == Stage::Better ? better : best;
    };
    // A level may have fewer files than stages; the last one then serves the rest. With two files,
    // a stage of value 2 takes index 1.
    const auto fileName = config.FileNames(std::min<std::size_t>(int(stage), config.FileNames().size() - 1));
    LevelStage level{
        LevelBinarySerializer::Deserialize(ReadAsset(fmt::format("Levels/{}/{}", config.LocationUid(), fileName))), uid,
        stage, pick(config.GoodTurns(), config.BetterTurns(), config.BestTurns()),
        pick(config.TargetWinRate(), config.TargetWinRateT2(), config.TargetWinRateT3())};
    for (const auto& goal :
         pick(config.GoodTileKindGoalsFb(), config.BetterTileKindGoalsFb(), config.BestTileKindGoalsFb())) {
        // Replaces the count if the goal is already in the level, and adds it otherwise.
        level.TileKindGoals[DataReader::As<GoalType>(goal.Key())] = goal.Value();
    }
    for (const auto& goal : pick(config.GoodExtraGoals(), config.BetterExtraGoals(), config.BestExtraGoals()))
        level.OptionalGoals |= DataReader::As<GoalType>(goal);
    // Runs after both loops, when the required and the optional goals are complete.
    level.SetupGoals(tuning.Spawners.get());
    return level;
}

}  // namespace QFN::Sim
