/*
 * Checks when the updater passes the indexes of the config on to the bundle and atlas providers.
 * Both providers are replaced by ones that merge nothing and add a line with the sizes they were
 * given to one shared list. The order and number of those lines are the result that the test
 * compares.
 */
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/BundlesConfigUpdater.h"
#include "base/Log.h"
#include "core/context/ScopedContext.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;

struct Bundles : CachedBundleInfoProvider {
    explicit Bundles(std::vector<std::string>& heard) : CachedBundleInfoProvider({}, {}), heard(heard) {}
    void MergeConfigs(BundleIndex index, BundleInfoConfigs infos) override {
        heard.push_back(fmt::format("bundles {} {}", index.size(), infos.size()));
    }
    std::vector<std::string>& heard;
};

struct Atlases : DefaultSpriteAtlasInfoProvider {
    explicit Atlases(std::vector<std::string>& heard) : DefaultSpriteAtlasInfoProvider({}), heard(heard) {}
    void MergeConfig(const SpriteAtlasIndex& atlases) override {
        heard.push_back(fmt::format("atlases {}", atlases.size()));
    }
    std::vector<std::string>& heard;
};

TEST(BundlesConfigUpdater, MergesAtOnceAndThenOnlyWhenAnIndexIsReplaced) {
    Log::Capture log;  // The providers start without local indexes.
    std::vector<std::string> heard;
    const auto config = TestConfig::Of(R"(
BundleIndexConfig: {a: {Bundlename: x}, b: {Bundlename: x}}
BundleInfoConfig: {x: {Version: 1}}
)");
    ScopedContext context;
    context.Add<Bundles, IBundleInfoProvider>(heard);
    context.Add<Atlases, ISpriteAtlasInfoProvider>(heard);
    context.AddServiceToRegister<IConfig>(config);
    context.RegisterContext(nullptr);

    BundlesConfigUpdater updater;
    updater.Initialize(context);
    // The second call merges again but must not listen twice: the one update at the end is heard
    // once.
    updater.Initialize(context);
    EXPECT_THAT(heard, ElementsAre("bundles 2 1", "atlases 0", "bundles 2 1", "atlases 0"));

    heard.clear();
    // LivesConfig feeds neither provider, so this update must cause no merge.
    config->Add("LivesConfig: {default: {MaxLives: 3}}");
    config->TriggerOnConfigUpdated();
    EXPECT_THAT(heard, testing::IsEmpty());

    // Only the atlas index changes here, yet both providers are given their data again.
    config->Add("SpriteAtlasIndexConfig: {icons: {Sprites: [coin]}}");
    config->TriggerOnConfigUpdated();
    EXPECT_THAT(heard, ElementsAre("bundles 2 1", "atlases 1"));
}

}  // namespace
}  // namespace QFN
