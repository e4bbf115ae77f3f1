/*
 * Checks how resolvers find, load, keep and replace one config each, for the three kinds of
 * listing: in place, unpacked and Protobuf. The fixture writes config files and a manifest of
 * their hashes to a temporary shipped folder, and loads that manifest before a test starts. A
 * resolver must be given the manifest through Init or InitAsync; records then come from a server
 * answer passed to Parse or ParseAsync, or else from the files. Many checks compare the shared
 * pointers themselves, since a changed pointer shows that records were loaded anew.
 */
#include "base/Log.h"
#include "config/ConfigUtils.h"
#include "config/loading/ConfigResolvers.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "config_tables/AllTables.h"
#include "engine/runtime/Tasks.h"
#include "support/ConfigFiles.h"

namespace QFN::ResolverTests {
namespace {

using FBConfig::LevelConfig;
using PBConfig::LivesConfig;
using RPC::Core::ConfigVersionInfo;
using namespace ConfigUtils;

using ConfigTests::Encode;
using ConfigTests::Version;

/// One resolver of each kind over a shipped levels, lives and points-of-interest config.
class Resolvers : public testing::Test, public Object {
protected:
    // The order matters: the config files come first because their hashes go into the manifest,
    // and the manifest must be on disk before Load reads it. Settle then lets that load finish.
    Resolvers() {
        FBConfig::ConfigsManifestT shipped{.Version = "1.0.9", .VersionCode = 1611};
        for (const auto& [key, config, yaml] : {
                 // The first element spells out std::tuple so that the list has a type to deduce;
                 // the braced ones after it convert to it. The columns are manifest key, record
                 // name and content.
                 std::tuple{"FBLevelConfig", "LevelConfig", "paris1: {GoodTurns: 20}"},
                 {"LivesConfig", "LivesConfig", "default: {MaxLives: 5}"},
                 {"FBPOIEntityConfig", "POIEntityConfig", "eiffel: {Name: Tower}"},
             }) {
            const ConfigVersionInfo file = Version(key, Encode(config, yaml));
            files.Write(BundleDataPath(files) / file.Filename.c_str(), file.Data);
            shipped.Metadata.push_back({key, file.Hash});
        }
        files.Write(BundleDataPath(files) / ManifestFileName, shipped.SerializeToBinary());
        manifest->Load();
        Settle();
    }

    // Background loads complete as the runtime steps, so a test must call this before it expects a
    // promise to be resolved. Six frames are a fixed allowance: a load that took more would show
    // as an unresolved promise.
    void Settle() {
        for (int frame = 0; frame < 6; ++frame) runtime.Step();
    }

    // Gives a resolver that knows the manifest but has loaded nothing yet, so the test decides
    // what triggers the first load.
    std::shared_ptr<ConfigResolverBase> Bound(ConfigListing listing) {
        auto resolver = MakeResolver(listing);
        resolver->Init(manifest);
        return resolver;
    }

    /// Lists a config that was not listed, with its file in the cache.
    void Publish(std::string_view key, Bytes bytes) {
        const ConfigVersionInfo file = Version(key, std::move(bytes));
        files.Write(PersistentDataPath(files) / file.Filename.c_str(), file.Data);
        manifest->UpdateHash(key, file.Hash);
    }

    // The order of these members is part of the setup: files is built from the folder's path and
    // installed into the runtime, so both must come before it. Destruction runs in reverse, so the
    // folder outlives all that use it.
    TemporaryFolder folder;
    Runtime runtime;
    FileSystem& files = runtime.Install<FileSystem>(folder.path / "shipped", folder.path / "data");
    Log::Capture log;
    std::shared_ptr<ConfigManifest> manifest = std::make_shared<ConfigManifest>();
};

TEST_F(Resolvers, AResolverIsKeyedByItsRecordUnlessItIsGivenAName) {
    struct Case {
        ConfigListing listing;
        std::string_view name, key;
        const std::type_info& type;
    };
    // An empty name means that the key is derived: the record name as it is for Protobuf, with
    // "FB" in front for the two FlatBuffers kinds. A given name is used unchanged, which lets one
    // record type serve several keys. The expected type shows the kind as well: unpacked configs
    // have the type ending in T.
    for (const Case& c : std::initializer_list<Case>{
             {{"BoosterConfig", ConfigKind::Protobuf}, "", "BoosterConfig", typeid(PBConfig::BoosterConfig)},
             {{"LevelConfig", ConfigKind::InPlace}, "", "FBLevelConfig", typeid(LevelConfig)},
             {{"VIPProductsMetaConfg", ConfigKind::InPlace},
              "",
              "FBVIPProductsMetaConfg",
              typeid(FBConfig::VIPProductsMetaConfg)},
             {{"BundleIndexConfig", ConfigKind::Unpacked},
              "",
              "FBBundleIndexConfig",
              typeid(FBConfig::BundleIndexConfigT)},
             {{"BundleIndexConfig", ConfigKind::InPlace},
              LocalBundleIndexKey,
              LocalBundleIndexKey,
              typeid(FBConfig::BundleIndexConfig)},
             {TextConfigListing, "FBTextConfigFR", "FBTextConfigFR", typeid(FBConfig::TextConfig)},
         }) {
        const auto resolver = MakeResolver(c.listing, c.name);
        EXPECT_EQ(resolver->GetName(), c.key);
        EXPECT_EQ(resolver->GetConfigType(), c.type) << c.key;
    }
}

// The first three are listed in the fixture's manifest, one of each kind. Quests and Boosters are
// not, so they start out as configs found nowhere.
const ConfigListing Levels{"LevelConfig", ConfigKind::InPlace}, Lives{"LivesConfig", ConfigKind::Protobuf},
    Entities{"POIEntityConfig", ConfigKind::Unpacked}, Quests{"QuestConfig", ConfigKind::InPlace},
    Boosters{"BoosterConfig", ConfigKind::Protobuf};

TEST_F(Resolvers, AFirstReadLoadsTheFileAtOnceAndKeepsItExceptForAnUnpackedConfig) {
    const auto levels = Bound(Levels), lives = Bound(Lives), entities = Bound(Entities);
    const auto first = levels->GetConfig();
    EXPECT_EQ(ConfigDictionary<LevelConfig>(first).at("paris1").GoodTurns(), 20);
    // The same pointer, so the second read did not decode the file again.
    EXPECT_EQ(levels->GetConfig(), first);
    EXPECT_EQ(ConfigDictionary<LivesConfig>(lives->GetConfig()).at("default")->MaxLives, 5);

    // An unpacked config is not loaded by reading it: GetConfig throws until a Parse has run. An
    // answer without entries is enough, as the file is then used.
    EXPECT_THAT([&] { std::ignore = entities->GetConfig(); },
                testing::ThrowsMessage<std::logic_error>("Config is null"));
    entities->Parse(ConfigsAnswer());
    EXPECT_EQ(ConfigDictionary<FBConfig::POIEntityConfigT>(entities->GetConfig()).at("eiffel")->Name, "Tower");
    // This is the whole log, so the first reads of the other two kinds reported nothing.
    EXPECT_THAT(log.errors, testing::ElementsAre("Processing config POIEntityConfigT"));
}

TEST_F(Resolvers, AConfigFoundNowhereIsEmptyForGoodInFlatBuffersButLookedForAgainInProtobuf) {
    const auto quests = Bound(Quests), boosters = Bound(Boosters);
    // The empty result is a real object, not null, and it is what the resolver keeps. The Protobuf
    // resolver returns null and keeps nothing, which is why it can pick up the file published
    // below.
    const auto none = quests->GetConfig();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->byUid.empty());
    EXPECT_FALSE(boosters->GetConfig());

    Publish("FBQuestConfig", Encode("QuestConfig", "first: {}"));
    Publish("BoosterConfig", Encode("BoosterConfig", "hammer: {}"));
    // Still the same empty records, although the manifest now lists a file for them.
    EXPECT_EQ(quests->GetConfig(), none);
    ASSERT_TRUE(boosters->GetConfig());
    EXPECT_TRUE(boosters->GetConfig()->byUid.contains("hammer"));
}

// A game that runs on a config must not lose it to a reload whose files turn out damaged.
TEST_F(Resolvers, AReloadThatFindsNothingKeepsTheRecordsItHad) {
    for (const auto& [listing, yaml] :
         {std::pair{Levels, "paris1: {GoodTurns: 20}"}, {Lives, "default: {MaxLives: 5}"}}) {
        SCOPED_TRACE(listing.Key());
        const auto resolver = Bound(listing);
        const SharedRecords loaded = resolver->GetConfig();
        ASSERT_TRUE(loaded);
        // Encoding the same YAML again gives the same hash and so the file name that the fixture
        // used; the two paths below depend on that.
        const ConfigVersionInfo shipped = Version(listing.Key(), Encode(listing.recordName, yaml));
        // The first load copied the shipped file to the cache in the background: let it land, then lose it.
        System<Workers>().Flush();
        files.Remove(PersistentDataPath(files) / shipped.Filename.c_str());
        // With the cached copy gone, the reload must turn to the shipped file, which now holds
        // bytes that do not decode.
        files.Write(BundleDataPath(files) / shipped.Filename.c_str(), AsBytes("not a config"));
        resolver->Parse(ConfigsAnswer());
        EXPECT_EQ(resolver->GetConfig(), loaded);
        EXPECT_EQ(loaded->byUid.size(), 1u);
    }
    // One error for each of the two listings: the damage is reported even though the old records
    // go on being served.
    EXPECT_EQ(log.errors.size(), 2u) << testing::PrintToString(log.errors);
}

TEST_F(Resolvers, ALoadIsServedOnlyOnceItCompletesAndEarlierRecordsStayReadable) {
    const auto turns = [](const SharedRecords& records) {
        return ConfigDictionary<LevelConfig>(records).at("paris1").GoodTurns();
    };
    const auto levels = MakeResolver(Levels);
    const Promise<> start = levels->InitAsync(manifest);
    // Asked before the started load has completed, the resolver reads the file at once. The load
    // later puts its own records in place of these, so loaded differs from early although both
    // hold 20.
    const SharedRecords early = levels->GetConfig();
    EXPECT_EQ(turns(early), 20);
    Settle();
    ASSERT_TRUE(start.IsResolved());
    const SharedRecords loaded = levels->GetConfig();
    EXPECT_NE(loaded, early);
    EXPECT_EQ(turns(loaded), 20);

    const Bytes newer = Encode("LevelConfig", "paris1: {GoodTurns: 30}");
    const Promise<> refresh = levels->ParseAsync({{"FBLevelConfig", Version("FBLevelConfig", newer)}});
    // The answer holds 30, but the old records are served until the load completes.
    EXPECT_EQ(levels->GetConfig(), loaded);
    Settle();
    ASSERT_TRUE(refresh.IsResolved());
    EXPECT_EQ(turns(levels->GetConfig()), 30);
    // The new records replace the pointer and leave the old object alone, so whoever still holds
    // it goes on reading 20.
    EXPECT_EQ(turns(loaded), 20);

    const SharedRecords refreshed = levels->GetConfig();
    // This answer has no entry for levels. They are loaded again all the same, hence the new
    // pointer, and the value is the refreshed 30, not the shipped 20.
    const Promise<> reread = levels->ParseAsync({{"LivesConfig", Version("LivesConfig", Encode("LivesConfig", ""))}});
    Settle();
    ASSERT_TRUE(reread.IsResolved());
    EXPECT_NE(levels->GetConfig(), refreshed);
    EXPECT_EQ(turns(levels->GetConfig()), 30);
}

TEST_F(Resolvers, AnAnswerThatHoldsAUidTwiceIsRefusedAndTheFileIsServed) {
    const auto levels = Bound(Levels);
    // Built from the object form, which writes both records without complaint; the duplicate is
    // noticed when the answer is decoded.
    const Bytes twice = FBConfig::LevelConfigDictT{{{.Uid = "a"}, {.Uid = "a"}}}.SerializeToBinary();
    levels->Parse({{"FBLevelConfig", Version("FBLevelConfig", twice)}});
    EXPECT_THAT(ConfigDictionary<LevelConfig>(levels->GetConfig()).Keys(), testing::ElementsAre("paris1"));
    EXPECT_THAT(log.errors,
                testing::ElementsAre("[Config] Error when deserializing FBConfig.LevelConfigDict An item with the "
                                     "same key has already been added. Key: a"));
    // The refused answer must not leave its hash in the manifest, or the manifest would name
    // content that was turned down.
    EXPECT_EQ(manifest->GetHash("FBLevelConfig"), ContentHash(Encode("LevelConfig", "paris1: {GoodTurns: 20}")));
}

TEST_F(Resolvers, ALoadBeforeInitFailsAndTheNextOneAfterItWorks) {
    for (const ConfigListing& listing : {Levels, Lives, Entities}) {
        const auto resolver = MakeResolver(listing);
        // The two forms fail differently: Parse throws at the call, while ParseAsync hands the
        // error to the promise's Catch.
        EXPECT_THROW(resolver->Parse(ConfigsAnswer()), std::logic_error);
        std::string failure;
        // The handler has run by the next statement, with no Settle between, so the failure is
        // already there when the promise is made. The fixture derives from Object so that it can
        // be passed as the handler's owner.
        std::ignore =
            resolver->ParseAsync({}).Catch(this, [&](const std::exception& error) { failure = error.what(); });
        EXPECT_THAT(failure, testing::StartsWith("Call Init on the resolver of ")) << listing.recordName;
        resolver->Init(manifest);
        // The failed attempts leave nothing behind that stops this one: the same resolver now
        // loads its single shipped record.
        resolver->Parse(ConfigsAnswer());
        EXPECT_EQ(resolver->GetConfig()->byUid.size(), 1) << listing.recordName;
    }
}

}  // namespace
}  // namespace QFN::ResolverTests
