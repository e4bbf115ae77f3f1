/*
 * Checks how a store of per-city config entries loads, replaces and reports them, and how config
 * objects and single values are edited and turned into text. The loading tests differ in their
 * asset source: held assets leave loads pending so that progress can be watched, while Assets
 * answers from the requested name, so a uid tells which folder an entry came from. Captured logs
 * are read at the end, because refused edits and failed parses show up there rather than as
 * exceptions.
 */
#include "assets/bundles/LocalConfig.h"

#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "core/context/ScopedContext.h"
#include "support/HeldAssets.h"
#include "support/HeldBundles.h"

#include "config/local/ConfigViewUtil.h"
#include "config/local/LocalConfigObjects.h"
#include "engine/runtime/Runtime.h"

namespace QFN::LocalConfigs {
namespace {

using testing::ElementsAre;

template <class T = LevelConfigEntry>
T Entry(std::string uid) {
    T entry;
    entry.Uid = std::move(uid);
    return entry;
}

/// Each folder but Oslo's has a level of its own name, and a level "shared".
struct Assets : IAssetSource {
    // The part before the slash becomes a uid: "paris/LevelConfig" gives the entries "paris" and
    // "shared". The null for a name that starts with "oslo" is what makes that city's reload fail.
    std::shared_ptr<const void> Load(const std::type_info&, std::string_view name) override {
        if (name.starts_with("oslo")) return nullptr;
        const auto object = std::make_shared<LevelConfigObject>();
        object->EntriesList = {Entry(std::string(Split(name, '/').front())), Entry("shared")};
        return object;
    }
};

TEST(LocalConfig, ACitysProgressIsTheMeanOfItsLoadsLatestReports) {
    Runtime runtime;
    Log::Capture log;
    HeldAssets assets;
    HeldBundles bundles;
    CachedBundleInfoProvider index({}, {});
    ScopedContext context;
    context.AddServiceToRegister<IAssetsManager>(&assets);
    context.AddServiceToRegister<IBundleManager>(&bundles);
    context.AddServiceToRegister<IBundleInfoProvider>(&index);
    // The type is listed twice so that one city starts two loads, which gives the mean two reports
    // to work on.
    LocalConfig store({}, {"LevelConfig", "LevelConfig"});
    context.AddServiceToRegister<LocalConfig>(&store);
    context.RegisterContext(nullptr);

    store.Reload("paris");
    ASSERT_THAT(assets.names, ElementsAre("paris/LevelConfig", "paris/LevelConfig"));
    EXPECT_EQ(store.Progress(), 0);
    assets.ExpectTheMeanOfTheLatestReports([&] { return store.Progress(); });
    EXPECT_TRUE(store.IsLoading());
}

// Only the names that it would load make the store wait for their bundles: here none, so it asks no bundle at all.
TEST(LocalConfig, ANameOfNoEntryTypeNeedsNoBundle) {
    Runtime runtime;
    const LocalConfig store({}, {"Unknown"});
    EXPECT_TRUE(store.AreBundlesLoaded("paris"));
}

TEST(LocalConfig, ACitysEntriesMakeWayForTheNextAndComeBackAfterAFailure) {
    Runtime runtime;
    runtime.Install<IAssetSource, Assets>();
    Log::Capture log;
    LocalConfig store({"LevelConfig", "Unknown"}, {"LevelConfig"});
    const auto uids = [&] {
        std::string all;
        const auto entries = store.Get<LevelConfigEntry>().value();
        for (const auto& [uid, entry] : entries) all += uid + " ";
        return all;
    };
    EXPECT_TRUE(store.LoadGeneric().IsResolved());
    EXPECT_EQ(log.Count("Type not found for Unknown"), 1);
    store.Reload("paris");
    store.Reload("rome");
    // Paris has made way for rome, while the generic entries stay. Both remaining folders hold
    // "shared", yet it shows once because entries are keyed by uid.
    EXPECT_EQ(uids(), "generic shared rome ");
    EXPECT_EQ(store.Progress(), 1);

    store.Reload("oslo");
    EXPECT_TRUE(store.HasFailed() && !store.IsLoading());
    // The reload dropped rome's entries although oslo had none to put in their place: a failure
    // does not fall back to the previous city.
    EXPECT_FALSE(store.GetFromDict<LevelConfigEntry>("rome"));
    store.Reload("rome");
    EXPECT_TRUE(!store.HasFailed() && store.GetFromDict<LevelConfigEntry>("rome"));
}

TEST(LocalConfig, AConfigObjectRefusesBadEdits) {
    Log::Capture log;
    LevelConfigObject object;
    // The second "a" and the blank uid are refused, which leaves "a", "b".
    for (const char* uid : {"a", "b", "a", " "}) object.AddEntry(Entry(uid));
    object.ReplaceEntry(Entry("a"));
    object.ReplaceEntry(Entry("c"));
    object.RemoveEntry(Entry<POIEntityConfigEntry>("a"));
    // Replacing "a" takes it from the front and puts the new entry at the end, hence "ba". The
    // removal names "a" too, but with an entry of another type, so "a" stays.
    EXPECT_EQ(object.EntriesList.at(0).Uid + object.EntriesList.at(1).Uid, "ba");
    EXPECT_THAT(log.errors, ElementsAre(testing::StartsWith("Entry with key a already exists   at "),
                                        "Key should not be null, empty or white space", "Key c not found on replace",
                                        "Added entry is not LevelConfigEntry but POIEntityConfigEntry"));
}

TEST(LocalConfig, ValuesBecomeTextAndBack) {
    using namespace ConfigViewUtil;
    Log::Capture log;
    // The calls below share this flag, so those that expect no error must come before the first
    // that sets it.
    bool error = false;
    EXPECT_EQ(ToViewString(0.1f) + ToViewString(42) + ToViewString(std::optional<int>()), "0.142null");
    EXPECT_EQ(FromViewString<Vec2>(ToViewString(Vec2(1, 2)), error), Vec2(1, 2));
    EXPECT_EQ(FromViewString<float>("1e3", error), 1000);
    // "null" is accepted for an int and reads as 0. The call stands left of the ||, so it has run
    // by the time the flag is read.
    EXPECT_FALSE(FromViewString<int>("null", error) || error);
    EXPECT_TRUE(!FromViewString<int>("3.5", error) && error);
    EXPECT_TRUE(FromViewString<std::string>("[1]", error) == "[1]" && error);
    EXPECT_EQ(log.Count("Failed to parse 3.5 to int"), 1);
    EXPECT_THAT(log.errors, testing::Contains(testing::AllOf(testing::StartsWith("Exception on serialization: "),
                                                             testing::HasSubstr("   at "))))
        << "with the stack that met it";
}

}  // namespace
}  // namespace QFN::LocalConfigs
