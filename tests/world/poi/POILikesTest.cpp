/*
 * Checks place likes from the local settings through the pending lists to the server's table, and
 * the like and share counters kept in the player's saved data. A like changes the local settings
 * and a pending list at once, and storing or losing focus then sends it. Tests compare the
 * manager's view with rows read straight from the backend, so both ends of the exchange are
 * covered. Sending is asynchronous, so tests wait for the pending lists to empty before they query
 * the server.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/device/MultiDevice.h"
#include "engine/system/Settings.h"
#include "server/Backend.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "world/poi/POILikesManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The likes of the shipped Paris items, through the JSON channel and the built-in server.
class POILikesTest : public GameFixture {
protected:
    // Start comes first because the manager is resolved from the running game. The pointer is only
    // borrowed, and the listener is registered under the fixture's owner object.
    void SetUp() override {
        Start();
        likes = &Resolve<POILikesManager>();
        likes->onLikeEvent.Add(&owner, [this](const std::string& uid) { liked.push_back(uid); });
    }

    // Reads the table directly, past the manager, so a wrong local state can't hide a wrong server
    // state. Sorting by uid gives ElementsAre a fixed order.
    [[nodiscard]] std::vector<std::string> ServerLikes(std::string_view content) {
        std::vector<std::string> who;
        for (const auto& row : game->BuiltInServer()->GetBackend().Query(
                 "SELECT uid FROM poi_likes WHERE content = ?1 ORDER BY uid", {content})) {
            who.push_back(row["uid"].AsString());
        }
        return who;
    }
    // Adds a row behind the manager's back, so local counts don't know of it until the like info
    // is requested.
    void LikeAsSomeoneElse(std::string_view content, std::string_view uid) {
        (void)game->BuiltInServer()->GetBackend().Query("INSERT INTO poi_likes VALUES (?1, ?2)", {content, uid});
    }
    /// Stores and waits until the server took everything.
    void Store() {
        likes->StoreLikeState();
        // Both lists must be empty, since a store can carry likes as well as dislikes.
        Await("the likes are stored",
              [this] { return likes->PendingLikes().empty() && likes->PendingDislikes().empty(); });
    }

    Object owner;
    POILikesManager* likes = nullptr;
    std::vector<std::string> liked;
};

TEST_F(POILikesTest, ALikeCountsAtOnceAndATakenBackOneLeavesNothingToSend) {
    EXPECT_EQ(likes->Like("paris_baker_1"), 1);
    // Count and flag sit in settings under keys ending in the uid, and are already written here,
    // before anything is stored on the server.
    EXPECT_EQ(System<Settings>().GetInt("like_count_paris_baker_1"), 1);
    EXPECT_EQ(System<Settings>().GetInt("liked_paris_baker_1"), 1);
    EXPECT_THAT(likes->PendingLikes(), ElementsAre("paris_baker_1"));

    // Like is a toggle: the second call takes the count from 1 back to 0. The server never heard
    // of the first like, so it is dropped from the pending likes and no dislike is queued.
    EXPECT_EQ(likes->Like("paris_baker_1"), 0);
    EXPECT_THAT(likes->PendingLikes(), IsEmpty());
    EXPECT_THAT(likes->PendingDislikes(), IsEmpty());
    EXPECT_FALSE(POILikesManager::ReadLikeInfoFromLocalStorage("paris_baker_1").Liked);
    // Two calls but one entry: the event fires for the like and not for taking it back.
    EXPECT_THAT(liked, ElementsAre("paris_baker_1"));
}

TEST_F(POILikesTest, TheServerKeepsWhoLikesWhatAndCountsEveryone) {
    const std::string me = MultiDevice::GetUserId();
    likes->Like("paris_baker_1");
    likes->Like("paris_eiffel_1");
    Store();
    EXPECT_THAT(ServerLikes("paris_baker_1"), ElementsAre(me));

    LikeAsSomeoneElse("paris_baker_1", "another-player");
    LikeAsSomeoneElse("paris_louvre_1", "another-player");
    // Toggled just before the answer: the server's word wins.
    System<Settings>().SetInt("like_count_paris_louvre_1", 7);
    // Stays empty until the callback runs, which keeps "no answer yet" apart from an answer of
    // false.
    std::optional<bool> answer;
    likes->GetAllLikeInfo({"paris_baker_1", "paris_louvre_1", "paris_moulin_1"}, [&](bool ok) { answer = ok; });
    Await("the like info", [&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    const LikeInfo baker = POILikesManager::ReadLikeInfoFromLocalStorage("paris_baker_1");
    // The player's own stored like plus the inserted row make 2.
    EXPECT_EQ(baker.Count, 2);
    EXPECT_TRUE(baker.Liked);
    const LikeInfo louvre = POILikesManager::ReadLikeInfoFromLocalStorage("paris_louvre_1");
    // The single inserted row replaces the local 7, and Liked stays false because that row belongs
    // to another user.
    EXPECT_EQ(louvre.Count, 1);
    EXPECT_FALSE(louvre.Liked);
    EXPECT_EQ(POILikesManager::ReadLikeInfoFromLocalStorage("paris_moulin_1").Count, 0);

    // Each uid is asked once a run: nothing goes out, and the callback stays silent.
    bool calledAgain = false;
    likes->GetAllLikeInfo({"paris_baker_1", "paris_louvre_1"}, [&](bool) { calledAgain = true; });
    // Lets the game run on for a while, so a late callback would still be caught.
    Pass(2);
    EXPECT_FALSE(calledAgain);

    // Taking back a like the server reported sends a dislike.
    likes->Like("paris_baker_1");
    EXPECT_THAT(likes->PendingDislikes(), ElementsAre("paris_baker_1"));
    Store();
    // The dislike removes only this player's row and leaves the other one.
    EXPECT_THAT(ServerLikes("paris_baker_1"), ElementsAre("another-player"));
}

TEST_F(POILikesTest, TheSaveOnLeavingSendsThePendingLikes) {
    likes->Like("paris_notredame_1");
    // Losing focus takes the place of an explicit StoreLikeState call here.
    SetFocus(false);
    Await("the save sends the like", [this] { return likes->PendingLikes().empty(); });
    EXPECT_THAT(ServerLikes("paris_notredame_1"), ElementsAre(MultiDevice::GetUserId()));
}

TEST_F(POILikesTest, TheFeedsCountersLiveInTheSavedGame) {
    auto& rewards = Resolve<IPlayerManager>().Player().POIRewardsInfo();
    rewards.RegisterPOIShare(false);
    rewards.RegisterPOIShare(true);
    rewards.RegisterPOILike(true);
    // Both shares enter the total, but just one enters the limit counter, so the flag decides
    // whether a share counts towards the limit.
    EXPECT_EQ(rewards.SharesTotalCount(), 2);
    EXPECT_EQ(rewards.SharesLimitCounter(), 1);
    rewards.ResetPOIShareLimitCounter();
    rewards.RegisterPOIShareRewardReceived();
    // Reads the data object behind the player rather than the rewards wrapper, which shows that
    // the reset and the registrations reached the data to be saved.
    const auto& saved = *Resolve<IPlayerManager>().Player().PlayerDO().POIRewardsData;
    EXPECT_EQ(saved.SharesLimitCounter, 0);
    EXPECT_EQ(saved.SharesRewardsReceivedCount, 1);
    EXPECT_EQ(saved.LikesTotalCount, 1);
}

}  // namespace
}  // namespace QFN
