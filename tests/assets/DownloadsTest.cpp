/*
 * Tests the loading of pictures and of remote files from the local host. The Pictures cases go
 * through AsyncImage views and the caches in memory and on disk, and collect the outcome of each
 * load in a story. The two Picture tests decode bytes directly, with no host. The RemoteFiles
 * cases drive the download queue and the RemoteAssetLoader on top of it. Time passes only as
 * frames are stepped, and the host's request count tells a download from a cached copy.
 */
#include <fstream>

#include "assets/AssetsFixture.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncImage.h"
#include "assets/remote/RemoteAddresses.h"
#include "assets/remote/RemoteAssetLoader.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/system/Http.h"
#include "support/PeakMemory.h"

namespace QFN::DownloadsTests {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using enum Host::Fault;

struct Pictures : AssetsFixture {
    /// Notes in the story how the load ends.
    AsyncImage& Load(const std::string& address) {
        auto& view = Asset<Template>("RemotePicture")->Instantiate<AsyncImage>();
        view.Load(
            address, "Avatars", [this](const std::string& error) { story.push_back(error); },
            [this](const auto& sprite) { story.push_back(fmt::format("{} wide", sprite->size.x)); });
        return view;
    }
    std::vector<std::string> After(double seconds) {
        // Hands over what has ended since the last call and empties the story. After(0) passes no
        // time, so it shows what a load delivered at once.
        Pass(seconds);
        return std::exchange(story, {});
    }

    // The order of these members matters: the address needs the picture, the stored path needs the
    // address, and the base class has already started the host and the services.
    const Bytes png = Bitmap(6, 4, 4, 200).EncodePng();
    const std::string url = host.Serve("/a.png", png);
    const Path stored = ContentUtils::ImageUriToLocalPath(url);
    ImageContentCacheSystem& cache = context.Resolve<ImageContentCacheSystem>();
    std::vector<std::string> story;
};

TEST_F(Pictures, ComeFromTheNetworkThenMemoryThenTheDisk) {
    // Pins the file name made from an address; if it were made differently, copies already on disk
    // would no longer be found.
    EXPECT_EQ(ContentUtils::ImageUriToFilename("abc"), "image1099313834.qfnimg");
    Load(url);
    Load(url);
    // A view destroyed while it waits must not report, so three loads leave two entries.
    Load(url).GetNode().Destroy();
    EXPECT_THAT(After(0.5), ElementsAre("6 wide", "6 wide"));
    // The picture is in memory now and comes without a frame passing, as do the shipped one and
    // the error for an empty address.
    Load(url);
    Load("avatar_toad");
    Load("");
    EXPECT_THAT(After(0), ElementsAre("6 wide", "200 wide", "null or empty avatar url"));
    // With the memory cleared the picture has to come from the disk: not at once, but without a
    // new request.
    cache.CleanRamCacheForTag("Avatars");
    Load(url);
    EXPECT_THAT(After(0), ElementsAre());
    EXPECT_THAT(After(0.5), ElementsAre("6 wide"));
    EXPECT_EQ(host.requests, 1);
    FileSystem& files = System<FileSystem>();
    // Cleaning takes the stored picture and its unfinished ".new" copy. A differently named file
    // beside them and a file in a subfolder are not the cache's own and must stay.
    const Path torn = stored.string() + ".new", other = stored.parent_path() / "image-5.png",
               below = stored.parent_path() / "pictures" / stored.filename();
    for (const Path& path : {torn, other, below}) files.Write(path, png);
    cache.CleanPersistantCache();
    engine.Step();
    EXPECT_FALSE(files.Exists(stored) || files.Exists(torn));
    EXPECT_TRUE(files.Exists(other) && files.Exists(below));
}

TEST_F(Pictures, AFailureReachesEveryViewAndIsTriedAgainAfterAMinute) {
    for (const auto& [fault, error] :
         {std::pair{Missing, "HttpError"}, {CutOff, "NetworkError"}, {Damaged, "HttpError"}}) {
        // One fault is enough for both views, as they wait for the same download.
        Misbehave(fault, 1);
        Load(url);
        Load(url);
        EXPECT_THAT(After(30), ElementsAre(error, error));
        // Thirty seconds after the failure the host would answer properly, but the load is refused
        // with an empty error, so no new attempt was made.
        Load(url);
        // Brings the time since the failure to 61 seconds, so that the next round may try again.
        EXPECT_THAT(After(31), ElementsAre(""));
        EXPECT_FALSE(System<FileSystem>().Exists(stored));
    }
    Load(url);
    EXPECT_THAT(After(0.5), ElementsAre("6 wide"));
}

TEST_F(Pictures, ATornCopyIsFetchedAgain) {
    // The first half of the picture, as a broken write would leave it.
    System<FileSystem>().Write(stored, ByteSpan(png).first(png.size() / 2));
    Load(url);
    EXPECT_THAT(After(0.5), ElementsAre("6 wide"));
    EXPECT_EQ(System<FileSystem>().Read(stored), png);
}

TEST_F(Pictures, APictureWhoseCopyCouldNotBeStoredIsNotStoredAgainInTheRun) {
    FileSystem& files = System<FileSystem>();
    files.beforeOperation = [&](FileSystem::Operation operation, const Path& path) {
        // Matching the beginning of the name also catches the temporary file, which has a longer
        // ending.
        if (operation == FileSystem::Operation::Write &&
            path.filename().string().starts_with(stored.filename().string()))
            throw FileError("The disk is full");
    };
    Load(url);
    EXPECT_THAT(After(0.5), ElementsAre("6 wide"));
    // The disk works again, yet this picture is not stored for the rest of the run, so clearing
    // the memory costs a second request.
    files.beforeOperation = nullptr;
    cache.CleanRamCacheForTag("Avatars");
    Load(url);
    EXPECT_THAT(After(0.5), ElementsAre("6 wide"));
    EXPECT_EQ(host.requests, 2);
    EXPECT_FALSE(files.Exists(stored));
}

TEST_F(Pictures, AStalledDownloadTimesOutAndTheQueueGoesOn) {
    Http& http = System<Http>();
    // With no patience, frames go on without waiting in real time for the stalled reply.
    const double patience = std::exchange(http.lockstepPatienceSeconds, 0);
    Misbehave(Stalled, 1);
    Load(host.Serve("/slow.png", png));
    Load(url);
    // The loop below goes on until the host has used up its one fault, so that the stall hits the
    // slow picture and not the one queued behind it.
    engine.Step(2);
    while (host.faultsLeft > 0) http.Advance(0.001);
    EXPECT_THAT(After(29), ElementsAre());
    // At most 120 more frames, which is two seconds, so the time-out must fall shortly after the
    // 29 seconds in which nothing ended.
    for (int frame = 0; story.empty() && frame < 120; ++frame) engine.Step();
    http.lockstepPatienceSeconds = patience;
    Pass(0.5);
    EXPECT_THAT(story, ElementsAre("NetworkError", "6 wide"));
}

// A picture that another player sent, which a few hundred kilobytes can make huge, is read within the bound of one
// picture: smaller where it would take more whole.
TEST(Picture, AHugeOneIsReadShrunkWithinTheBoundOfOne) {
    // Unpacked, this takes 6000 x 5000 x 4 bytes, or 120 million, though the file itself is small.
    const Bytes huge = Bitmap(6000, 5000, 4, 200).EncodePng();
    std::shared_ptr<const Sprite> sprite;
    const size_t growth = PeakGrowth([&] {
        sprite = ContentUtils::DecodeSprite(huge);
        ASSERT_TRUE(sprite);
        // Asked for inside the measurement, so that pixels unpacked only on demand are counted
        // too.
        std::ignore = sprite->texture->Pixels();
    });
    // Halved both ways, which leaves a quarter of the bytes: 30 million.
    EXPECT_EQ(sprite->size, Vec2(3000, 2500));
    EXPECT_EQ(sprite->texture->Pixels().At(1234, 567)[0], 200);
    EXPECT_LT(growth, size_t{ContentUtils::MostDecodingBytes});
    EXPECT_EQ(ContentUtils::DecodeSprite(Bitmap(300, 200).EncodePng())->size, Vec2(300, 200)) << "a small one whole";
}

TEST(Picture, AnyDamageGivesNothingOrAWholeSprite) {
    const Bitmap picture(16, 16, 4, 200);
    for (const Bytes& whole : {picture.EncodePng(), picture.EncodeJpeg()}) {
        // Each position is tried twice: with its lowest bit flipped, and with the file cut off
        // there, beginning with an empty file.
        for (size_t at = 0; at < whole.size(); ++at) {
            Bytes flipped = whole;
            flipped[at] ^= 0x01;
            for (const Bytes& damaged : {flipped, Bytes(whole.begin(), whole.begin() + at)}) {
                const auto sprite = ContentUtils::DecodeSprite(damaged);
                // Where a sprite does come out, its buffer must fit its size: 1024 bytes for 16 x
                // 16 pixels of four channels.
                if (sprite) EXPECT_EQ(sprite->texture->Pixels().pixels.size(), sprite->size.x * sprite->size.y * 4);
            }
        }
    }
}

struct RemoteFiles : AssetsFixture {
    RemoteFiles() {
        // The loader is one shared instance, so each test has to point it at its own download
        // manager.
        loader.SetAssetDownloadManager(&downloads);
        downloads.StartDowloadProcess();
    }
    AssetDownloadManager downloads;
    RemoteAssetLoader& loader = RemoteAssetLoader::Instance();
};

TEST_F(RemoteFiles, RunTwoDownloadsAtATimeAndOneMoreOfTheHighestPriority) {
    // The stalled ones would hold each frame for the patience of a lockstep run.
    Http& http = System<Http>();
    const double patience = std::exchange(http.lockstepPatienceSeconds, 0);
    AssetDownloadManager queue;
    int step = 0;
    std::map<std::string, int> startedAt;
    // try_emplace keeps the first step at which a file reported progress; later reports change
    // nothing.
    AssetDownloadManager::OnDownloadProgress.Add(
        this, [&](const std::string& name, int, float) { startedAt.try_emplace(name, step); });
    std::vector<std::string> ended;
    const auto end = [&](const std::string& name, const Path&) { ended.push_back(name); };
    const auto queued = [&](const std::string& name, DownloadPriority priority) {
        const std::string url = host.Serve("/" + name, ToBytes(name));
        queue.AddFileToQueue(url, {}, end, priority);
        return url;
    };
    // No download can end while these stall, so places once taken stay taken.
    Misbehave(Stalled, 100);
    const std::string first = queued("first", DownloadPriority::NORMAL),
                      second = queued("second", DownloadPriority::NORMAL),
                      third = queued("third", DownloadPriority::NORMAL);
    step = 1;
    queue.StartDowloadProcess();
    for (step = 2; step <= 8; ++step) engine.Step();
    // Each step looks at one level: the two empty ones above NORMAL cost a step each time.
    EXPECT_EQ(startedAt[first], 3);
    // After a start the search begins at the top again: steps 4 and 5 go to the empty levels, and
    // step 6 finds the second file.
    EXPECT_EQ(startedAt[second], 6);
    // Two are running, so a third of normal priority has to wait.
    EXPECT_FALSE(startedAt.contains(third));

    const std::string urgent = queued("urgent", DownloadPriority::HIGHEST);
    const std::string later = queued("later", DownloadPriority::HIGHEST);
    engine.Step();
    // The first two and one urgent file; the other urgent one finds the single extra place taken.
    EXPECT_EQ(startedAt.size(), 3);
    EXPECT_TRUE(startedAt.contains(urgent));
    EXPECT_TRUE(ended.empty());

    // Lets the stalled requests go on. They then send their whole content, so each of the five
    // files needs just one request.
    host.fault = None;
    http.lockstepPatienceSeconds = patience;
    Pass(3);
    EXPECT_THAT(ended, testing::UnorderedElementsAre(first, second, third, urgent, later));
    EXPECT_EQ(host.requests, 5);
}

TEST_F(RemoteFiles, ShareOneDownloadAndReportAFailureOnce) {
    const std::string url = host.Serve("/notes.txt", ToBytes("notes"));
    std::vector<Path> paths;
    const auto note = [&](const std::string&, const Path& path) { paths.push_back(path); };
    // The two bad names are each reported once, with an empty path; the two loads of the same
    // address share a download.
    for (const std::string& name : {"../escape"s, "absent.txt"s, url, url})
        loader.LoadFileAsync(name, note, SaveMode::Cache);
    Pass(2);
    // No frame is stepped after this call, so the stored copy must be reported at once.
    loader.LoadFileAsync(url, note, SaveMode::Cache);
    const Path cached = RemoteAddresses::GetCachePath(url);
    EXPECT_THAT(paths, ElementsAre(Path(), Path(), cached, cached, cached));
    EXPECT_EQ(host.requests, 2);
}

TEST_F(RemoteFiles, DropABundleWhoseWaitersAllLeftAndHandOverOneThatIsHeld) {
    BundleWriter writer("hold");
    writer.Add(AssetKind::Binary, "cargo", ToBytes("crates"));
    host.Serve("/bundles/v0//hold", writer.Write());
    config->Set("BundleIndexConfig: {cargo: {Bundlename: hold}}\nBundleInfoConfig: {hold: {Version: 1}}");
    loader.SetBundleMaps(config->Get<FBConfig::BundleIndexConfigT>(), config->Get<FBConfig::BundleInfoConfigT>());

    int delivered = 0;
    const auto count = [&](const auto&) { ++delivered; };
    loader.LoadAssetAsync<Bytes>("cargo", count);
    engine.Step();
    // The folder and the extension do not count: this names the asset "cargo", whose only waiter
    // is thereby dropped.
    loader.CancelFileDownload("some/cargo.bin");
    Pass(2);
    // The request was already on its way, so the download ends, but nobody is called and the
    // bundle is not kept loaded.
    EXPECT_EQ(host.requests, 1);
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(loader.GetLoadedAssetBundle("hold", 1));

    const auto text = loader.LoadAssetAsync<Bytes>("cargo", count);
    Pass(2);
    ASSERT_TRUE(text->GetAsset());
    EXPECT_EQ(AsText(*text->GetAsset()), "crates");
    int handedOver = 0;
    // The bundle is held by now, so even the lowest priority gets it within the call. Adding the
    // comparison means that a null bundle would leave the count at 0.
    loader.AddBundleToQueue(
        "hold", 1, [&](const std::string&, int, const auto& bundle) { handedOver += bundle != nullptr; },
        DownloadPriority::LOWEST);
    EXPECT_EQ(handedOver, 1);
    // The second came from the copy that the first download left in the versioned cache.
    EXPECT_EQ(host.requests, 1);
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(RemoteFiles, BringAssetsAfterTheirDependenciesAndPicturesAsFiles) {
    for (const std::string name : {"base", "top"}) {
        BundleWriter writer(name);
        writer.Add(AssetKind::Binary, name + "text", ToBytes(name));
        host.Serve("/bundles/v0//" + name, writer.Write());
    }
    // The dependencies name assets, not bundles: basetext leads to the bundle base, and the
    // unknown name has to be passed over without an error.
    config->Set(R"(
BundleIndexConfig: {basetext: {Bundlename: base}, toptext: {Bundlename: top}}
BundleInfoConfig: {base: {Version: 1}, top: {Version: 2, Dependencies: [basetext, unknown]}})");
    loader.SetBundleMaps(config->Get<FBConfig::BundleIndexConfigT>(), config->Get<FBConfig::BundleInfoConfigT>());
    host.Serve("/images/photo.png", Bitmap(6, 4).EncodePng());

    // The check runs in the callback, the moment at which the dependency must already be loaded.
    const auto text = loader.LoadAssetAsync<Bytes>(
        "dir/toptext.txt", [&](const auto&) { EXPECT_TRUE(loader.GetLoadedAssetBundle("base", 1)); });
    const auto photo = loader.LoadImageAsync<Sprite>("photo.png", {});
    Pass(3);
    ASSERT_TRUE(text->GetAsset() && photo->GetAsset());
    EXPECT_EQ(AsText(*text->GetAsset()), "top");
    EXPECT_EQ(photo->GetAsset()->size, Vec2(6, 4));
    EXPECT_THAT(log.errors, ElementsAre());
}

}  // namespace
}  // namespace QFN::DownloadsTests
