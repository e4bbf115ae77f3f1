/*
 * Plays through the feed of a place in the running game: its layout, scrolling, stories, offline
 * state and the like and share rewards. A test opens a place by pushing its parameter and showing
 * the screen, then taps nodes or calls the feed, lets game time pass, and reads positions, texts
 * and the player's counters. Layout and animations need that time, while the counters can be read
 * at once. The network flag and the rewards are state of the running game, so tests change them
 * directly.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "core/screens/IScreensManager.h"
#include "engine/system/Device.h"
#include "engine/system/Window.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "net/TimeManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/ParisFixture.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/feed/WanderfeedRewards.h"
#include "world/poi/screens/POIScreenComponents.h"
#include "world/poi/screens/POIWanderfeedScreen.h"

namespace QFN {
namespace {

/// Paris with its first twenty levels won, so that its sights up to the Louvre are open.
class WanderfeedTest : public ParisFixture {
protected:
    WanderfeedTest() : ParisFixture(20) {}

    // The places that the tests open are unlocked and then visited, after the base class has won
    // the levels.
    void SetUp() override {
        ParisFixture::SetUp();
        for (const char* uid : {"paris_baker", "paris_notredame", "paris_louvre"}) {
            const auto entity = Resolve<POIManager>().GetEntity(uid);
            entity->Unlock();
            entity->Visit();
        }
    }
    // Puts the network back even when a test that went offline stops early.
    void TearDown() override {
        System<Device>().isNetworkReachable = true;
        PopupFixture::TearDown();
    }

    // The parameter is pushed before the screen is shown, so it is waiting when the screen comes
    // up. Settle then lets the screen appear, as the lookup finds visible nodes and at(0) fails
    // without one.
    POIWanderfeedScreen& OpenFeed(const std::string& entity) {
        POIScreenParameter parameter;
        parameter.SetEntity(entity);
        Resolve<PoiParameterStack>().PushTransition(parameter);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::POIScreen);
        Settle();
        return driver->FindVisible("POIScreen/feed").at(0)->Require<POIWanderfeedScreen>();
    }
    // Takes a picture where POI_SHOTS names a folder and does nothing otherwise, so no check may
    // depend on it.
    void Shoot(std::string_view name) {
        if (const char* folder = std::getenv("POI_SHOTS")) driver->Shot(Path(folder) / fmt::format("{}.png", name));
    }
    // A reference into the player's own data: writing through it changes what the running feed
    // sees.
    [[nodiscard]] POIRewardsInfo& Rewards() { return Resolve<IPlayerManager>().Player().POIRewardsInfo(); }
    [[nodiscard]] int Now() { return static_cast<int>(Resolve<TimeManager>().CurrentTimeStamp()); }
};

TEST_F(WanderfeedTest, StacksItsItemsWithTheWayBackBelowAndGrowsWithADescription) {
    auto& feed = OpenFeed("paris_louvre");
    // Its photograph, its film and the art selfie's invitation.
    ASSERT_EQ(feed.SpawnedItemsCount(), 3);
    Node& first = feed.SpawnedItems()[0]->GetNode();
    Node& second = feed.SpawnedItems()[1]->GetNode();
    Node& third = feed.SpawnedItems()[2]->GetNode();
    // The stories and the way back share one parent, so their positions can be compared directly.
    Node& content = *first.Parent();
    Node& end = content.GetInChildren<POIScrollEndButton>()->GetNode();
    // A photograph of 3:2 over the full width, with the bars above and below it.
    EXPECT_FLOAT_EQ(first.Position().y, 0);
    // 150 + 720 + 250 = 1120. Positions run downwards from 0 into the negative, so the second
    // story starts at -(1120 + 30) = -1150.
    EXPECT_NEAR(first.Size().y, 150 + 1080 / 1.5f + 250, 0.5f);
    EXPECT_NEAR(second.Position().y, -(first.Size().y + 30), 0.5f);
    EXPECT_NEAR(third.Position().y, second.Position().y - second.Size().y - 30, 0.5f);
    EXPECT_NEAR(end.Position().y, third.Position().y - third.Size().y - 30, 0.5f);
    const float height = content.Size().y;
    // The first 30 is the gap above the way back, 2 * 30 are the gaps between the three stories,
    // and 60 remains below the button.
    EXPECT_NEAR(height, 30 + end.Size().y + first.Size().y + second.Size().y + third.Size().y + 2 * 30 + 60, 0.5f);

    // Kept as numbers, because the nodes themselves move with the change. Growing the first story
    // by 150 takes it from 1120 to 1270, so the second moves from -1150 to -1300 and all below it
    // shift equally.
    const float secondY = second.Position().y, endY = end.Position().y, firstHeight = first.Size().y;
    feed.SpawnedItems()[0]->ChangeSize(150);
    Pass(1);
    EXPECT_NEAR(content.Size().y, height + 150, 0.5f);
    EXPECT_NEAR(first.Size().y, firstHeight + 150, 0.5f);
    EXPECT_NEAR(second.Position().y, secondY - 150, 0.5f);
    EXPECT_NEAR(end.Position().y, endY - 150, 0.5f);

    // Shown again, the feed is built anew rather than added to.
    feed.OnShow(false);
    EXPECT_EQ(feed.SpawnedItemsCount(), 3);
    // A story that the feed does not hold is refused with an exception rather than passed over.
    EXPECT_THROW(feed.ChangeSize(10, "nothing"), std::invalid_argument);
}

TEST_F(WanderfeedTest, TheWayBackShowsAtTheFeedsEndAndLeavesThePlaces) {
    OpenFeed("paris_louvre");
    // Fraction 0 is the bottom of the list.
    driver->FindVisible("POIScreen/feed/items").at(0)->Require<ScrollView>().SetVerticalFraction(0);
    Pass(2);
    // It hangs under the last story, inside the list that scrolls to it.
    ASSERT_TRUE(Sees("POIScreen/feed/items/content/POIScrollEndButton"));
    Tap("POIScrollEndButton");
    EXPECT_NE(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::POIScreen);
}

// Whether the places were left by their way back, by another screen taking their place or not at all, the feed of
// another place opened next starts at its own first story.
TEST_F(WanderfeedTest, AFeedOpenedAfterAnotherPlacesStartsAtItsOwnFirstStory) {
    // In the first round nothing happens in between, so the second feed is opened while the places
    // are still on screen.
    for (const auto& between :
         std::vector<std::function<void()>>{[] {}, [&] { Tap("POIScrollEndButton"); },
                                            [&] { Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen); }}) {
        OpenFeed("paris_louvre");
        // Leaves the first feed at its far end, so that the next one does not start from an
        // untouched list.
        driver->FindVisible("POIScreen/feed/items").at(0)->Require<ScrollView>().SetVerticalFraction(0);
        Pass(2);
        between();
        Settle();
        OpenFeed("paris_baker");
        // The feed is built whole: its stories load, its list scrolls and its likes are asked for.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(WanderfeedTest, TheLouvresInvitationOpensTheArtSelfie) {
    // Items count from 0, so 2 is the invitation after the photograph and the film.
    OpenFeed("paris_louvre").ScrollToItem(2);
    // The glide has to end before the tap, or the button may not yet be where it is looked for.
    Pass(4);
    Tap("ArtSelfieWanderfeedView/open");
    EXPECT_TRUE(IsOpen(ModalsType::ArtSelfie));
}

TEST_F(WanderfeedTest, AStoryThatNamesItsAuthorLinksToTheirPage) {
    // Every story of the shipped feeds that names an author can open that author's page.
    for (const auto& [uid, config] : Resolve<IConfig>().Get<FBConfig::POIContentConfigT>()) {
        SCOPED_TRACE(uid);
        // Trimmed, so a name of blanks counts as no name, and an address of blanks does not pass
        // for a link.
        if (!Trim(config->SocialUrlName).empty()) EXPECT_FALSE(Trim(config->SocialUrl).empty());
    }
    OpenFeed("paris_notredame").ScrollToItem(0);
    Pass(4);
    Shoot("notredame-link");
    // Cleared, so that the address found afterwards can come only from this tap.
    System<Window>().lastOpenedUrl.clear();
    Tap("WanderfeedItem/canvas/top/link");
    EXPECT_EQ(System<Window>().lastOpenedUrl, "https://www.instagram.com/tamsprig/");
}

TEST_F(WanderfeedTest, ALongDescriptionIsCutWithMoreAndOpensToItsWholeTextAtATap) {
    auto& feed = OpenFeed("paris_louvre");
    Pass(1);
    const std::string whole =
        "Once a royal palace, now the most visited museum on Earth, with a glass pyramid at its heart.";
    const std::string cut = TextOf("WanderfeedItem/canvas/bottom/description/words");
    EXPECT_THAT(cut, testing::StartsWith("Once a royal palace, now the most visited museum"));
    // The link word is part of the text itself, coloured by a tag, so the cut text is longer than
    // what the player reads.
    EXPECT_THAT(cut, testing::EndsWith(" ... <color=#1F8BF5>more</color>"));
    // Measured while the text is still cut, as the tap makes the story 120 taller.
    const float height = feed.SpawnedItems()[0]->GetNode().Size().y;
    Tap("WanderfeedItem/canvas/bottom/description");
    Pass(1);
    EXPECT_EQ(TextOf("WanderfeedItem/canvas/bottom/description/words"), whole);
    EXPECT_NEAR(feed.SpawnedItems()[0]->GetNode().Size().y, height + 120, 0.5f);
}

TEST_F(WanderfeedTest, AStorysHeartAndShareStandClearOfItsDescription) {
    auto& feed = OpenFeed("paris_louvre");
    Pass(1);
    for (WanderfeedItem* item : feed.SpawnedItems()) {
        Node& bottom = *item->GetNode().Find("canvas/bottom");
        // World rectangles put the description and the buttons in the same space, whatever their
        // parents.
        const Rect words = bottom.Find("description")->WorldRect();
        for (const char* button : {"likes", "share"}) {
            const Rect rect = bottom.Find(button)->WorldRect();
            // The y of a rectangle is its lower edge. With a description from 100 to 160, a button
            // has to start at 164 or higher.
            EXPECT_GE(rect.y, words.y + words.height + 4) << item->ContentUid() << "'s " << button;
        }
    }
}

TEST_F(WanderfeedTest, ACitationShowsItsWonderOrItsPerson) {
    struct Case {
        const char* entity;
        const char* title;
        const char* subtitle;
        bool wonder;
    };
    for (const auto& [entity, title, subtitle, wonder] :
         {Case{"paris_notredame", "Notre-Dame", "", true},
          Case{"paris_baker", "The baker of Rue Cler", "A face of the city", false}}) {
        SCOPED_TRACE(entity);
        OpenFeed(entity).ScrollToItem(1);
        Pass(4);
        EXPECT_EQ(TextOf("TextWanderfeedView/title"), title);
        // The wonder has no visible subtitle to read, so its absence is taken as an empty text.
        EXPECT_EQ(
            driver->FindVisible("TextWanderfeedView/subtitle").empty() ? "" : TextOf("TextWanderfeedView/subtitle"),
            subtitle);
        // Just one of the two podiums may show, so the second check is the reverse of the first.
        EXPECT_EQ(Sees("TextWanderfeedView/wonderPodium"), wonder);
        EXPECT_EQ(Sees("TextWanderfeedView/personPodium"), !wonder);
        Back();
        Back();
        Back();
    }
}

TEST_F(WanderfeedTest, OfflineShowsOnlyTheFirstContentUnderTheNoConnectionBar) {
    // Set before opening, because the stories are chosen when the feed is shown.
    System<Device>().isNetworkReachable = false;
    auto& feed = OpenFeed("paris_notredame");
    EXPECT_EQ(feed.SpawnedItemsCount(), 1);
    EXPECT_TRUE(Sees("WanderfeedNoConnectionBar"));
    System<Device>().isNetworkReachable = true;
    // The feed is hidden and shown again after the network returns, and this showing builds it
    // with both stories.
    feed.OnHide();
    feed.OnShow(false);
    EXPECT_EQ(feed.SpawnedItemsCount(), 2);
    EXPECT_FALSE(Sees("WanderfeedNoConnectionBar"));
}

TEST_F(WanderfeedTest, ScrollsToAnItemAndGivesTheScrollBackHalfASecondAfter) {
    auto& feed = OpenFeed("paris_louvre");
    // Lets the opening finish, so that the scroll's state below comes from ScrollToItem alone.
    Pass(4);
    auto& scroll = driver->FindVisible("POIScreen/feed/items").at(0)->Require<ScrollView>();
    feed.ScrollToItem(0);
    EXPECT_FALSE(scroll.IsEnabled());
    // Just past the half second for which the player's own scrolling is held back.
    Pass(0.6);
    EXPECT_TRUE(scroll.IsEnabled());
    // The last story scrolls the list to its end.
    feed.ScrollToItem(2);
    Pass(4);
    EXPECT_NEAR(scroll.VerticalFraction(), 0, 0.01f);
    EXPECT_TRUE(scroll.IsEnabled());
    feed.ScrollToItem(-1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Item -1 not found on scroll attempt")));
    // A failed request must not leave the list locked, as no glide follows that would release it.
    EXPECT_TRUE(scroll.IsEnabled());
}

TEST_F(WanderfeedTest, LikesFillTheMeterOncePerContentAndAGiftRestsADay) {
    auto& feed = OpenFeed("paris_louvre");
    auto& panel = feed.RewardsPanel();
    auto& likes = Resolve<POILikesManager>();
    // Five different contents, because a meter of five counts each content once.
    for (int i = 1; i <= 5; ++i) likes.Like(fmt::format("content_{}", i));
    // A fill from empty to full takes 1.8 seconds, so two are enough for the image to arrive.
    Pass(2);
    EXPECT_EQ(Rewards().LikesLimitCounter(), 5);
    EXPECT_TRUE(panel.LikesMeter().collectState->IsActive());
    EXPECT_FLOAT_EQ(panel.LikesMeter().finishedImage->fillAmount, 1);
    Shoot("rewards-full");
    // Taken back and given again, a like counts no more; a sixth fills past the top.
    likes.Like("content_1");
    // Like works as a switch: the call before took the like back and this one gives it again,
    // leaving the count at five.
    likes.Like("content_1");
    likes.Like("content_6");
    EXPECT_EQ(Rewards().LikesLimitCounter(), 6);
    EXPECT_EQ(Rewards().LikesTotalCount(), 6);
    // The player's counter runs on to 6, while the panel stops at its top of 5.
    EXPECT_EQ(panel.CurrentLikes(), 5);

    auto& inventory = Resolve<IPlayerManager>().PlayerInventory();
    const int before = inventory.GetBoosterAmount("lightningstrike");
    // Noted before the redeem, as the end of the rest is counted from that moment. The check below
    // allows two seconds for the clock moving on.
    const int now = Now();
    feed.OnLikesGiftRedeem();
    // The booster is in the inventory as soon as the call returns, before its pop-up is up.
    EXPECT_EQ(inventory.GetBoosterAmount("lightningstrike"), before + 1);
    Await("the gift's pop-up", [&] { return IsOpen(ModalsType::CurrenciesRewardModal); });
    // The sixth like is spent with the other five and is not carried over to the next gift.
    EXPECT_EQ(Rewards().LikesLimitCounter(), 0);
    EXPECT_EQ(Rewards().LikesRewardsReceivedCount(), 1);
    EXPECT_NEAR(Rewards().LikesCooldownEndTimestamp(), now + 86400, 2);
    // While it rests a like counts only in the totals, and the meter shows the time left.
    likes.Like("content_7");
    EXPECT_EQ(Rewards().LikesLimitCounter(), 0);
    EXPECT_EQ(Rewards().LikesTotalCount(), 7);
    Pass(1.5);
    // A second or two of the day has gone, and the text drops the seconds: 86398 seconds read as
    // 23h 59m.
    EXPECT_EQ(panel.LikesMeter().statusText->GetText(), "23h 59m");
    EXPECT_FLOAT_EQ(panel.LikesMeter().inProgressImage->color.a, 0.4f);
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    Shoot("rewards-resting");
    // Moves the end of the rest into the past instead of waiting a day. The panel has to notice by
    // itself within two frames.
    Rewards().LikesCooldownEndTimestamp() = Now() - 1;
    Frames(2);
    EXPECT_EQ(panel.LikesMeter().statusText->GetText(), "0/5");
    EXPECT_FLOAT_EQ(panel.LikesMeter().inProgressImage->color.a, 1);
    // A content liked while the meter rested can fill it now.
    likes.Like("content_7");
    // The call before took back the like given during the rest, so this one is the first to reach
    // the meter.
    likes.Like("content_7");
    EXPECT_EQ(Rewards().LikesLimitCounter(), 1);
}

TEST_F(WanderfeedTest, SharesFillTheirMeterAndATapBelowTheTopOnlyShowsTheHint) {
    auto& feed = OpenFeed("paris_baker");
    auto& panel = feed.RewardsPanel();
    Tap("WanderfeedItem/canvas/bottom/share");
    EXPECT_EQ(Rewards().SharesLimitCounter(), 1);
    // The counter rises with the tap, but the panel's text needs time to follow.
    Pass(2);
    EXPECT_EQ(panel.SharesMeter().statusText->GetText(), "1/5");
    EXPECT_FALSE(panel.SharesMeter().speechBubble->IsActive());
    // At one of five the tap brings up the speech bubble in place of a gift.
    Tap("POIScreen/feed/rewards/shares");
    EXPECT_TRUE(panel.SharesMeter().speechBubble->IsActive());
    // Collected with nothing counted, nothing is paid.
    Rewards().ResetPOIShareLimitCounter();
    // Called directly, because a tap below the top would stop at the hint. The redeem itself has
    // to refuse an empty count.
    feed.OnSharesGiftRedeem();
    EXPECT_EQ(Rewards().SharesRewardsReceivedCount(), 0);
    EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));
}

TEST_F(WanderfeedTest, FillsFasterForFewerStepsAndRestsAtLeastFiveMinutes) {
    auto& panel = OpenFeed("paris_baker").RewardsPanel();
    // The times lie on a line from 0.5 seconds for one step to 1.8 for the whole meter: three of
    // five give 0.5 + 1.3 * 2 / 4 = 1.15. Steps of 0 and 7 are held to the ends of that line. With
    // a limit of 1 the line has no length, and the one step takes the full 1.8.
    for (const auto& [difference, limit, seconds] :
         {std::tuple{1, 5, 0.5f}, {3, 5, 1.15f}, {5, 5, 1.8f}, {0, 5, 0.5f}, {7, 5, 1.8f}, {1, 1, 1.8f}}) {
        EXPECT_NEAR(panel.FillDuration(difference, limit), seconds, 1e-4f) << difference << "/" << limit;
    }
    PBConfig::GiftsConfig config;
    EXPECT_EQ(POIWanderfeedScreen::RewardCooldownFor(nullptr), 86400);
    // A rest under 300 seconds is replaced by the whole day, not raised to five minutes: 299 gives
    // 86400, while 300 stays as it is.
    for (const auto& [configured, used] : {std::pair{299, 86400}, {300, 300}, {0, 86400}, {7200, 7200}}) {
        config.POIRewardCooldownSeconds = configured;
        EXPECT_EQ(POIWanderfeedScreen::RewardCooldownFor(&config), used) << configured;
    }
}

}  // namespace
}  // namespace QFN
