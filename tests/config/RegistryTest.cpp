/*
 * Checks the registry that serves decoded config records by type and uid, first on small YAML
 * configs and then on the shipped ones. The small tests pin down order, key matching, missing
 * types and duplicates. The shipped tests go through whole lists: one decodes what was written
 * from a config's fields and compares, the other opens the files that the manifest names and looks
 * their records up by key.
 */
#include "base/Data.h"
#include "base/Log.h"
#include "config/ConfigUtils.h"
#include "config/loading/ConfigDecoders.h"
#include "config_records/EconomyRecords.h"
#include "config_tables/AllTables.h"
#include "engine/Engine.h"
#include "engine/system/FileSystem.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;

TEST(Registry, ServesEachKindOfRecordInTheOrderOfItsFile) {
    // The order depends on the format. Levels are written b, a and come back a, b, sorted by uid,
    // as lookup by key in FlatBuffers needs; lives keep the order in which they are written here.
    const auto config = TestConfig::Of(R"(
LevelConfig: {b: {GoodTurns: 2}, a: {GoodTurns: 1}}
MapPlaceableConfig: {tower: {Position: [3, 4]}}
LivesConfig: {Default: {MaxLives: 1}, DEFAULT: {MaxLives: 2}}
)");
    const auto levels = config->Get<FBConfig::LevelConfig>();
    EXPECT_THAT(levels.Keys(), ElementsAre("a", "b"));
    EXPECT_EQ(levels.find("b")->second.GoodTurns(), 2);
    EXPECT_EQ(std::ranges::max(levels.Values(), {}, [](const auto& level) { return level.GoodTurns(); }),
              levels.at("b"));
    // Keys are case-sensitive: "A" does not find "a". Find answers with an empty result where at
    // throws.
    EXPECT_FALSE(levels.Find("A"));
    EXPECT_THROW(std::ignore = levels.at("A"), std::out_of_range);
    EXPECT_EQ(config->GetFromDictionary<FBConfig::MapPlaceableConfigT>("tower")->Position->Y, 4);
    EXPECT_THAT(config->Get<PBConfig::LivesConfig>().Keys(), ElementsAre("Default", "DEFAULT"));

    // Neither uid is spelled "default", yet the first of them answers, with 1. Once a record of
    // exactly that uid is added, it wins and the answer is 3.
    EXPECT_EQ(config->TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 1);
    config->Add("LivesConfig: {default: {MaxLives: 3}}");
    EXPECT_EQ(config->TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 3);
}

TEST(Registry, AnotherRecordTypeIsMissingAndAnUnknownKeyIsEmpty) {
    const auto config = TestConfig::Of("LevelConfig: {a: {}}");
    // The levels are held in their in-place form, so asking for the object form LevelConfigT finds
    // no config. The result is still usable as an empty dictionary.
    EXPECT_TRUE(config->Get<FBConfig::LevelConfigT>().IsMissing());
    EXPECT_TRUE(config->Get<FBConfig::LevelConfigT>().empty());
    EXPECT_FALSE(config->GetFromDictionary<PBConfig::DailyLoginConfig>("a"));
}

TEST(Registry, AnUnpackedConfigKeepsTheFirstOfTwoRecords) {
    Log::Capture log;
    const Bytes bytes = FBConfig::POIEntityConfigDictT{{{"a", "first"}, {"a", "second"}}}.SerializeToBinary();
    const ConfigDictionary<FBConfig::POIEntityConfigT> entities(
        DecodeConfig(*ConfigListing::Find("POIEntityConfig"), bytes));
    EXPECT_EQ(entities.at("a")->Name, "first");
    EXPECT_THAT(log.errors, ElementsAre("Attempt to add duplicated key: a, FBConfig.POIEntityConfigT"));
}

TEST(Registry, EveryShippedConfigSurvivesBeingWrittenFromItsFields) {
    const auto config = TestConfig::Shipped();
    for (const ConfigListing& listing : ConfigListing::AppList()) {
        const auto fieldsOf = [](const ConfigRecords& records) {
            Data all = Data::Map();
            for (const auto& [uid, record] : records.byUid) all.Set(uid, records.toData(record));
            return all;
        };
        const Data fields = fieldsOf(*config->Get(listing.Key()));
        // Compares fields, not bytes, so a different layout of the same content passes.
        EXPECT_TRUE(fieldsOf(*DecodeConfig(listing, listing.Write(fields))) == fields) << listing.Key();
    }
}

/// Who reads a config by key, as the server and tools may, finds every record only if the file is sorted by uid.
TEST(Registry, EveryShippedFlatBuffersFileFindsEachOfItsRecordsByKey) {
    const Path folder = Engine::BuiltContentDir() / ConfigUtils::FolderName;
    const FileSystem files(folder, folder);
    // Turns a manifest key into its listing: "FBLevelConfig" loses two letters and finds
    // "LevelConfig". The prefix test comes last because it is the broadest. Other keys give no
    // listing and are skipped below.
    const auto recordOf = [](std::string_view key) -> std::optional<ConfigListing> {
        if (key.starts_with(ConfigUtils::TextKeyPrefix)) return TextConfigListing;
        for (const auto& [local, record] : LocalAssetIndexes) {
            if (key == local) return ConfigListing::Find(record);
        }
        return key.starts_with("FB") ? ConfigListing::Find(key.substr(2)) : std::nullopt;
    };
    size_t checked = 0;
    for (const auto& entry :
         FBConfig::ConfigsManifestT::DeserializeFromBinary(files.Read(folder / ConfigUtils::ManifestFileName))
             .Metadata) {
        const auto listing = recordOf(entry.Uid);
        if (!listing || listing->kind == ConfigKind::Protobuf) continue;
        SCOPED_TRACE(std::string(entry.Uid));
        // Reads by field number so that one loop serves every record type: field 0 of the root is
        // the list of records, and field 0 of a record is its uid.
        const auto values = listing->RootTable()
                                .Open(files.Read(folder / ConfigUtils::FileName(entry.Uid, entry.Hash)))
                                .Read<FBConfig::Vector<FBConfig::Table>>(0);
        // The search by key must lead back to the very record it started from. An unsorted file,
        // or a uid held twice, breaks this for at least one record.
        for (const FBConfig::Table& record : values) ASSERT_EQ(values.ByKey(record.Read<std::string_view>(0)), record);
        ++checked;
    }
    // Without this count of 46 the test would pass even if recordOf recognised no key and every
    // file were skipped.
    EXPECT_EQ(checked, 25 + 6 + 3 + 12);
}

}  // namespace
}  // namespace QFN
