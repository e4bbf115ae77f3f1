/*
 * Tests how bundles are chosen, downloaded, stored, repaired and resumed. Most cases publish
 * bundles to the local host, step the engine, and then compare the fetched text, the host's
 * request count and the files in the persistent folder; a second Start plays the next run of the
 * game, with that folder kept. Others drive a handler, the loaders or the PriorityLoader directly,
 * where the order of starts matters more than the content.
 */
#include "assets/AssetsFixture.h"
#include "assets/bundles/BundlesBackgroundDownloaderManager.h"
#include "assets/bundles/EditorLocationBundleLoadingSimulator.h"
#include "assets/bundles/LocationBundleManager.h"
#include "assets/bundles/PriorityLoader.h"
#include "core/AppDefinesConverter.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Asset.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "support/FileDamage.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Bundles = AssetsFixture;

TEST_F(Bundles, AreDownloadedOnceStoredAndReplacedWhenTheirContentChanges) {
    const BundleInfo first = Publish("downloadable/rome/map", "Forum");
    // Started before the Fetch and under the lower-case name; both share one download, as the
    // single request counted below shows.
    const auto joined = stack.AssetsManager->LoadAsync<Bytes>("forum");
    EXPECT_EQ(Fetch("Forum"), "hello");
    EXPECT_TRUE(joined.Value().Get());
    EXPECT_TRUE(FindAsset<Bytes>("Forum"));
    const Path stored = stack.BundleManager->Settings().GetPersistentDataUrl(first);
    // Stands for the leftover of a write that was broken off; the clean-up in Start has to remove
    // it and keep the real copy.
    System<FileSystem>().Write(stored.string() + ".new", AsBytes("torn"));

    Start();
    // The restart emptied the memory but not the disk, so the next Fetch succeeds without a second
    // request.
    EXPECT_FALSE(FindAsset<Bytes>("Forum"));
    EXPECT_THAT(StoredBundles(), ElementsAre(stored));
    EXPECT_EQ(Fetch("Forum"), "hello");
    EXPECT_EQ(host.requests, 1);

    // Same bundle and asset, other text: the hash differs, so the copy stored under the first hash
    // must not be used.
    const BundleInfo second = Publish("downloadable/rome/map", "Forum", "rebuilt");
    EXPECT_EQ(Fetch("Forum"), "rebuilt");
    Start();
    // The outdated copy goes at the next start, not at the moment the new one is stored.
    EXPECT_THAT(StoredBundles(), ElementsAre(stack.BundleManager->Settings().GetPersistentDataUrl(second)));
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(Bundles, ABadDownloadIsTriedThriceStoresNothingAndSucceedsLater) {
    // The first two faults show up during the transfer. A damaged body arrives at full length, so
    // it fails only when the bundle is opened from memory.
    const std::pair<Host::Fault, const char*> cases[] = {
        {Host::Fault::Missing, "[RemoteLoadHandler] Error downloading downloadable/0/map from: http"},
        {Host::Fault::CutOff, "[RemoteLoadHandler] Error downloading downloadable/1/map from: http"},
        {Host::Fault::Damaged, "Error LoadFromMemory downloadable/2/map from: http"}};
    for (int city = 0; const auto& [fault, error] : cases) {
        const std::string bundle = fmt::format("downloadable/{}/map", city), asset = fmt::format("square{}", city);
        Publish(bundle, asset);
        // One fetch makes three attempts. The first uses up three of the five faults and fails;
        // the second meets the other two and succeeds on its last attempt.
        Misbehave(fault, 5);
        EXPECT_THAT(Fetch(asset), HasSubstr(error));
        EXPECT_EQ(log.Count("!!! Retry " + bundle), 2);
        // The count is compared before `city` goes up: 0, 1 and 2 files, one for each earlier
        // city, so the failed fetch itself has stored nothing.
        EXPECT_EQ(StoredBundles().size(), city++);
        EXPECT_EQ(Fetch(asset), "hello");  // At its third attempt.
    }
}

TEST_F(Bundles, ADamagedCopyIsDroppedAndFetchedAgain) {
    Publish("downloadable/rome/map", "Forum", std::string(50, 'a'));
    Fetch("Forum");
    const Path stored = StoredBundles().at(0);
    const Bytes whole = System<FileSystem>().Read(stored);
    Bytes flipped = whole;
    // Changes one byte two places past the 12 characters of "Binary/Forum". The length stays
    // right, so a check of the size would not notice.
    flipped[AsText(whole).find("Binary/Forum") + 14] ^= 0x55;
    // An empty file, one that lacks its last 30 bytes, and one with a changed byte.
    for (const Bytes& damaged : {Bytes(), Bytes(whole.begin(), whole.end() - 30), flipped}) {
        System<FileSystem>().Write(stored, damaged);
        // Without a restart the bundle would still be in memory and the damaged file would not be
        // read.
        Start();
        EXPECT_EQ(Fetch("Forum"), std::string(50, 'a'));
        EXPECT_EQ(System<FileSystem>().Read(stored), whole);
    }
    // One failure for each of the three copies: even the empty file was tried, not passed over.
    EXPECT_EQ(log.Count("[PersistentDataLoadHandler] load bundle failed: downloadable/rome/map"), 3);
    // Nor does a pipe keep it waiting, or a link lead it elsewhere: the bundle is fetched again and stored in its
    // place, except where a folder stands, which is left alone.
    for (const FileDamage odd : OddFiles) {
        SCOPED_TRACE(NameOf(odd));
        Inflict(odd, stored);
        // Taken before the restart, to be compared afterwards with what the link's target holds,
        // if it still exists.
        const auto target = System<FileSystem>().TryRead(LinkTargetOf(stored));
        Start();
        EXPECT_EQ(Fetch("Forum"), std::string(50, 'a'));
        if (odd == FileDamage::Folder) {
            // symlink_status does not follow links, so this holds only for a real folder and not
            // for a link to one.
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(stored)));
            // The folder is left standing by the services, so the test clears the path for the
            // next kind of damage.
            std::filesystem::remove_all(stored);
        } else {
            EXPECT_EQ(System<FileSystem>().Read(stored), whole);
        }
        // What a link pointed at is never written; lying in the bundles' folder, it may be cleaned away.
        if (const auto after = System<FileSystem>().TryRead(LinkTargetOf(stored))) EXPECT_EQ(after, target);
        std::filesystem::remove_all(LinkTargetOf(stored));
    }
    log.errors.clear();
}

TEST_F(Bundles, AFailedWriteStillFinishesItsHandler) {
    const BundleInfo info = Publish("downloadable/rome/map", "Forum");
    System<FileSystem>().beforeOperation = [](auto operation, const Path& path) {
        // Only writes below the bundles' folder fail; everything else on the disk goes on as
        // usual.
        if (operation == FileSystem::Operation::Write && Contains(path.string(), "Bundles")) throw FileError("Full");
    };
    // Built and executed by hand, past the manager and its queue, so that the outcome is the
    // handler's own.
    const auto handler = std::make_shared<RemoteLoadHandler>(
        info, LoadEnvironment{stack.BundleManager->Settings(), &executor, stack.PersistentManifest});
    handler->Execute();
    // The bundle did arrive and is usable from memory; a full disk costs only the stored copy, and
    // must not leave the promise pending.
    EXPECT_TRUE(Settle(handler->GetHandle()).IsResolved());
    EXPECT_TRUE(handler->IsDone());
    EXPECT_THAT(StoredBundles(), ElementsAre());
}

TEST_F(Bundles, TheFirstLoaderThatTakesABundleBuildsItsHandlerAndADownloadedCopyComesFirst) {
    const LoadEnvironment environment{stack.BundleManager->Settings(), &executor, stack.PersistentManifest};
    const PersistentAssetsLoader persistent(environment);
    const StreamingAssetsLoader shipped(environment);
    const RemoteAssetsLoader remote(environment);
    const DefaultLoader last(environment);
    const BundleInfo local{.Bundlename = "downloadable/rome/map",
                           .Hash = Hash128::Of(AsBytes("a")),
                           .BundleType = std::string(BundleInfo::BundleTypeLocal)};
    BundleInfo published = local;
    published.BundleType = BundleInfo::BundleTypeRemote;

    // Nothing is stored yet. The remote and the default loader accept both kinds, so it is their
    // place in the order that decides which one gets a bundle.
    for (const BundleInfo& info : {local, published}) {
        EXPECT_FALSE(persistent.CanExecute(info));
        EXPECT_EQ(shipped.CanExecute(info), info.IsShipped());
        EXPECT_TRUE(remote.CanExecute(info) && last.CanExecute(info));
    }
    // The cast gives null for any other handler type, so these lines check which class was built.
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalLoadHandler>(shipped.BuildHandler(local)));
    EXPECT_TRUE(std::dynamic_pointer_cast<RemoteLoadHandler>(remote.BuildHandler(published)));
    // The default loader builds a local handler even for a bundle marked as remote.
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalLoadHandler>(last.BuildHandler(published)));

    System<FileSystem>().Write(environment.settings.GetPersistentDataUrl(local), AsBytes("stored"));
    // The file was written without the manifest's knowledge; only this new scan makes it known.
    Settle(stack.PersistentManifest->InitAllBundleFilenames());
    // Both infos have the same name and hash and differ in type alone, so the one stored file
    // serves both.
    EXPECT_TRUE(persistent.CanExecute(local) && persistent.CanExecute(published));
    EXPECT_TRUE(std::dynamic_pointer_cast<PersistentDataLoadHandler>(persistent.BuildHandler(local)));
}

TEST_F(Bundles, ANameThatLeavesTheFolderIsRefused) {
    // One name climbs directly, one is absolute, and one goes down a folder and then up two, which
    // ends one level above the start.
    for (const char* name : {"../escape", "/tmp/escape", "downloadable/../../escape"}) {
        Publish(name, "Loot");
        // The load resolves without an asset instead of being rejected, and the count below shows
        // that the host was not even asked.
        EXPECT_EQ(Fetch("Loot"), "nothing") << name;
    }
    EXPECT_EQ(host.requests, 0);
}

TEST_F(Bundles, WaitForTheNetworkForHalfAMinute) {
    const BundleInfo info = Publish("downloadable/rome/map", "Forum");
    System<Device>().isNetworkReachable = false;
    // Settle steps up to 4000 frames, about 66 seconds at 60 frames each, which leaves room for
    // the 30 seconds to run out.
    EXPECT_THAT(Settle(stack.BundleManager->Load(info, LoadPriority::High, 0)).Error(),
                HasSubstr("Network wasn't reachable for 30s"));
    const auto load = stack.BundleManager->Load(info, LoadPriority::High, 0);
    // Twenty seconds are within the limit, so the load still waits and goes through once the
    // network is back.
    Pass(20);
    EXPECT_EQ(host.requests, 0);
    System<Device>().isNetworkReachable = true;
    EXPECT_TRUE(Settle(load).IsResolved());
}

TEST_F(Bundles, DependenciesComeFirstEvenInACycle) {
    // The two bundles depend on each other, and one dependency has no record at all; neither may
    // keep the load from ending.
    Publish("a", "A", "a", "[b, unknown]");
    Publish("b", "B", "b", "[a]");
    // Far more faults than there can be attempts, so b fails for good.
    Misbehave(Host::Fault::Missing, 1000);
    EXPECT_THAT(Fetch("A"), HasSubstr("Error downloading b"));
    // While its dependency fails, a itself is not even requested.
    EXPECT_EQ(log.Count("Error downloading a"), 0);
    Misbehave(Host::Fault::None, 0);
    EXPECT_EQ(Fetch("A"), "a");
    // Loaded only because a depends on it; the test never asked for it.
    EXPECT_TRUE(stack.BundleManager->IsLoadedToRam("b"));
}

TEST_F(Bundles, FiveRunInTheBackgroundAndAnUrgentOneOvertakes) {
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) names.push_back(Publish(fmt::format("b{}", i), fmt::format("a{}", i)).Bundlename);
    stack.BundleManager->DownloadBundleInBackground(names);
    // b6 already waits in the background queue behind b5; the urgent request takes it out of turn.
    stack.BundleManager->Load("b6", LoadPriority::Immediate);
    engine.Step();
    // Five background downloads and the urgent one; b5 still waits for a place.
    EXPECT_EQ(host.requests, 6);
    Pass(1);
    EXPECT_EQ(StoredBundles().size(), 7);
}

/// A load that ends when the test says so.
struct PlannedLoad : ILoadHandler {
    // Stays true after the load has ended, so a caller has to look at IsDone as well.
    bool IsRunning() const override { return starts > 0; }
    bool IsDone() const override { return !promise.IsPending(); }
    float Progress() const override { return IsDone(); }
    // Counts instead of setting a flag, so that a second start of the same load would show up as
    // 2.
    void Execute() override { ++starts; }
    BundlePromise GetHandle() const override { return promise; }

    int starts = 0;
    BundlePromise promise;
};

TEST_F(Bundles, EachPriorityRunsFiveAtATimeAndAnUrgentLoadAtOnce) {
    PriorityLoader loader;
    std::vector<std::shared_ptr<PlannedLoad>> low;
    for (int i = 0; i < 6; ++i) {
        low.push_back(std::make_shared<PlannedLoad>());
        loader.Execute(low.back(), LoadPriority::Low);
    }
    const auto startsOf = [](const auto& loads) {
        std::vector<int> starts;
        for (const auto& load : loads) starts.push_back(load->starts);
        return starts;
    };
    // All five Low places are taken by the first five, and none of them ends until its promise is
    // resolved.
    EXPECT_THAT(startsOf(low), ElementsAre(1, 1, 1, 1, 1, 0));

    // The sixth moves up, and no longer waits behind the Low ones.
    loader.Execute(low[5], LoadPriority::High);
    // High has places of its own, so the full Low level does not hold it back.
    EXPECT_EQ(low[5]->starts, 1);
    const auto waiting = std::make_shared<PlannedLoad>();
    // Low is still full, as the load that moved up had held no place there.
    loader.Execute(waiting, LoadPriority::Low);
    const auto urgent = std::make_shared<PlannedLoad>();
    loader.Execute(urgent, LoadPriority::Immediate);
    EXPECT_EQ(urgent->starts, 1);
    EXPECT_EQ(waiting->starts, 0);

    // A place that comes free is taken at the next tick, by the one that waited, and only once.
    low[0]->promise.Resolve();
    // Resolving a promise starts nothing by itself; the freed place is given away in Tick.
    EXPECT_EQ(waiting->starts, 0);
    loader.Tick();
    // The second tick would show a load that is started twice.
    loader.Tick();
    // The sixth still counts one start, so its former turn among the Low ones did not run it
    // again.
    EXPECT_THAT(startsOf(low), ElementsAre(1, 1, 1, 1, 1, 1));
    EXPECT_EQ(waiting->starts, 1);
}

TEST_F(Bundles, UnfinishedBackgroundDownloadsResumeAtTheNextStart) {
    Publish("downloadable/rome/map", "Forum");
    Publish("downloadable/rome/music", "Aria");
    // Puts the music on the disk before the network goes, at the cost of one request.
    Fetch("Aria");
    System<Device>().isNetworkReachable = false;
    stack.BundleManager->DownloadBundleInBackground({"downloadable/rome/map"});
    // What is still to be downloaded is kept in the settings, which is how it survives a restart.
    EXPECT_EQ(System<Settings>().GetString("Background_Download"), R"(["downloadable/rome/map"])");

    // The list now names one bundle to fetch, one that is already stored, and an entry that is not
    // a string and has to be skipped.
    System<Settings>().SetString("Background_Download", R"(["downloadable/rome/map", "downloadable/rome/music", [1]])");
    Start();
    System<Device>().isNetworkReachable = true;
    stack.BundleManager->CheckRemainingBundleNeedToBeDownloaded();
    EXPECT_TRUE(stack.BundleManager->IsBackgroundLoading());
    Pass(1);
    // One request for the music earlier and one for the map now; the stored bundle was not fetched
    // again.
    EXPECT_EQ(host.requests, 2);
    // The list is removed once nothing is left to download.
    EXPECT_FALSE(System<Settings>().HasKey("Background_Download"));
}

TEST_F(Bundles, CitiesLoadOneAfterTheOtherAndAgainAfterAFailure) {
    Publish("downloadable/rome/map", "Forum");
    Publish("downloadable/rome/music", "Aria");
    Publish("downloadable/oslo/map", "Fjord");
    auto& cities = context.Resolve<LocationBundleManager>();
    std::vector<std::string> story;
    // Makes a listener for any of the three events. `what` is copied because the listener outlives
    // this call.
    const auto note = [&](std::string what) {
        return [&story, what](const auto& event) { story.push_back(what + event.LocationUid); };
    };
    auto& events = context.Resolve<IEventDispatcher>();
    events.AddListener<LocationLoadStarted>(this, note("start "));
    events.AddListener<LocationLoadEnded>(this, note("end "));
    events.AddListener<LocationLoadFailed>(this, note("fail "));

    // No bundle was published for Paris, so there is nothing left to load and the city counts as
    // ready.
    EXPECT_TRUE(cities.AreLocationBundlesLoaded("paris"));
    Fetch("Aria");
    // One of Rome's two bundles is stored.
    EXPECT_EQ(cities.GetLocationLoadingProgress("rome"), 0.5f);
    // Exactly the three attempts at Rome's map, so Rome fails and Oslo, next in turn, gets whole
    // replies.
    Misbehave(Host::Fault::Missing, 3);
    // The second call for Rome comes while the first is pending and adds nothing: the story has no
    // further start until the call after the failure.
    for (const char* city : {"rome", "oslo", "rome"}) cities.TryLoadSingleLocationBundles(city);
    Pass(5);
    EXPECT_FALSE(cities.AreLocationBundlesLoaded("rome"));
    cities.TryLoadSingleLocationBundles("rome");
    Pass(3);
    // Both starts are reported before either city ends, and Rome's failure does not stop Oslo.
    EXPECT_THAT(story, ElementsAre("start rome", "start oslo", "fail rome", "end oslo", "start rome", "end rome"));
    EXPECT_TRUE(cities.AreLocationBundlesLoaded("rome"));
    EXPECT_FALSE(cities.IsAnyBeingLoaded());
}

// A developers' build can stand in for a city's download: its bundles come ten seconds after the first request, once
// each, and the host is never asked.
TEST_F(Bundles, ASimulatedCityArrivesTenSecondsAfterItWasAskedFor) {
    Publish("downloadable/rome/map", "Forum");
    Publish("downloadable/rome/music", "Aria");
    auto& cities = context.Resolve<LocationBundleManager>();
    std::vector<std::string> story;
    auto& events = context.Resolve<IEventDispatcher>();
    events.AddListener<BundleBgLoadedEvent>(this, [&](const auto& event) { story.push_back(event.BundleName); });
    events.AddListener<LocationLoadEnded>(this,
                                          [&](const auto& event) { story.push_back("end " + event.LocationUid); });
    // This switch is static and outlives the test, so its old value is put back at the end.
    const bool wasDebug = std::exchange(AppDefinesConverter::QfnDebug, true);
    EditorLocationBundleLoadingSimulator::SetEditorSimulationModeEnabled(true);

    cities.TryLoadSingleLocationBundles("rome");
    Pass(5);
    // A repeated request at five seconds must not begin the wait anew. At 10.5 seconds the city is
    // there; a new wait would have lasted until 15.
    cities.TryLoadSingleLocationBundles("rome");
    EXPECT_FALSE(cities.AreLocationBundlesLoaded("rome"));
    // Progress does not creep up during the wait; it goes from 0 to 1 when the bundles arrive.
    EXPECT_EQ(cities.GetLocationLoadingProgress("rome"), 0);
    Pass(5.5);
    EXPECT_TRUE(cities.AreLocationBundlesLoaded("rome"));
    EXPECT_EQ(cities.GetLocationLoadingProgress("rome"), 1);
    Pass(1.5);
    EXPECT_THAT(story, ElementsAre("downloadable/rome/map", "downloadable/rome/music", "end rome"));
    EXPECT_EQ(host.requests, 0);

    // The same timing, asked of the simulator itself for a single bundle.
    EditorLocationBundleLoadingSimulator simulator(context);
    simulator.DownloadBundleInBackground({"a"});
    Pass(5);
    simulator.DownloadBundleInBackground({"a"});
    Pass(5.5);
    EXPECT_TRUE(simulator.IsBundleLoaded("a")) << "the second request started no second wait";
    AppDefinesConverter::QfnDebug = wasDebug;
}

// The shipped records: the last levels of Paris fetch New York's map before the city opens.
TEST_F(Bundles, TheLastLevelsOfParisFetchNewYorkAhead) {
    Publish("downloadable/newyork/city", "Skyline");
    // A child context: it supplies the config itself and has the fixture's context as its parent
    // for the other services.
    ScopedContext app;
    app.AddServiceToRegister<IConfig>(config);
    app.RegisterContext(&context);
    BundlesBackgroundDownloaderManager downloader(app);
    // One level too early, so nothing may be requested; the next level triggers the download.
    downloader.TryToDownloadBundles("paris94");
    Pass(1);
    EXPECT_EQ(host.requests, 0);
    downloader.TryToDownloadBundles("paris95");
    Pass(1);
    EXPECT_EQ(host.requests, 1);
    EXPECT_TRUE(stack.BundleManager->IsBundleLoadedAnywhere("downloadable/newyork/city"));
}

TEST_F(Bundles, ALevelCallsForItsBundlesByNameAndByPattern) {
    for (const char* name : {"rome/map", "rome/music", "oslo/map", "oslo/music"}) Publish(name, name);
    // The name gives oslo/map. The pattern ome/ finds both of Rome's bundles, e/mu finds
    // rome/music once more, and the lone bracket is no valid expression and must not spoil the
    // rest.
    config->Add("LevelBundleConfig: {paris9: {AssetBundles: [oslo/map], AssetBundles_Regex: [ome/, e/mu, '(']}}");
    ScopedContext app;
    app.AddServiceToRegister<IConfig>(config);
    app.RegisterContext(&context);
    BundlesBackgroundDownloaderManager(app).TryToDownloadBundles("paris9");
    Pass(1);
    // Three different bundles, though rome/music matched two patterns; oslo/music matches none.
    EXPECT_EQ(host.requests, 3);
    EXPECT_FALSE(stack.BundleManager->IsBundleLoadedAnywhere("oslo/music"));
}

}  // namespace
}  // namespace QFN
