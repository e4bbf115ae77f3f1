/*
 * Follows a shared link from the query it is built with, through the share sheet, to the device
 * that opens it. DynamicLinks runs one game and reads the short link back from the file handed to
 * the share sheet. FriendsLinks adds a separate server and moves between devices with their own
 * data folders, so a link made on one can be opened on another. Received links are counted through
 * recorded analytics events, and the waits are needed because answers arrive in later frames.
 */
#include <gmock/gmock.h>

#include "core/device/MultiDevice.h"
#include "engine/runtime/Runtime.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/links/FirebaseManager.h"
#include "platform/share/NativeShare.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

// Keys keep the dictionary's own order, which is not alphabetical: from_uid comes before
// from_avatar. The ElementsAre checks below therefore fix the order as well as the set of keys.
std::vector<std::string> KeysOf(std::string_view url) {
    std::vector<std::string> keys;
    for (const auto& [key, _] : GetDictionaryFromQueryString(url)) keys.push_back(key);
    return keys;
}

class DynamicLinks : public GameFixture {
protected:
    void SetUp() override { Start(); }
    // The answer is static and outlives the fixture, so a test that dismisses the sheet would
    // otherwise change the next one.
    void TearDown() override { NativeShare::answer = ShareSheetResult::Shared; }

    FirebaseManager& Links() { return Resolve<FirebaseManager>(); }
    // An event is text that starts with its name and a space. Matching the space too keeps a
    // longer name with the same beginning from being counted.
    int Count(const RecordedAnalytics& analytics, std::string_view name) {
        return static_cast<int>(std::ranges::count_if(analytics.events, [name](const std::string& event) {
            return event.starts_with(fmt::format("{} ", name));
        }));
    }
    /// The short link of a shared place, and whether the share sheet shared it.
    std::pair<std::string, bool> SharePlace(const std::string& title) {
        // Empty means no answer yet, which a plain bool could not tell from a refusal. The
        // callback writes to this local, so the function must not return before the wait has
        // ended.
        std::optional<bool> shared;
        Links().SharePOILink("paris_eiffel_1", title, "", "", "", [&](bool ok) { shared = ok; });
        Await("the share", [&] { return shared.has_value(); });
        const Bytes link = System<FileSystem>().Read(NativeShare::LastSharedFile());
        return {std::string(AsText(link)), *shared};
    }
    int Received(const RecordedAnalytics& analytics) { return Count(analytics, "deep_link_received"); }
};

/// Devices of their own, each with its data folder, that talk to one server.
class FriendsLinks : public DynamicLinks {
protected:
    // The server has to be up before SetUp starts the game, because its address goes into the
    // launch options. Port 0 lets the system pick a free port, which is why the address is read
    // back from the server.
    FriendsLinks() {
        server.emplace(StandInServer::Options{serverFolder.path, options.engine.contentDir, "127.0.0.1", 0});
        options.server = server->Url();
    }
    // Quits before the members are destroyed, so the game is gone before its server and the data
    // folders are.
    ~FriendsLinks() override { Quit(); }

    /// Leaves this device for a new one that has never run the game, opened at `link` when one is given.
    void OtherDevice(const std::string& link = {}) {
        // The old game must end before the options change, and the new folder and link must be set
        // before Launch reads them.
        Quit();
        devices.emplace_back();
        options.engine.dataDir = devices.back().path;
        options.link = link;
        Launch();
        // Added between Launch and Start, so that events sent while the game starts, such as
        // poi_install, are recorded. It replaces the previous device's recorder, so counts begin
        // again at zero.
        analytics = RecordedAnalytics::Add();
        Start();
    }

    TemporaryFolder serverFolder;
    std::optional<StandInServer> server;
    // The folders of earlier devices stay until the fixture ends, and a deque adds a new one
    // without moving them.
    std::deque<TemporaryFolder> devices;
    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(DynamicLinks, EachKindOfLinkCarriesItsOwnQuery) {
    using testing::ElementsAre;
    EXPECT_THAT(KeysOf(FirebaseManager::DynamicLinkUrlBuilder("buddygift", "", "Ann", "a1", "FR", "pack", "77")),
                ElementsAre("feature", "from_uid", "from_avatar", "from_country", "from_name", "iap_uid", "sent_time"));
    // A place's link leaves out sent_time although "77" is passed, and names the place instead.
    EXPECT_THAT(KeysOf(FirebaseManager::DynamicLinkUrlBuilder("poishare", "p1", "", "", "", "", "77")),
                ElementsAre("feature", "poi_uid", "from_uid"));
    EXPECT_THAT(KeysOf(FirebaseManager::DynamicLinkUrlBuilder("invite", "", "", "", "", "", "77")),
                ElementsAre("feature", "from_uid", "sent_time"));
    // The kind is recognised whatever its case, while the query keeps the caller's spelling. The
    // name holds an ampersand, which would split the query in two if it were not escaped.
    const auto gift = GetDictionaryFromQueryString(
        FirebaseManager::DynamicLinkUrlBuilder("BuddyGift", "", "Ann & Bob", "a1", "FR", "pack", "77"));
    EXPECT_EQ(gift.at("feature"), "BuddyGift");
    EXPECT_EQ(gift.at("from_name"), "Ann & Bob");
    EXPECT_EQ(gift.at("from_uid"), MultiDevice::GetUserId());

    // With no title or image given, the link falls back to the game's own.
    const DynamicLinkComponents defaults =
        Links().CreateDynamicLinkComponents("poishare", "p1", "", "", "", "", "", "", "", "");
    EXPECT_EQ(defaults.title, "Travel the world with me in Tamsprig!");
    EXPECT_THAT(defaults.imageUrl, testing::EndsWith("notifications/Captain_1038x1038.png"));
}

TEST_F(DynamicLinks, ASharedPlaceOpensItsLinkOnceAndAPopUpLinkEachTime) {
    const auto analytics = RecordedAnalytics::Add();
    const auto [link, shared] = SharePlace("");
    EXPECT_TRUE(shared);
    ASSERT_THAT(link, testing::StartsWith("https://tamsprig.page.link/"));

    auto& cloud = System<CloudPlatform>();
    cloud.Open(link);
    cloud.Open(link);
    // The second opening of the same shared link is not counted.
    EXPECT_EQ(Received(*analytics), 1);
    EXPECT_THAT(analytics->events.back(), testing::HasSubstr(R"("feature":"poishare")"));

    // A pop-up's link is carried out each time it opens.
    DynamicLinkComponents modal{.link = "https://www.quillfen.com/?feature=modal&action=OpenSettingsModal#games",
                                .domainUriPrefix = FirebaseManager::DomainUriPrefix};
    std::string shortModal;
    // A failed answer leaves shortModal empty, so the wait below ends only on a real link.
    cloud.GetShortLink(modal.LongLink(), [&](const ShortLinkResult& result) { shortModal = result.link.value_or(""); });
    Await("the short link", [&] { return !shortModal.empty(); });
    cloud.Open(shortModal);
    cloud.Open(shortModal);
    // One opening of the place's link and two of the pop-up's make three.
    EXPECT_EQ(Received(*analytics), 3);
    EXPECT_EQ(Links().ReceivedDeepLinks().size(), 3);
    // The query's action takes effect some frames after the link is received, hence the wait. The
    // fragment after the query does not disturb it.
    Await("the settings", [&] { return Resolve<IModalsManager>().IsShowingModal(ModalsType::SettingsModal); });

    // An address that no link of the domain stands for starts nothing.
    cloud.Open("https://tamsprig.page.link/unknown");
    EXPECT_EQ(Received(*analytics), 3);
}

TEST_F(FriendsLinks, AFriendsLinkOpensOnAnotherDeviceAndBringsANewPlayer) {
    const auto [link, shared] = SharePlace("");
    ASSERT_TRUE(shared);
    // Read before the device changes, because GetUserId answers for the game that is running.
    const std::string sender = MultiDevice::GetUserId();

    // A friend who plays already taps it: the place's link is the sender's, and opens once.
    OtherDevice();
    ASSERT_NE(MultiDevice::GetUserId(), sender);
    // Taken from this device's run. After the next OtherDevice the platform is asked for again
    // rather than reached through this reference.
    auto& cloud = System<CloudPlatform>();
    cloud.Open(link);
    Await("the friend's link", [&] { return Received(*analytics) == 1; });
    cloud.Open(link);
    // Nothing can be awaited when nothing should happen, so 60 frames give a second opening time
    // to show itself.
    Frames(60);
    EXPECT_EQ(Received(*analytics), 1);
    EXPECT_THAT(Links().ReceivedDeepLinks().front(), testing::HasSubstr("poi_uid=paris_eiffel_1"));
    EXPECT_THAT(Links().ReceivedDeepLinks().front(), testing::HasSubstr(fmt::format("from_uid={}", sender)));
    // A key that the service never made opens nothing.
    cloud.Open("https://tamsprig.page.link/0123456789ab");
    Frames(60);
    EXPECT_EQ(Received(*analytics), 1);

    // A new player starts the game from the link: the first session counts the install that it brought.
    OtherDevice(link);
    Await("the install", [&] { return Count(*analytics, "poi_install") == 1; });
    // The sender's id travels in the link, so the install can be credited to the player who shared
    // it.
    EXPECT_THAT(analytics->events, testing::Contains(testing::HasSubstr(sender)));

    // Offline, a link cannot be shortened, nor a friend's link be looked up.
    System<CloudPlatform>().linkAddress = "http://127.0.0.1:1/links";
    std::optional<bool> offlineShare;
    Links().SharePOILink("paris_eiffel_1", "", "", "", "", [&](bool ok) { offlineShare = ok; });
    Await("the share", [&] { return offlineShare.has_value(); });
    // The callback still comes when shortening fails, with false, and the error goes to the log.
    EXPECT_FALSE(*offlineShare);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("GetShortLinkAsync encountered an error")));
    OtherDevice();
    // Set again because OtherDevice has started another game.
    System<CloudPlatform>().linkAddress = "http://127.0.0.1:1/links";
    System<CloudPlatform>().Open(link);
    Frames(120);
    EXPECT_EQ(Received(*analytics), 0);
}

TEST_F(DynamicLinks, TheShareSheetOpensAtTheEndOfTheFrameThatBringsTheLink) {
    const std::string before = NativeShare::LastSharedFile();
    // What each frame had shared by the time it was drawn, and by its end.
    std::vector<std::pair<std::string, std::string>> frames;
    const Object watcher;
    // Draw opens an entry and Destroy completes the same one. This relies on Draw coming first in
    // a frame, since back() needs an entry to exist.
    Runtime::Current().On(Phase::Draw).Add(&watcher, [&] { frames.emplace_back(NativeShare::LastSharedFile(), ""); });
    Runtime::Current().On(Phase::Destroy).Add(&watcher, [&] { frames.back().second = NativeShare::LastSharedFile(); });
    std::optional<bool> shared;
    Links().SharePOILink("paris_eiffel_1", "Paris", "", "", "", [&](bool ok) { shared = ok; });
    Await("the share", [&] { return shared.has_value(); });
    EXPECT_TRUE(*shared);

    // Finds the first frame that ended with a new file. If A was shared before and B is the new
    // one, the pairs run (A, A), (A, B). A first change of (B, B) would mean that the sheet opened
    // before drawing and held that frame back.
    const auto opened = std::ranges::find_if(frames, [&](const auto& frame) { return frame.second != before; });
    ASSERT_NE(opened, frames.end());
    EXPECT_EQ(opened->first, before) << "the sheet opened before the frame was drawn";
}

// Closing the sheet without sharing still answers the callback, so a caller waiting on it is not
// left hanging.
TEST_F(DynamicLinks, ADismissedShareAnswersNo) {
    NativeShare::answer = ShareSheetResult::NotShared;
    std::optional<bool> shared;
    Links().ShareBuddyGiftLink("77", "tipjar_big", "Gift", "For you", "Ann", "a1", "FR", [&](bool ok) { shared = ok; });
    Await("the share", [&] { return shared.has_value(); });
    EXPECT_FALSE(*shared);
}

}  // namespace
}  // namespace QFN
