/*
 * Runs the config loaders on real files in a temporary folder, with small configs encoded on the
 * spot. The fixture ships two configs and a manifest; Start then builds a new registry and loader
 * as a restarted game would, and Answer hands over a server's answer and steps the runtime until
 * it is applied. The cache folder outlives Start, so a second Start shows what was really saved.
 * The tests compare the served numbers, the hashes, the files and the logged errors.
 */
#include "base/Log.h"
#include "config/Config.h"
#include "config/ConfigUtils.h"
#include "config/ConfigsLoader.h"
#include "config/legacy/LegacyConfig.h"
#include "config/loading/ConfigDecoders.h"
#include "config/loading/ConfigResolvers.h"
#include "config/serializers/ProtobufSerializer.h"
#include "config_records/BundleRecords.h"
#include "config_records/EconomyRecords.h"
#include "config_tables/AllTables.h"
#include "content/Yaml.h"
#include "core/events/GameMessenger.h"
#include "engine/Engine.h"
#include "engine/runtime/Tasks.h"
#include "support/ConfigFiles.h"
#include "support/FileDamage.h"

namespace QFN {
namespace {

// The count sits in the record named default, which is the one that Served reads.
Bytes Lives(int count) {
    return ConfigTests::Encode("LivesConfig", fmt::format("{{other: {{}}, default: {{MaxLives: {}}}}}", count));
}
Bytes Levels(int turns) { return ConfigTests::Encode("LevelConfig", fmt::format("paris1: {{GoodTurns: {}}}", turns)); }

// Called without a hash, it yields an entry whose hash is the ContentHash of the bytes, and later
// tests compare against that.
ConfigsAnswer::value_type Entry(std::string key, Bytes bytes, std::string hash = "") {
    return {key, ConfigTests::Version(key, std::move(bytes), std::move(hash))};
}

class Loader : public testing::Test, public Object {
protected:
    Loader() {
        // The order matters: Metadata[0] is FBLevelConfig and Metadata[1], the last, is
        // LivesConfig, and later tests pick them by position.
        for (const auto& [key, file] : {Entry("FBLevelConfig", Levels(20)), Entry("LivesConfig", Lives(5))}) {
            files.Write(ConfigUtils::BundleDataPath(files) / file.Filename.c_str(), file.Data);
            shipped.Metadata.push_back({key, file.Hash});
        }
        Ship();
    }

    // Writes only the manifest. A test can change shipped and call this again to imitate a newer
    // build with the same config files.
    void Ship() {
        files.Write(ConfigUtils::BundleDataPath(files) / ConfigUtils::ManifestFileName, shipped.SerializeToBinary());
    }

    // Loads and answers are carried out over the runtime's frames, not inside the call that starts
    // them, so a test has to step before it looks at the result.
    void Settle() {
        for (int frame = 0; frame < 6; ++frame) runtime.Step();
    }

    // Replaces the registry and the loader but leaves the files alone. Init comes after the load
    // has resolved. A failed ASSERT_TRUE leaves only this function, not the test that called it.
    void Start() {
        config = std::make_unique<Config>();
        loader = std::make_unique<ConfigsLoader>(*config, GetConfigTypesToLoad());
        const Promise<> load = loader->InitAsync();
        Settle();
        ASSERT_TRUE(load.IsResolved());
        config->Init(*loader);
    }

    void Answer(ConfigsAnswer answer) {
        loader->ProcessServerConfig(std::move(answer));
        Settle();
    }

    /// The lives and the first level's moves.
    std::pair<int, int> Served() const {
        return {config->TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives,
                config->GetFromDictionary<FBConfig::LevelConfig>("paris1").GoodTurns()};
    }

    // These pairs must match the numbers used elsewhere: 5 and 20 in the constructor, 7 and 30 in
    // refresh below.
    const std::pair<int, int> asShipped{5, 20}, refreshed{7, 30};
    const ConfigsAnswer refresh{Entry("LivesConfig", Lives(7)), Entry("FBLevelConfig", Levels(30))};

    // Declared ahead of the runtime, whose file system works inside it, so that it is destroyed
    // after the runtime.
    TemporaryFolder folder;
    Runtime runtime;
    FileSystem& files = runtime.Install<FileSystem>(folder.path / "shipped", folder.path / "data");
    const Path cache = ConfigUtils::PersistentDataPath(files);
    FBConfig::ConfigsManifestT shipped{.Version = "1.0.9", .VersionCode = 1611};
    Log::Capture log;
    std::unique_ptr<Config> config;
    std::unique_ptr<ConfigsLoader> loader;
};

TEST_F(Loader, EveryConfigOfTheBuiltContentLoadsRefreshesAndIsAnnounced) {
    // Swaps the two small configs of the fixture for the complete built content.
    files.Remove(ConfigUtils::BundleDataPath(files));
    std::filesystem::copy(Engine::BuiltContentDir() / ConfigUtils::FolderName, ConfigUtils::BundleDataPath(files));
    Start();
    EXPECT_TRUE(config->Loaded());
    // This count and the one of asked below are fixed numbers, so adding or removing a config
    // means updating them.
    EXPECT_EQ(config->GetAllConfigDicts().size(), 121);
    EXPECT_FALSE(config->Get<FBConfig::BundleIndexConfigT>(ConfigUtils::LocalBundleIndexKey).empty());

    const ConfigHashes asked = loader->GetExistingMetaConfigs();
    ASSERT_EQ(asked.size(), 118);
    ConfigsAnswer answer;
    for (const ConfigListing& listing : ConfigListing::AppList()) {
        EXPECT_NE(asked.at(listing.Key()), "");
        // The hash v2 is given by hand and is not that of the content, so finding it after the
        // restart shows that the loader keeps the hash the server sent.
        answer[listing.Key()] = Entry(listing.Key(), ConfigTests::Encode(listing.recordName, "fresh: {}"), "v2").second;
    }
    Answer(answer);
    bool announced = false;
    IConfig::OnConfigUpdated.Add(this, [&](IConfig&, const UpdatedConfigs& updated) {
        announced = updated.Overlaps<PBConfig::LivesConfig>() && updated.Overlaps<FBConfig::POIEntityConfigT>();
    });
    config->TriggerOnConfigUpdated();
    EXPECT_TRUE(announced);

    // The records named fresh came only with the answer, so after this restart they can be found
    // only if the cache was written and read.
    Start();
    for (const ConfigListing& listing : ConfigListing::AppList()) {
        EXPECT_EQ(config->GetHash(listing.Key()), "v2");
        EXPECT_TRUE(config->Get(RecordClass(listing))->byUid.contains("fresh")) << listing.Key();
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(Loader, AnAnswerIsServedKeptAndAnnouncedOnceWhileOldRecordsStayReadable) {
    Start();
    EXPECT_EQ(Served(), asShipped);
    EXPECT_EQ(files.List(cache).size(), 2);
    // This record is taken before the answer arrives. It must still read 20 once the registry
    // serves 30 in its place.
    const FBConfig::LevelConfig old = config->GetFromDictionary<FBConfig::LevelConfig>("paris1");
    std::vector<UpdatedConfigs> heard;
    int completions = 0;
    IConfig::OnConfigUpdated.Add(this, [&](IConfig&, const UpdatedConfigs& updated) { heard.push_back(updated); });
    Config::OnLoadingCompleted.Add(this, [&] { ++completions; });

    GameMessenger messenger;
    auto subscription = messenger.Subscribe<ConfigMessage>(loader.get());
    messenger.TriggerMessage(ConfigMessage(std::make_shared<LoadConfigsFromServer>(refresh)));
    // The message has been received but no frame has run, so there is nothing to announce yet.
    config->TriggerOnConfigUpdated();
    EXPECT_TRUE(heard.empty());
    Settle();
    config->TriggerOnConfigUpdated();
    // The first call has used up the update, so this second one must stay silent.
    config->TriggerOnConfigUpdated();

    ASSERT_EQ(heard.size(), 1);
    // The answer held only lives and levels, yet the update also counts as one of TextConfig.
    EXPECT_TRUE(heard[0].Overlaps<FBConfig::LevelConfig>() && heard[0].Overlaps<FBConfig::TextConfig>());
    EXPECT_FALSE((heard[0].Overlaps<FBConfig::QuestConfig, PBConfig::ResourcesConfig>()));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Served(), refreshed);
    EXPECT_EQ(old.GoodTurns(), 20);
    Start();
    EXPECT_EQ(Served(), refreshed);
    EXPECT_EQ(config->GetHash<FBConfig::LevelConfig>(), ConfigUtils::ContentHash(Levels(30)));
}

TEST_F(Loader, ASecondAnswerWaitsForTheFirst) {
    Start();
    // No frames run between this answer and the empty one below. The second must neither replace
    // the first nor overtake it.
    loader->ProcessServerConfig({Entry("FBTextConfigEN", ConfigTests::Encode("TextConfig", "HI: {Text: Hello}"))});
    Answer({});
    EXPECT_EQ(config->Get<FBConfig::TextConfig>("FBTextConfigEN").Find("HI").Text(), "Hello");
}

TEST_F(Loader, AFailedLoadOrAnswerHoldsBackNoLaterAnswer) {
    // Rejects its parsing for as long as fails is set. The first load and the later answers both
    // go through ParseAsync, so one switch breaks both.
    struct Flaky : FlatBufferConfigResolver {
        using FlatBufferConfigResolver::FlatBufferConfigResolver;
        Promise<> ParseAsync(const ConfigsAnswer& configs) override {
            return fails ? Promise<>::Rejected("the disk is gone") : FlatBufferConfigResolver::ParseAsync(configs);
        }
        bool fails = true;
    };
    const auto levels = std::make_shared<Flaky>("LevelConfig");
    config = std::make_unique<Config>();
    loader = std::make_unique<ConfigsLoader>(
        *config, ConfigResolvers{levels, MakeResolver(*ConfigListing::Find("LivesConfig"))});
    const Promise<> load = loader->InitAsync();
    Settle();
    EXPECT_EQ(load.Error(), "the disk is gone");
    EXPECT_FALSE(loader->Loaded());

    // The resolver still fails, so the answer is dropped with one logged error and the loader
    // stays unloaded.
    Answer(refresh);
    EXPECT_FALSE(loader->Loaded());
    EXPECT_EQ(log.Count("The server's configs were not applied: the disk is gone"), 1);

    levels->fails = false;
    Answer(refresh);
    EXPECT_TRUE(loader->Loaded());
    // Start is not used in this test, so the registry has to be filled by hand, and only now that
    // the loader has loaded.
    config->Init(*loader);
    EXPECT_EQ(Served(), refreshed);
}

TEST_F(Loader, TheRegistryKeepsTheLaterOfTwoResolversOfAKeyAndListsOnlyConfigsWithRecords) {
    const ConfigListing lives = *ConfigListing::Find("LivesConfig");
    const auto first = MakeResolver(lives), second = MakeResolver(lives);
    const auto missing = MakeResolver(*ConfigListing::Find("ResourcesConfig"));
    // Both resolvers serve the same key, with 1 and 2 lives. The registry must hold one dict for
    // the two of them, the one from the resolver listed later.
    first->Serve(DecodeConfig(lives, Lives(1)));
    second->Serve(DecodeConfig(lives, Lives(2)));
    // An empty manifest leaves this resolver without records, so the registry logs the config and
    // leaves it out.
    missing->Init(std::make_shared<ConfigManifest>());
    Config registry;
    const ConfigsLoader owner(registry, {first, second, missing});
    registry.Init(owner);

    EXPECT_EQ(registry.TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 2);
    EXPECT_EQ(registry.GetAllConfigDicts().size(), 1);
    EXPECT_EQ(log.Count("Config dict is null for ResourcesConfig"), 1);
}

TEST_F(Loader, ADamagedCacheFallsBackToWhatShippedAndAsksAgain) {
    // The third way keeps a tag byte, a length byte and as many bytes as that length says. What is
    // left of a protobuf file is still a well-formed message, only shorter, so a parser alone
    // would not notice the loss.
    const std::function<void(Bytes&)> damages[] = {
        [](Bytes& bytes) { bytes.clear(); },
        [](Bytes& bytes) { bytes.resize(bytes.size() / 2); },
        [](Bytes& bytes) { bytes.resize(2 + bytes[1]); },  // After a protobuf file's first record.
        [](Bytes& bytes) { std::ranges::fill(std::span(bytes).first(4), 0xFF); },
    };
    for (const auto& damage : damages) {
        // The first round spares the manifest, so it still names files that no longer hold what
        // they should. The second damages the manifest too.
        for (const bool hitsManifest : {false, true}) {
            // Each round needs a whole cache to damage, so the old one is removed and filled again
            // from the shipped files and the answer.
            files.Remove(cache);
            Start();
            Answer(refresh);
            for (const Path& file : files.List(cache)) {
                Bytes bytes = files.Read(file);
                damage(bytes);
                if (hitsManifest || file.filename() != ConfigUtils::ManifestFileName) files.Write(file, bytes);
            }
            Start();
            EXPECT_EQ(Served(), asShipped);
            // The loader must ask with the hash of the shipped file. Asking with that of the lost
            // one would tell the server that the game already has the refresh.
            EXPECT_EQ(loader->GetExistingMetaConfigs().at("LivesConfig"), ConfigUtils::ContentHash(Lives(5)));
            EXPECT_EQ(files.Read(cache / ConfigUtils::FileName("LivesConfig", ConfigUtils::ContentHash(Lives(5)))),
                      Lives(5));
        }
    }
}

TEST_F(Loader, AGameWhoseShippedConfigsAreDamagedRefusesToStartNamingTheFile) {
    EXPECT_NO_THROW(ConfigManifest::CheckShipped(files));
    const Path pristine = folder.path / "pristine";
    std::filesystem::copy(ConfigUtils::BundleDataPath(files), pristine);
    for (const std::string& name :
         {std::string(ConfigUtils::ManifestFileName), ConfigUtils::FileName("FBLevelConfig", shipped.Metadata[0].Hash),
          ConfigUtils::FileName("LivesConfig", shipped.Metadata[1].Hash)}) {
        for (const FileDamage damage : AllFileDamage) {
            SCOPED_TRACE(fmt::format("{} {}", name, NameOf(damage)));
            // The folder is restored from the copy before each damage, so that only the named file
            // is broken when the error is checked.
            files.Remove(ConfigUtils::BundleDataPath(files));
            std::filesystem::copy(pristine, ConfigUtils::BundleDataPath(files));
            Inflict(damage, ConfigUtils::BundleDataPath(files) / name);
            EXPECT_THAT([&] { ConfigManifest::CheckShipped(files); },
                        testing::ThrowsMessage<FileError>(
                            testing::HasSubstr((ConfigUtils::BundleDataPath(files) / name).string())));
        }
    }
    log.errors.clear();
}

TEST_F(Loader, AnUnusableAnswerChangesNothing) {
    // This dict decodes well enough but holds the key a twice.
    const Bytes twice = FBConfig::LevelConfigDictT{{{"a"}, {"a"}}}.SerializeToBinary();
    // The first three answers carry bytes that cannot be used: garbage, nothing and a repeated
    // key. The other three carry good levels under a name or hash that must not be taken. One of
    // them has the file name of the cached LivesConfig, which the levels would overwrite.
    const RPC::Core::ConfigVersionInfo answers[] = {
        {"FBLevelConfig-v2.bin", "v2", "", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"FBLevelConfig-v2.bin", "v2", "", {}},
        {"FBLevelConfig-v2.bin", "v2", "", twice},
        {"FBConfigManifest.bin", "v2", "", Levels(30)},
        {ConfigUtils::FileName("LivesConfig", ConfigUtils::ContentHash(Lives(5))), "v2", "", Levels(30)},
        {"FBLevelConfig-/../../x.bin", "/../../x", "", Levels(30)},
    };
    Start();
    for (const RPC::Core::ConfigVersionInfo& answer : answers) {
        log.errors.clear();
        Answer({{"FBLevelConfig", answer}});
        EXPECT_EQ(log.errors.size(), 1) << answer.Filename;
        EXPECT_EQ(Served(), asShipped);
        EXPECT_EQ(config->GetHash<FBConfig::LevelConfig>(), ConfigUtils::ContentHash(Levels(20)));
        // The whole persistent folder is counted, subfolders included, so a file written anywhere
        // in it would show.
        EXPECT_EQ(files.List(files.PersistentFolder(), true).size(), 3);
    }
    // Folders in the file name are dropped and only its last part is used, so this answer is
    // accepted and lands in the cache.
    Answer({{"FBLevelConfig", {"../../FBLevelConfig-v2.bin", "v2", "", Levels(30)}}});
    EXPECT_EQ(files.Read(cache / "FBLevelConfig-v2.bin"), Levels(30));
}

TEST_F(Loader, AFailedWriteKeepsTheOldConfigAndTheOldManifest) {
    Start();
    Answer(refresh);
    files.beforeOperation = [](FileSystem::Operation operation, const Path&) {
        if (operation == FileSystem::Operation::Write) throw FileError("the disk is full");
    };
    // The new lives cannot be saved, so they are not served either: the game stays at 7, not 9,
    // and memory agrees with the disk.
    Answer({Entry("LivesConfig", Lives(9))});
    EXPECT_EQ(log.Count("Failed to save"), 2);
    EXPECT_EQ(Served(), refreshed);
    // The hook still makes writes fail during this restart, and the cached configs must load all
    // the same.
    Start();
    EXPECT_EQ(Served(), refreshed);
}

TEST_F(Loader, AnInterruptedRequestMakesTheNextStartWaitForAnyAnswer) {
    // The call is static and comes before Start, because the loader that has to obey the flag is
    // built there.
    ConfigsLoader::SetWaitForRPCCallFlag(true);
    Start();
    EXPECT_FALSE(config->Loaded());
    // Even an empty answer ends the wait.
    Answer({});
    EXPECT_TRUE(config->Loaded());
    EXPECT_FALSE(files.Exists(cache / ConfigUtils::ManifestFileName));
}

TEST_F(Loader, TheCachedManifestHoldsUntilANewerBuildShips) {
    // A row holds the shipped version, its code, the type of LivesConfig and the lives expected.
    // Versions compare number by number, so 1.0.10 is newer than 1.0.9, though as text it would
    // sort before it. The code decides only between equal versions: 1612 beats 1611, but 9999 does
    // not help 1.0. A Fixed config comes from the shipped files even when the build is the same.
    const std::tuple<const char*, int, ConfigTypes, int> cases[] = {
        {"1.0.9", 1611, ConfigTypes::Normal, 7}, {"1.0.9", 1610, ConfigTypes::Normal, 7},
        {"1.0", 9999, ConfigTypes::Normal, 7},   {"1.0.10", 1, ConfigTypes::Normal, 5},
        {"1.0.9", 1612, ConfigTypes::Normal, 5}, {"1.0.9", 1611, ConfigTypes::Fixed, 5},
    };
    Start();
    // The answer is applied once, so the rows share one cache. Those that expect the cached 7
    // stand before those that expect the shipped 5.
    Answer(refresh);
    for (const auto& [version, code, type, lives] : cases) {
        shipped.Version = version;
        shipped.VersionCode = code;
        shipped.Metadata.back().ConfigType = ToUnderlying(type);
        Ship();
        Start();
        EXPECT_EQ(Served().first, lives) << version << " " << code;
    }
}

TEST_F(Loader, AConfigWithNoFileIsDroppedFromTheManifestAndReadsAsEmpty) {
    // The files go but the manifest still lists them. The check below must then name all the
    // missing configs, not just the first.
    for (const auto& entry : shipped.Metadata)
        files.Remove(ConfigUtils::BundleDataPath(files) / ConfigUtils::FileName(entry.Uid, entry.Hash));
    EXPECT_THAT(
        [&] { ConfigManifest().ValidateAllConfigsPresent(shipped, ConfigUtils::BundleDataPath(files)); },
        testing::ThrowsMessage<std::runtime_error>("Some configs are missing from bundle: FBLevelConfig, LivesConfig"));
    Start();
    EXPECT_EQ(loader->GetExistingMetaConfigs().at("LivesConfig"), "");
    // The two kinds of config differ when the records are missing: here a lookup gives a record
    // that tests as false, while the same lookup in LivesConfig throws.
    EXPECT_FALSE(config->GetFromDictionary<FBConfig::LevelConfig>("paris1"));
    EXPECT_TRUE(config->Get<PBConfig::LivesConfig>().empty());
    EXPECT_FALSE(config->TryGetDefaultFromDictionary<PBConfig::LivesConfig>());
    EXPECT_THAT([&] { std::ignore = config->GetFromDictionary<PBConfig::LivesConfig>("x"); },
                testing::ThrowsMessage<std::runtime_error>("LivesConfig is null while trying to get x from it"));
}

Data JsonEntry(std::string_view key, const Bytes& bytes) {
    return Data::Map{{"filename", ConfigUtils::FileName(key, "v2")}, {"hash", "v2"}, {"data", ToBase64(bytes)}};
}

TEST_F(Loader, ToolsLoadOnFirstUseAndTakeAJsonAnswerPastABadEntry) {
    config = std::make_unique<Config>();
    loader = std::make_unique<ConfigsLoader>(*config, GetConfigTypesToLoad());
    // Unlike in Start, the registry is set up before anything is loaded, and no frames are
    // stepped.
    config->Init(*loader);
    loader->Init();
    loader->LoadVitalConfigs();
    EXPECT_EQ(Served(), asShipped);
    EXPECT_THROW(std::ignore = config->Get<FBConfig::POIEntityConfigT>(), std::logic_error);

    // A bad entry such as the 3 under FBLevelConfig is passed over and the lives after it are
    // still applied. Text tables are stricter: FR is read, the 3 under PL ends them, and RU is
    // never reached.
    loader->OnConfigLoaded(
        true, Data::Map{
                  {"FBLevelConfig", 3},
                  {"LivesConfig", JsonEntry("LivesConfig", Lives(7))},
                  {"FBTextConfigFR", JsonEntry("FBTextConfigFR", ConfigTests::Encode("TextConfig", "HI: {}"))},
                  {"FBTextConfigPL", 3},
                  {"FBTextConfigRU", JsonEntry("FBTextConfigRU", ConfigTests::Encode("TextConfig", "HI: {}"))},
              });
    EXPECT_EQ(Served(), std::pair(7, 20));
    EXPECT_TRUE(config->Get<FBConfig::TextConfig>("FBTextConfigFR").contains("HI"));
    EXPECT_FALSE(config->Get<FBConfig::TextConfig>("FBTextConfigRU").contains("HI")) << "a bad text table ends them";
    EXPECT_EQ(loader->PrepareLoadRequest(std::array<std::string, 1>{"FBTextConfigFR"}).at("FBTextConfigFR"), "v2");
}

TEST_F(Loader, TheLegacyRegistryKeepsItsOwnManifest) {
    // The legacy registry reads a manifest of another type from a file of its own. The one that
    // the fixture ships does not serve it.
    PBConfig::ConfigsManifest manifest{.Version = "1.0.9", .VersionCode = 1611};
    manifest.Metadata.emplace()["LivesConfig"] = PBConfig::ConfigMetadata{ConfigUtils::ContentHash(Lives(5))};
    ProtobufSerializer::SerializeIntoFile(manifest, ConfigUtils::BundleDataPath(files) / "ConfigManifest.bin");
    LegacyConfig legacy;
    legacy.Init();
    EXPECT_EQ(legacy.TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 5);
    EXPECT_EQ(legacy.GetExistingMetaConfigs().size(), 105);
    legacy.OnConfigLoaded(true, Data::Map{{"RequiredFilesConfig", JsonEntry("RequiredFilesConfig", {1, 2, 3})}});
    // The bytes 1, 2, 3 are AQID in Base64, so this file keeps the text as it arrived and not the
    // decoded bytes.
    EXPECT_EQ(AsText(files.Read(cache / "RequiredFilesConfig-v2.bin")), "AQID");
    legacy.ProcessServerConfig(refresh);

    // No frames are stepped before this restart, so the answer must have been saved within the
    // call itself.
    LegacyConfig next;
    next.Init();
    EXPECT_EQ(next.TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives, 7);
    EXPECT_EQ(next.GetAllConfigDicts().size(), 1);
    EXPECT_EQ(log.Count("LegacyConfig dict is null for "), 102);
}

TEST_F(Loader, TheSerializerLogsBadBytesButNotAMissingFile) {
    using Manifest = PBConfig::ConfigsManifest;
    const auto missing = ProtobufSerializer::DeserializeFileAsync<Manifest>(cache / "none");
    // The promise has its value only after the frames have run, so this must come before Value().
    Settle();
    EXPECT_FALSE(missing.Value() || ProtobufSerializer::DeserializeBase64String<Manifest>("*"));
    EXPECT_THAT(log.errors, testing::IsEmpty());
    // 0A is field 1 with a length, and the 9 promises nine bytes where none follow.
    EXPECT_FALSE(ProtobufSerializer::DeserializeBytes<Manifest>(Bytes{0x0A, 9}));
    EXPECT_EQ(log.Count("Error when deserializing PBConfig.ConfigsManifest "), 1);
}

}  // namespace
}  // namespace QFN
