/*
 * Starts the whole game through its fixture and checks the content it ends up with. One test puts
 * a new bundle into a temporary content folder, announces it by config, downloads it and restarts;
 * the other reads what the generic provider holds after the start. Options have to be set before
 * Start, and services are resolved after it.
 */
#include <gmock/gmock.h>

#include "account/profile/DefaultAvatars.h"
#include "assets/IAssetsManager.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/LocationBundleManager.h"
#include "assets/resources/GenericResourceProvider.h"
#include "currency/Currencies.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/assets/bundle/BundleList.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Template.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using RunningGame = GameFixture;

TEST_F(RunningGame, DownloadsACityFromTheBuiltInServer) {
    const TemporaryFolder content;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::BuiltContentDir())) {
        const Path name = entry.path().filename();
        // The built content is linked, not copied. The served folder is left out because writing
        // through a link to it would change the built content itself.
        if (name != BundleList::ServedFolder) create_symlink(entry.path(), content.path / name);
    }
    options.engine.contentDir = content.path;
    Start();

    BundleWriter writer("downloadable/atlantis/map");
    writer.Add(AssetKind::Binary, "Trident", ToBytes("three points"));
    // This one item gives the path of the served file as well as the name and hash in the config,
    // so the two agree.
    const BundleList::Item item{"downloadable/atlantis/map", writer.Hash()};
    System<FileSystem>().Write(content.path / item.Path(), writer.Write());
    // Doubled braces come out of fmt as single ones, so `{{{0}:` becomes an opening brace followed
    // by the bundle's name.
    const auto index = TestConfig::Of(fmt::format(R"(
BundleIndexConfig: {{trident: {{Bundlename: {0}, BundleType: remote}}}}
BundleInfoConfig: {{{0}: {{Version: 1, Hash: "{1}", BundleType: remote}}}})",
                                                  item.name, item.hash.ToString()));
    Resolve<IBundleInfoProvider>().MergeConfigs(index->Get<FBConfig::BundleIndexConfigT>(),
                                                index->Get<FBConfig::BundleInfoConfigT>());

    auto& cities = Resolve<LocationBundleManager>();
    EXPECT_FALSE(cities.AreLocationBundlesLoaded("atlantis"));
    cities.TryLoadSingleLocationBundles("atlantis");
    // This tells only that the attempt is over; whether it succeeded is checked next.
    Await("the download", [&] { return !cities.IsAnyBeingLoaded(); });
    EXPECT_TRUE(cities.AreLocationBundlesLoaded("atlantis"));
    EXPECT_TRUE(FindAsset<Bytes>("Trident"));
    Restart();
    // What was merged and loaded does not outlive a restart.
    EXPECT_FALSE(FindAsset<Bytes>("Trident"));
    Quit();
}

TEST_F(RunningGame, PreloadsTheGenericResources) {
    Start();
    const auto& generic = Resolve<GenericResourceProvider>();
    EXPECT_EQ(generic.GetAllPreloaded<AudioMixer>().size(), 6);
    EXPECT_TRUE(generic.GetPreloaded<Template>("ImageLoadingActivity_P"));
    EXPECT_EQ(generic.GetGrayedOutMaterial().GetFloat("_Grey"), 1);
    EXPECT_TRUE(generic.GetCurrencyAtlas().GetSprite("coin"));
    // The prizes sent by post are shown by their icons too, as a gift's or a table's reward.
    for (const std::string_view prize : InventoryItems::OrderOfPhysicalRewards)
        EXPECT_TRUE(generic.GetCurrencyAtlas().HasSprite(fmt::format("icon_{}", prize))) << prize;
    for (const auto avatar : DefaultAvatars::Names) EXPECT_TRUE(generic.GetDefaultAvatar(avatar));
    // The small flag is found through the generic provider alone, so the first argument may be
    // null here.
    EXPECT_TRUE(FlagsLoader(nullptr, generic).GetSmallCountryFlag("NO"));
}

}  // namespace
}  // namespace QFN
