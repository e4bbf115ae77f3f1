#include "base/Data.h"
#include "base/Log.h"
#include "config/fb/AllTables.h"
#include "config/loading/ConfigDecoders.h"
#include "config/pb/EconomyRecords.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using namespace FBConfig;
using testing::ElementsAre;

TEST(Registry, ServesEachKindOfRecordInTheOrderOfItsFile) {
    const auto config = TestConfig::Of(R"(
LevelConfig: {b: {GoodTurns: 2}, a: {GoodTurns: 1}}
MapPlaceableConfig: {tower: {Position: [3, 4]}}
LivesConfig: {Default: {MaxLives: 1}, DEFAULT: {MaxLives: 2}}
)");
    const auto levels = config->Get<LevelConfig>();
    EXPECT_THAT(levels.Keys(), ElementsAre("a", "b"));
    EXPECT_EQ(levels.find("b")->second.GoodTurns(), 2);
    EXPECT_EQ(std::ranges::max(levels.Values(), {}, [](const auto& level) { return level.GoodTurns(); }),
              levels.at("b"));
    EXPECT_FALSE(levels.Find("A"));
    EXPECT_THROW(std::ignore = levels.at("A"), std::out_of_range);
    EXPECT_EQ(config->GetFromDictionary<MapPlaceableConfigT>("tower")->Position->Y, 4);
    EXPECT_THAT(config->Get<PBConfig::LivesConfig>().Keys(), ElementsAre("Default", "DEFAULT"));

    EXPECT_EQ(config->TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 1);
    config->Add("LivesConfig: {default: {MaxLives: 3}}");
    EXPECT_EQ(config->TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 3);
}

TEST(Registry, AnotherRecordTypeIsMissingAndAnUnknownKeyIsEmpty) {
    const auto config = TestConfig::Of("LevelConfig: {a: {}}");
    EXPECT_TRUE(config->Get<LevelConfigT>().IsMissing());
    EXPECT_TRUE(config->Get<LevelConfigT>().empty());
    EXPECT_FALSE(config->GetFromDictionary<PBConfig::DailyLoginConfig>("a"));
}

TEST(Registry, AnUnpackedConfigKeepsTheFirstOfTwoRecords) {
    Log::Capture log;
    const Bytes bytes = POIEntityConfigDictT{{{"a", "first"}, {"a", "second"}}}.SerializeToBinary();
    const ConfigDictionary<POIEntityConfigT> entities(DecodeConfig(*ConfigListing::Find("POIEntityConfig"), bytes));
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
        EXPECT_TRUE(fieldsOf(*DecodeConfig(listing, listing.Write(fields))) == fields) << listing.Key();
    }
}

}  // namespace
}  // namespace QFN
