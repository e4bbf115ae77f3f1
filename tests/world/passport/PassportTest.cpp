/*
 * Runs the passport, a book with the player's page, a page for each city and the event stamps,
 * inside a started game, and checks it by what the screen shows, what the controllers keep and
 * what the wallet and the badges count. A test usually prepares wins or completed events first,
 * asks PassportManager to show a tab, and then takes the controller from OpenedPassport(), which
 * waits until the book is up. Pass(), Settle() and Await() move the game on, so where a check
 * stands among them is part of what it checks. Many tests end with TakeErrors(), which makes an
 * error logged along the way a failure. The fixtures for a tablet and for windows of two shapes
 * set the window's size and reuse the same helpers, while two plain tests check stamps and dates
 * without a game.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/IResourceCache.h"
#include "config/IConfig.h"
#include "config_tables/QuestTables.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "hud/Notifiers.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "social/teams/ISocialManager.h"
#include "support/DrawnAt.h"
#include "support/EveryLanguage.h"
#include "support/FormChannel.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/globe/LocationsPanel.h"
#include "world/passport/PassportFullscreenStampPanel.h"
#include "world/passport/PassportGameEventStampView.h"
#include "world/passport/PassportRanksObjectiveView.h"
#include "world/passport/PassportTabCityController.h"
#include "world/passport/PassportTabCityView.h"
#include "world/passport/PassportTabEventsController.h"
#include "world/passport/PassportTabEventsView.h"
#include "world/passport/PassportTabInfoController.h"
#include "world/passport/PassportTabInfoView.h"
#include "world/poi/PoiParameterStack.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN::PassportTests {
namespace {

using enum PassportEventMasteryState;

/// The real game, with the shipped passport: the tulip fair's stars take 1, 2 and 3 more wins.
class PassportTest : public PopupFixture {
protected:
    // Resolved anew at each call and not kept, so it also finds the manager of the second game in
    // the test that quits and starts again.
    PassportManager& Passport() { return Resolve<PassportManager>(); }

    // Pop-ups that come up with the screen are closed here, so a test begins on a bare screen. A
    // test that expects the passport to come back with a screen must therefore call the screens'
    // builder itself.
    void ShowScreen(ScreenType screen) {
        Resolve<IScreensBuilder>().ShowScreen(screen);
        Settle();
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }

    // Does not ask for the passport: a test calls ShowPassportModal() or ShowCityTab() first, or
    // this wait has nothing to wait for. The controller it returns is the pop-up's own, not a
    // copy.
    PassportModalController& OpenedPassport() {
        Settle();
        // The queue holds the passport while the top bar still counts a reward claimed just before.
        Await("the passport", [&] { return IsOpen(ModalsType::Passport); });
        // Reached after the wait, so the tabs and the page number may be read at once.
        return Popup<PassportModalController>(ModalsType::Passport);
    }

    /// Paris's page of the passport, open over its map once its first levels are won and its goals counted.
    void OpenParisPageAfterWinning(int levels) {
        // The order matters: the city needs its state before its levels can be won, and the quests
        // are refreshed after the wins, so that the goals count them before the page is shown.
        auto& cities = Resolve<ILocationManager>();
        cities.InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        // Wins the levels from 1 up to the given one at the default stage. With 3, the goal of
        // three levels is reached and the one of eight stands at 3.
        WinParis(cities, Resolve<IPlayerManager>().Player(), 1, levels);
        ShowScreen(ScreenType::MapScreen);
        Resolve<QuestManager>().QuestsConditionsRefresh();
        Passport().ShowCityTab("paris");
        OpenedPassport();
        Pass(1);
    }

    // Writes a picture only where POI_SHOTS names a folder. Without it the call does nothing, so
    // no check may depend on a shot.
    void Shoot(std::string_view name) {
        if (const char* folder = std::getenv("POI_SHOTS")) driver->Shot(Path(folder) / fmt::format("{}.png", name));
    }

    /// The page's number as the controller keeps it, checked against the one printed at the foot of the page.
    int PageOf(const PassportModalController& passport) {
        // Needs a chosen tab, as the current tab is dereferenced without a check.
        const int number = passport.Controller(*passport.CurrentTab())->CurrentPageNumber();
        // A mismatch is reported but does not stop the test, and the controller's number is
        // returned either way.
        EXPECT_EQ(TextOf("pageNumber"), std::to_string(number));
        return number;
    }
};

// The wins between stars add up to the totals that a star needs: 1 for the first, 1 + 2 = 3 for
// the second, 3 + 3 = 6 for the third. Between two totals the lower star holds, so 4 and 5 wins
// still give the second.
TEST_F(PassportTest, CompletionsEarnStarsByTheMilestonesAndMasteryByWhatThePageHasShown) {
    EXPECT_EQ(Passport().GoalToAchieve("tulipfair", PassportStarIndex::Star2), 3);
    EXPECT_EQ(Passport().GoalToAchieve("tulipfair", PassportStarIndex::Star3), 6);
    struct Case {
        int count, visited;
        PassportStarIndex star;
        PassportEventMasteryState mastery;
    };
    // The mastery sets the star that the count earns beside the star last seen. Five wins earn
    // star 2: with 2 seen the level is plain, but with 3 seen it is still just unlocked, so the
    // two must be equal and a higher seen star does not do. The last case, nine wins, shows that a
    // count past the last total stays at star 3.
    for (const auto& [count, visited, star, mastery] :
         {Case{0, 0, PassportStarIndex::None, Locked}, Case{1, 0, PassportStarIndex::Star1, Level1JustUnlocked},
          Case{2, 1, PassportStarIndex::Star1, Level1}, Case{4, 1, PassportStarIndex::Star2, Level2JustUnlocked},
          Case{5, 3, PassportStarIndex::Star2, Level2JustUnlocked}, Case{5, 2, PassportStarIndex::Star2, Level2},
          Case{9, 3, PassportStarIndex::Star3, Level3}}) {
        EXPECT_EQ(Passport().CompletedCountToStarIndex(count, "tulipfair"), star) << count;
        EXPECT_EQ(Passport().CompletedCountToMasteryLevel(count, visited, "tulipfair"), mastery) << count << visited;
    }
    // An unknown event yields settings with an empty uid, which is how a caller can tell that
    // nothing was found.
    EXPECT_TRUE(Passport().GetGameEventSettings("nosuchevent").GameEventUid.empty());
}

// Follows six wins through the three signs of a new star: the event sent at once, the notifier's
// count, and the star last visited, which changes when the stamps are shown.
TEST_F(PassportTest, ANewStarIsAnnouncedAndBadgedUntilTheStampsAreSeen) {
    int announced = 0;
    Object listener;
    // The handler writes to a local counter by reference, so it may only run while this test's
    // frame is alive.
    Resolve<IEventDispatcher>().AddListener<PassportGameEventStateUpdatedEvent>(&listener,
                                                                                [&announced] { ++announced; });
    std::vector<int> after;
    for (int win = 1; win <= 6; ++win) {
        Passport().IncrementGameEvent("tulipfair");
        after.push_back(announced);
    }
    // One entry for each win, holding the announcements so far. The number rises at wins 1, 3 and
    // 6, the totals of the stars, and stands still at 2, 4 and 5.
    EXPECT_THAT(after, testing::ElementsAre(1, 1, 2, 2, 2, 3));
    // A completion without an event's uid must leave the fair alone: its list keeps six time
    // stamps, one for each win above.
    Passport().IncrementGameEvent("");
    auto& passport = Resolve<IPlayerManager>().Player().PassportInfo();
    EXPECT_EQ(passport.GetGameEventCompletedTimeStamps("tulipfair").size(), 6u);
    // The three stars of a single event count as three, not as one event with news.
    EXPECT_EQ(Resolve<NotifierAggregator>().GetPassportNotifier().GetStatus(), 3);

    Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    Settle();
    // Showing the tab of the stamps is enough to clear the count; no stamp has to be tapped.
    EXPECT_EQ(Resolve<NotifierAggregator>().GetPassportNotifier().GetStatus(), 0);
    // The highest star earned is the one remembered as seen, which turns the just unlocked level
    // into a plain one at the next look.
    EXPECT_EQ(passport.GetLastVisitedStarIndex("tulipfair"), 3);
}

// Follows the page along its own clock: after half a second the stamps are there, some three
// seconds later the stamp of the new star has opened by itself, and its collect button is still
// missing while the bar fills.
TEST_F(PassportTest, AJustEarnedStarOpensItsStampWhoseThirdStarPaysTheFullReward) {
    for (int win = 0; win < 6; ++win) Passport().IncrementGameEvent("tulipfair");
    Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    auto& modal = OpenedPassport();
    // The cast result is dereferenced at once, so a tab with another controller would crash the
    // test here and not fail a check.
    auto& events = *dynamic_cast<PassportTabEventsController*>(modal.Controller(PassportTab::Events));
    // Fatal on purpose, as the next line reads the first entry of the list.
    ASSERT_EQ(events.CurrentState().size(), 4u) << "the fair, the cup and the two mayors";
    EXPECT_EQ(events.CurrentState()[0].MasteryLevel, Level3JustUnlocked);
    // The pages can still be turned now; once the stamp has opened by itself they cannot, until it
    // is closed.
    EXPECT_TRUE(events.View()->CanBeFlipped);
    // The fair's stamp has its picture and its three stars; the places after the four events are empty.
    Pass(0.5);
    EXPECT_TRUE(Sees("stamp1/stamp/mark/star3"));
    EXPECT_FALSE(Sees("stamp1/slot/seal"));
    EXPECT_EQ(TextOf("stamp5/slot/name"), "Coming soon");
    Shoot("stamps");
    Pass(3);
    EXPECT_FALSE(events.View()->CanBeFlipped) << "the stamp of the new star opens by itself";
    EXPECT_TRUE(Sees("fullscreen"));
    // Taken once and asked again after the stamp closes, so the same animator is followed from
    // "ShowPanel" back to "Idle".
    Animator& page = *events.View()->PageAnimator;
    EXPECT_EQ(page.CurrentState(), "ShowPanel") << "the stamps step back behind it";
    Pass(2.5);
    EXPECT_FALSE(Sees("fullscreen/collect")) << "the bar has just filled";
    // Shown a second time, the stamp has its collect button within half a second, where the first
    // showing still lacked it after 2.5 seconds of waiting.
    dynamic_cast<PassportTabEventsView*>(events.View())->ShowFullscreenStamp("tulipfair");
    Pass(0.5);
    EXPECT_TRUE(Sees("fullscreen/collect"));
    Shoot("stamp");
    Tap("fullscreen/close");
    EXPECT_TRUE(events.View()->CanBeFlipped);
    EXPECT_EQ(page.CurrentState(), "Idle") << "and come forward again";
    // The stamp is opened again so that the reward is collected from an open stamp, as a player
    // would do it.
    dynamic_cast<PassportTabEventsView*>(events.View())->ShowFullscreenStamp("tulipfair");
    Pass(0.5);

    // Read just before the claim, so that the difference of 500 belongs to this reward alone.
    const auto coins = Resolve<IWalletManager>().Balance().GetValueFor("regular");
    events.CollectFullProgressReward("tulipfair");
    EXPECT_EQ(Resolve<IWalletManager>().Balance().GetValueFor("regular"), coins + 500);
    EXPECT_TRUE(Passport().IsFullProgressRewardCollected("tulipfair"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The events are made anew (a new saved game, a changed config) while the page still waits for its stamps' pictures.
TEST_F(PassportTest, StampsWhosePicturesArriveAfterTheirEventsWereMadeAnewStillShow) {
    // One win is enough to give the fair a stamp with a picture to load.
    Passport().IncrementGameEvent("tulipfair");
    Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    // OpenedPassport() is not used here, because it settles the game first, and this test needs
    // the moment between the opening of the book and the arrival of the picture.
    Await("the passport", [&] { return IsOpen(ModalsType::Passport); });
    ASSERT_TRUE(IsOpen(ModalsType::Passport));
    ASSERT_FALSE(Sees("stamp1/stamp")) << "the picture is still on its way";
    // Rebuilds the events while the page waits, so what the page kept from before must not be
    // needed when the picture comes.
    Resolve<GameEventManager>().Setup();
    Pass(0.5);
    EXPECT_TRUE(Sees("stamp1/stamp"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Each showing of the stamps holds their pictures; closing the book gives them back, however often it opened.
TEST_F(PassportTest, TheStampsPicturesAreLetGoWhenTheBookCloses) {
    Passport().IncrementGameEvent("tulipfair");
    // Cuts the picture's line out of the cache's dump, from its key up to the end of the line, or
    // gives "none" where the key is absent. If the line is the last one and has no line break, the
    // length is far too large and substr() stops at the end of the text.
    const auto held = [this] {
        const std::string dump = Resolve<IResourceCacheHandle>().ToString();
        const auto at = dump.find("tulipfair_mainbackground_Preview :");
        if (at == std::string::npos) return std::string("none");
        return dump.substr(at, dump.find('\n', at) - at);
    };
    // Two rounds, because a reference that is left behind shows in the second: the count would
    // then read 2 while the book is open.
    for (int opening = 1; opening <= 2; ++opening) {
        Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
        OpenedPassport();
        Pass(0.5);
        ASSERT_TRUE(Sees("stamp1/stamp")) << opening;
        // The comma belongs to the check, as without it a count of 10 or 12 would match as well.
        EXPECT_THAT(held(), testing::HasSubstr("NumRefs: 1,")) << opening;
        Tap("PassportModal/close");
        Pass(1);
        ASSERT_FALSE(IsOpen(ModalsType::Passport));
        // Stronger than a count of zero: the picture's entry is gone from the dump altogether.
        EXPECT_EQ(held(), "none") << opening;
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A stamp's picture that arrives once the book has closed is dropped: the closed page neither sets up its stamp nor
// opens the stamp of a new star by itself, and holds no picture.
TEST_F(PassportTest, AStampsPictureThatArrivesAfterTheBookClosedIsDropped) {
    // Six wins make the third star new, so an open page would later show its stamp by itself. That
    // gives the closed page something it must not do.
    for (int win = 0; win < 6; ++win) Passport().IncrementGameEvent("tulipfair");
    Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    Await("the passport", [&] { return IsOpen(ModalsType::Passport); });
    // Makes sure that the book really closes before the picture arrives; otherwise the rest would
    // pass without testing anything.
    ASSERT_FALSE(Sees("stamp1/stamp")) << "the picture is still on its way";
    const auto& modal = Popup<PassportModalController>(ModalsType::Passport);
    // The page's node is kept from before the closing and read after it, so the test relies on the
    // closed pop-up keeping its nodes.
    const Node& page = modal.Controller(PassportTab::Events)->View()->GetNode();
    Resolve<IModalsManager>().HideAllModals();
    // Longer than the 3.5 seconds after which an open page has shown the stamp of a new star, so a
    // late opening would be caught.
    Pass(5);
    ASSERT_FALSE(IsOpen(ModalsType::Passport));
    // Asks the node's own active flag. Sees() would not do, since nothing of a closed book is
    // visible whatever its nodes are set to.
    EXPECT_FALSE(page.Find("stamp1/stamp")->IsActive());
    EXPECT_FALSE(page.Find("fullscreen")->IsActive());
    EXPECT_THAT(Resolve<IResourceCacheHandle>().ToString(),
                testing::Not(testing::HasSubstr("tulipfair_mainbackground_Preview")));

    // The dropped picture must not leave the page believing that it is loaded or still loading.
    Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    OpenedPassport();
    Pass(0.5);
    EXPECT_TRUE(Sees("stamp1/stamp")) << "the next showing loads it anew";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The server's date is compared with the device's, each as a calendar day, and the device's time
// is taken only where the days differ.
TEST_F(PassportTest, ACompletionIsStampedWithTheDevicesTimeWhenItsDateIsADayApart) {
    // The zone is set so that the result does not hang on the machine that runs the test; tzset()
    // makes the C library read the new value.
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    // 23:30 UTC on the 5th is already the 6th in Paris.
    const double server = 1767655800;  // 2026-01-05 23:30 UTC
    // The device is 100 seconds ahead, at 23:31:40 UTC, which in Paris is 00:31:40 on the 6th. The
    // server's day is the 5th, so the device's time wins.
    EXPECT_EQ(PassportManager::CompletionTimeStamp(server, 1767655900), 1767655900);
    // Here the server stands at 21:30 UTC and the device at 21:20 UTC, 22:20 in Paris. Both fall
    // on the 5th, so the server's time is kept although the clocks differ by ten minutes.
    EXPECT_EQ(PassportManager::CompletionTimeStamp(server - 7200, 1767648000), static_cast<int>(server - 7200));
    // The zone belongs to the whole process, so a later test would otherwise read its dates in
    // Paris time. The checks above are not fatal, so these lines are reached even when one fails.
    unsetenv("TZ");
    tzset();
}

// Opened from the map, the book starts at the player's city; opened from the main screen, at the
// player's own page.
TEST_F(PassportTest, TheBookOpensWhereThePlayerIsAndTurnsItsPages) {
    ShowScreen(ScreenType::MapScreen);
    Passport().ShowPassportModal();
    auto& passport = OpenedPassport();
    EXPECT_EQ(passport.CurrentTab(), PassportTab::City);
    EXPECT_EQ(PageOf(passport), 2);

    // Two turns are asked for at once. The page goes from 2 to 3 and not to 4, so a turn asked for
    // during another is dropped and not queued.
    passport.FlipForward();
    passport.FlipForward();  // dropped: the first turn takes a second
    // A little more than the second that a turn takes. With a shorter wait the next turn would be
    // dropped as well.
    Pass(1.2);
    EXPECT_EQ(PageOf(passport), 3);
    passport.FlipForward();
    Pass(1.2);
    ASSERT_EQ(passport.CurrentTab(), PassportTab::Events);
    // With two cities the stamps stand on page 2 + 2 = 4: one page for the player, two for the
    // cities, then this one.
    EXPECT_EQ(PageOf(passport), passport.LocationsCount() + 2);
    // The numbers run through the book: the player's page, one page for each city, then the stamps.
    EXPECT_EQ(passport.LocationsCount(), 2);
    // A tab turns the book over several pages at once, and takes no longer than a single turn.
    passport.OnTabSelected(PassportTab::Info);
    Pass(1.2);
    EXPECT_EQ(passport.CurrentTab(), PassportTab::Info);
    EXPECT_EQ(PageOf(passport), 1);
    // The book is a ring: back from page 1 leads to the last page, 4.
    passport.FlipBackward();
    Pass(1.2);
    EXPECT_EQ(passport.CurrentTab(), PassportTab::Events);
    EXPECT_EQ(PageOf(passport), 4);

    Resolve<IModalsManager>().HideAllModals();
    // The screen is changed only after the book has closed, as the tab that it opens on is chosen
    // when it is asked for.
    ShowScreen(ScreenType::MainScreen);
    Passport().ShowPassportModal();
    auto& info = OpenedPassport();
    EXPECT_EQ(info.CurrentTab(), PassportTab::Info);
    // The dialog takes the passport's place and does not lie over it, as the next checks show: one
    // is open and the other is not.
    dynamic_cast<PassportTabInfoController*>(info.Controller(PassportTab::Info))->ChangeNameClickedHandler();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::ChangeName));
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // The dialog leads back to the player's own page.
    Popup(ModalsType::ChangeName).Hide();
    // Nothing here asks for the passport again; closing the dialog brings it back.
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Passport));
    // The reference from before the dialog is used once more, so this relies on one controller
    // serving both showings.
    EXPECT_EQ(info.CurrentTab(), PassportTab::Info);
}

// Goes through the lines of the player's page, first their texts and then where each one leads.
TEST_F(PassportTest, ThePlayersPageCountsTheCitiesAndLeadsToTheirPages) {
    auto& cities = Resolve<LocationManager>();
    cities.InitStateOfLocation("paris");
    // Three levels make Paris a city explored but not completed, so the two lines show different
    // counts, 1 and 0.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 3);
    Resolve<IPlayerManager>().Player().NumberOfCompletedDailyTours() = 4;
    ShowScreen(ScreenType::MainScreen);
    Passport().ShowPassportModal();
    auto& passport = OpenedPassport();
    ASSERT_EQ(passport.CurrentTab(), PassportTab::Info);
    // The total is asked of the page and not written down, so another city in the config does not
    // break the test.
    auto& page = driver->FindVisible("PassportModal/info").at(0)->Require<PassportTabInfoView>();
    EXPECT_EQ(TextOf("PassportModal/info/cities/label"), fmt::format("Cities explored: 1/{}", page.TotalCityNumber()));
    EXPECT_EQ(TextOf("PassportModal/info/completed/label"),
              fmt::format("Cities completed: 0/{}", page.TotalCityNumber()));
    EXPECT_EQ(TextOf("PassportModal/info/tours/label"), "Daily tours: 4");
    EXPECT_EQ(TextOf("PassportModal/info/uid"), Resolve<IAccountManager>().Profile().Uid());
    Shoot("info");

    // The daily tour waits for its level; the completed cities lead to the first one still open.
    ASSERT_FALSE(Resolve<DailyEventManager>().IsReachedRequiredLevel());
    // The handlers are called directly, so these steps check where a line leads, not whether it
    // can be tapped.
    auto& controller = *dynamic_cast<PassportTabInfoController*>(passport.Controller(PassportTab::Info));
    controller.DailyTourClickedHandler();
    Settle();
    // Below its level the daily tour does nothing: the book stays open.
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    controller.CitiesCompletedClickedHandler();
    Pass(1.2);
    EXPECT_EQ(passport.CurrentTab(), PassportTab::City);

    // The trophies close the book after half a second, and lead to the world's players once the teams are open.
    passport.OnTabSelected(PassportTab::Info);
    // The turn back to the player's page has to end before the next step, or two movements would
    // overlap.
    Pass(1.2);
    controller.TrophiesClickedHandler();
    // Still before the half second is over, so the book must be open; the next wait brings the
    // time to 0.8 seconds, when it must have closed.
    Pass(0.3);
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    Pass(0.5);
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    // Compares two answers and fixes neither, so the check holds whether or not the saved game has
    // the teams open.
    EXPECT_EQ(IsOpen(ModalsType::LeaderboardModal), Resolve<ISocialManager>().IsSocialUnlocked());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The friends' line counts the friends that the server lists, asked again at each opening.
TEST_F(PassportTest, ThePlayersPageCountsTheirFriends) {
    // The count comes from the server after the page is up, so its text is awaited and not read at
    // once.
    ShowScreen(ScreenType::MainScreen);
    const std::string friends = "PassportModal/info/friends/label";
    // The second opening goes the same way as the first, so a new count can only come from asking
    // the server again.
    const auto open = [&] {
        Passport().ShowPassportModal();
        OpenedPassport();
    };
    open();
    Await("the friends' count", [&] { return TextOf(friends) == "Friends on the road: 0"; });
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    const std::string me = MultiDevice::GetUserId();
    // A friendship needs a request from both sides. Each of the two others asks the player and is
    // asked back, which makes two friends.
    for (const std::string other : {"bob", "anne"}) {
        FormAs(Backend(), other, "social.addFriendRequest", {{"friend_id", me}});
        FormAs(Backend(), me, "social.addFriendRequest", {{"friend_id", other}});
    }
    open();
    // The old text may stand there until the answer comes, so the wait is for the new number
    // itself.
    Await("the new count", [&] { return TextOf(friends) == "Friends on the road: 2"; });
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Follows the first rank from the globe's button to its claim: the same progress must show on the
// globe and on the page, and the claim must start the next rank.
TEST_F(PassportTest, ANewTravellerIsATouristOnTheWayToExplorerAndClaimsTheRank) {
    ShowHudOnTheGlobe();
    Pass(1);
    // The three are filled by reference. They start at -1, which is no possible progress, so a
    // value that is left unset fails the check.
    int start = -1, current = -1, most = -1;
    Passport().GetRankQuestProgress(start, current, most);
    EXPECT_EQ(std::tuple(start, current, most), std::tuple(1, 1, 2)) << "one city open, two make an explorer";
    EXPECT_EQ(TextOf("globeFlow/passportHolder/rankText"), "1/2");
    Shoot("rank-globe");

    // Added before the tap, since what was sent earlier is not recorded.
    const auto analytics = RecordedAnalytics::Add();
    Tap("globeFlow/passportHolder/passport");
    auto& passport = OpenedPassport();
    ASSERT_EQ(passport.CurrentTab(), PassportTab::Info);
    // Only the beginning of the entry is compared, so fields that follow the item do not matter.
    EXPECT_THAT(analytics->events,
                testing::Contains(testing::StartsWith(
                    R"(dau_interactions {"category":"tap_on_hud","family":"globe","item":"passport")")));
    EXPECT_EQ(TextOf("PassportModal/info/rankText"), "1/2");
    EXPECT_EQ(TextOf("PassportModal/info/rank"), "Tourist");
    EXPECT_EQ(TextOf("PassportModal/info/nextRank"), "Explorer");
    EXPECT_EQ(TextOf("PassportModal/info/nextRankDetail"), "Explore 2 cities");
    Shoot("rank-info");

    // The first rank is already reached, and waits in the rank panel to be claimed.
    auto& page = driver->FindVisible("PassportModal/info").at(0)->Require<PassportTabInfoView>();
    // Opens the rank panel without a tap, and the second that follows gives it time to come up
    // before the claim is tapped.
    page.ShowQuest();
    Pass(1);
    Shoot("rank-panel");
    auto& wallet = Resolve<WalletManager>();
    // Read after the panel is open and just before the claim, so the 100 coins below come from the
    // rank alone.
    const int coins = wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    Tap("PassportModal/info/panel/list/content/ready");
    Pass(1);
    EXPECT_EQ(wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY), coins + 100);
    // Claimed, and not merely done: a rank that stays done would go on counting in the badge.
    EXPECT_EQ(Passport().RanksQuest()->GetObjectiveState("travel_badge_tourist"), ObjectiveState::Claimed);
    EXPECT_EQ(Passport().RanksQuest()->GetObjectiveState("travel_badge_explorer"), ObjectiveState::InProgress)
        << "the next rank counts from the claim on, not from the next start of the game";
    EXPECT_THAT(MissedSounds(), testing::IsEmpty()) << "the claim sounds as it is tapped";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(PassportTest, TheMapsPassportButtonCountsWhatWaitsInThePassport) {
    ShowScreen(ScreenType::MapScreen);
    // Without this the rank is reached but not yet counted, and the badge could still be empty.
    Resolve<QuestManager>().QuestsConditionsRefresh();  // the first rank is reached from the start
    Pass(1);
    const int waiting = Resolve<NotifierAggregator>().GetNotifierByType(NotifierType::PassportNotifier).GetStatus();
    // Fatal, because with nothing waiting the badge need not be shown and the texts below would
    // not exist.
    ASSERT_GE(waiting, 1);
    ASSERT_TRUE(Sees("mapFlow/passportHolder/notifier/badge"));
    EXPECT_EQ(TextOf("mapFlow/passportHolder/notifier/badge/label"), std::to_string(waiting));
}

// The passport's badge counts what waits in it to be claimed, the city's reached goals and the reached ranks, as its
// pages count them; the menu's badge is the sum of its rows'. A look at the page does not clear them, and a restart
// finds them as they were.
TEST_F(PassportTest, ItsBadgeCountsTheGoalsAndRanksThatWaitOnItsPagesAlsoAfterARestart) {
    // Three wins give one reached goal, and the first rank is reached from the start, so two
    // things wait in the passport.
    OpenParisPageAfterWinning(3);
    // What the pages show as waiting: the city's reached goals, on the page open now, and the reached ranks.
    const auto expectBadges = [&](int goals, std::string_view when) {
        // Has to come first, while the city's page is still open. A button without its badge
        // counts as 0, so the same check serves after the claim.
        EXPECT_EQ(Sees("goalsButton/reached") ? TextOf("goalsButton/reached/label") : "0", std::to_string(goals))
            << when;
        // Counts the ranks that are reached but not claimed, from their states, so that the badge
        // is checked against the quest and not against itself.
        Quest& ranks = *Passport().RanksQuest();
        const auto reachedRanks = std::ranges::count_if(std::vector(ranks.GetObjectives()), [&](const auto& objective) {
            return ranks.GetObjectiveState(objective.Uid()) == ObjectiveState::Done;
        });
        // A fatal check inside the lambda leaves the lambda only; the test goes on with its next
        // step.
        ASSERT_EQ(reachedRanks, 1) << "the first rank is reached from the start";
        // With one goal and one rank this is "2"; after the goal's claim 0 + 1 gives "1".
        const std::string waiting = std::to_string(goals + reachedRanks);
        // The badge on the map can be read only once the book no longer covers it.
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        EXPECT_EQ(TextOf("mapFlow/passportHolder/notifier/badge/label"), waiting) << when;

        // The menu button's total is read before the menu opens, and compared afterwards with the
        // sum of the rows inside it.
        const std::string menu = TextOf("buttons/menu/face/notifier/badge/label");
        Tap("bottomBar/menu");
        ASSERT_TRUE(IsOpen(ModalsType::Menu)) << when;
        EXPECT_EQ(TextOf("MenuModal/passport/badgeHolder/count/badge/label"), waiting) << when;
        int rows = 0;
        // Adds up the number in each node named "badge" of the open menu. A badge without a text
        // adds nothing, while one whose text is not a number would make std::stoi throw.
        driver->FindVisible("MenuModal")
            .at(0)
            ->ForEachInTree(
                [&](Node& node) {
                    if (node.name != "badge") return;
                    if (const Text* label = node.GetInChildren<Text>()) rows += std::stoi(label->GetText());
                },
                false);
        EXPECT_EQ(std::to_string(rows), menu) << when;
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        // Leaves Paris's page open again, because the next call begins by reading it and the claim
        // below taps on it.
        Passport().ShowCityTab("paris");
        OpenedPassport();
        Pass(1);
    };
    expectBadges(1, "with the city's page looked at");

    // The driver is bound to the running game, so it goes before the game quits and is made again
    // from the new one. Used in between, it would point at a game that is gone.
    driver.reset();
    Quit();
    Start();
    driver.emplace(*game);
    Settle();
    // The new game starts outside the map, so the screen and the page are brought back as they
    // were before the restart.
    ShowScreen(ScreenType::MapScreen);
    Passport().ShowCityTab("paris");
    OpenedPassport();
    Pass(1);
    expectBadges(1, "after a restart");

    // Claims the one reached goal, so that the counts must fall by exactly one while the rank goes
    // on waiting.
    Tap("goalsButton");
    Tap("goals/panel/list/PassportCityGoal/ready");
    Pass(1);
    expectBadges(0, "after the goal's claim");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

/// A tablet, which the game turns with the device.
class PassportOnATabletTest : public PassportTest {
protected:
    // The size is set before the base's SetUp(), which starts the game; set later, it would come
    // too late for the window.
    void SetUp() override {
        options.engine.window.size = {768, 1024};
        PassportTest::SetUp();
    }
};

// A swipe turns the page along the book as the player holds it: sideways on the screen of a tablet held on its side.
TEST_F(PassportOnATabletTest, ASwipeTurnsThePageAlongTheBookAsTheDeviceIsHeld) {
    // The same two directions are swiped twice, with the tablet upright and on its side, as only
    // the pair shows that the book follows the device.
    ShowScreen(ScreenType::MapScreen);
    Passport().ShowPassportModal();
    auto& passport = OpenedPassport();
    // A cast to a reference throws std::bad_cast where the view is of another type, so no check
    // for null is needed.
    auto& book = dynamic_cast<PassportViewPresenter&>(*passport.GetView());
    const int page = PageOf(passport);
    const float height = 1024;

    // The swipe is a distance on the screen, here 0.3 of the height, about 307 pixels to the side.
    // On an upright tablet that is across the book, so the page stays.
    book.RegisterSwipe({0.3f * height, 0}, height);
    Pass(1.2);
    EXPECT_EQ(PageOf(passport), page) << "a sideways swipe on an upright tablet";

    // The device's attitude is changed, not the window. Half a second lets the tracker take it
    // over, and the next line makes sure that it did.
    System<DeviceAttitude>().orientation = DeviceOrientation::LandscapeRight;
    Pass(0.5);
    ASSERT_EQ(Resolve<IOrientationTracker>().GetCurrentDeviceOrientation(), DeviceOrientation::LandscapeRight);
    // The same length as before, now along the other axis: across the turned book, so it must not
    // turn the page either.
    book.RegisterSwipe({0, 0.3f * height}, height);
    Pass(1.2);
    EXPECT_EQ(PageOf(passport), page) << "an upward swipe across the turned book";
    // Exactly the swipe that did nothing on the upright tablet. Only the way the tablet is held
    // has changed, and now it turns one page.
    book.RegisterSwipe({0.3f * height, 0}, height);
    Pass(1.2);
    EXPECT_EQ(PageOf(passport), page + 1) << "a swipe up the turned book";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Runs without the fixture, so what is asked here must work with no game, scene or saved state
// behind it.
TEST(PassportStamp, ReadsItsStarsStateAndRankFromTheMastery) {
    struct Case {
        PassportEventMasteryState mastery;
        int stars;
        const char* state;
    };
    // A bare view without a Setup() or a node: reading a state must not touch anything else of it.
    PassportGameEventStampView stamp;
    // A just unlocked level names the step that the stamp plays, from the star below to the new
    // one; a visited level names the star at which it rests.
    for (const auto& [mastery, stars, state] :
         {Case{Locked, 0, "Locked"}, Case{Level1JustUnlocked, 1, "StarFrom0To1"}, Case{Level1Visited, 1, "Star1"},
          Case{Level2JustUnlocked, 2, "StarFrom1To2"}, Case{Level2Visited, 2, "Star2"},
          Case{Level3JustUnlocked, 3, "StarFrom2To3"}, Case{Level3Visited, 3, "Star3"}}) {
        EXPECT_EQ(PassportGameEventStampView::StarsOf(mastery), stars) << static_cast<int>(mastery);
        EXPECT_EQ(stamp.StateOf(mastery), state) << static_cast<int>(mastery);
    }
    // The number shows only when all conditions hold at once. The three lines below break one
    // each, the rank, the league and the flag, and each gives "?".
    EXPECT_EQ(PassportGameEventStampView::RankText(true, League::Fire, 3), "3");
    EXPECT_EQ(PassportGameEventStampView::RankText(true, League::Fire, 11), "?");
    EXPECT_EQ(PassportGameEventStampView::RankText(true, League::Golden, 3), "?");
    EXPECT_EQ(PassportGameEventStampView::RankText(false, League::Fire, 3), "?");
    // The digits at the end of the uid are dropped, so an event that comes again in another year
    // shares its picture.
    EXPECT_EQ(PassportTabEventsView::GetPreviewSpriteName("tulipfair2026"), "tulipfair_mainbackground_Preview");
    // This time is midnight UTC at the start of 5 January, so a date read in a zone behind UTC
    // would come out as the 4th.
    EXPECT_EQ(PassportFullscreenStampPanel::FormatStarDate(1767571200, "EN"), "Jan 5, 2026");
    EXPECT_EQ(PassportFullscreenStampPanel::FormatStarDate(1767571200, "DE"), "5. Jan. 2026");
    EXPECT_EQ(PassportFullscreenStampPanel::FormatStarDate(1767571200, "JA"), "2026年1月5日");
}

// The pattern comes with the texts of each language, so the order, the separators and the forms of
// the month all have to come from it.
TEST(PassportInfoDate, FollowsThePatternOfTheTexts) {
    constexpr int64_t day = 1767571200;  // 5 January 2026
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"MMM d, yyyy", "EN", "Jan 5, 2026"}, {"dd.MM.yy", "DE", "05.01.26"},         {"MMMM d", "EN", "January 5"},
        {"yyyy/M/d", "JA", "2026/1/5"},       {"d MMMM yyyy", "RU", "5 января 2026"}, {"d MMMM", "UA", "5 січня"},
        {"y年M月d日", "ZHS", "2026年1月5日"},
    };
    // The length of a run of letters decides the form: "M" gives 1, "MM" 01, "MMM" Jan and "MMMM"
    // January, while "yy" keeps the last two digits. Other characters are copied, as the Chinese
    // pattern shows. In Russian and Ukrainian the month after a day stands in the genitive.
    for (const auto& [pattern, language, text] : cases)
        EXPECT_EQ(PassportTabInfoView::FormatDate(day, pattern, language), text) << pattern;
}

// The question is put to the manager before and after one showing of the page, which alone turns
// the answer from yes to no.
TEST_F(PassportTest, ACompletedCitysPageOpensByItselfOncePerSession) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    const auto paris = cities.GetLocationByUid("paris");
    // All 100 levels up to stage 3 make the city's 300 stages, which is what the state
    // Completed100 stands for.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100, 3);
    EXPECT_TRUE(Passport().ShouldAutoOpenLocationToClaim(*paris));

    Passport().ShowCityTab("paris");
    auto& passport = OpenedPassport();
    auto* page = dynamic_cast<PassportTabCityView*>(passport.Controller(PassportTab::City)->View());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->State(), PassportCityState::Completed100);
    // The reward has not been claimed here, so it is the showing, not the claim, that uses up the
    // opening.
    EXPECT_FALSE(Passport().ShouldAutoOpenLocationToClaim(*paris));
}

// The completion has to be unclaimed, as the gift and its collect button are checked together on
// one page.
TEST_F(PassportTest, ACitysGiftShowsItsWholeCompletionRewardUntilAButtonIsPressed) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    const auto paris = cities.GetLocationByUid("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100, 3);
    Passport().ShowCityTab("paris");
    OpenedPassport();
    Pass(1);
    ASSERT_TRUE(Sees("claim/collect"));
    EXPECT_FALSE(Sees("rewardBubble/bubble"));

    // The bubble was hidden until now, so it is this tap that opens it.
    Tap("gift");
    Pass(0.5);
    ASSERT_TRUE(Sees("rewardBubble/bubble"));
    std::vector<std::string> amounts;
    for (Node* entry : driver->FindVisible("rewardBubble/rewards/number"))
        amounts.push_back(entry->Require<Text>().GetText());
    // Taken from the city itself, so the bubble is compared with what the city pays and not with
    // fixed amounts.
    const RewardMap reward = paris->CompletionReward();
    ASSERT_GE(reward.size(), 2u) << "the VIP coins and more";
    // Compares the number of amounts with the number of kinds in the reward; the next line then
    // looks for the VIP amount among them.
    EXPECT_EQ(amounts.size(), reward.size()) << "every part of the reward, not only the VIP coins";
    EXPECT_THAT(amounts, testing::Contains(std::to_string(reward.GetOr("vip"))));

    Tap("claim/collect");
    Pass(0.5);
    EXPECT_FALSE(Sees("rewardBubble/bubble")) << "a button of the page closes the bubble first";
}

TEST_F(PassportTest, ThePreviewOfTheCityThePlayerIsInOnlyClosesThePassport) {
    // A player may travel to the city open for preview; its page then offers the preview.
    Resolve<IPlayerManager>().SetCurrentLocation("newyork");
    // Fails early if the config no longer offers New York for preview; the page would then have no
    // preview to press.
    ASSERT_TRUE(Resolve<ILocationManager>().IsLocationAvailableForPreview("newyork"));
    ShowScreen(ScreenType::MapScreen);
    Passport().ShowCityTab("newyork");
    auto& passport = OpenedPassport();
    auto* page = dynamic_cast<PassportTabCityController*>(passport.Controller(PassportTab::City));
    ASSERT_NE(page, nullptr);

    // The player already is in this city, so there is nowhere to travel: the book closes, the map
    // stays and no error is logged.
    page->PreviewButtonClickedHandler();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Takes one goal from its count to its claim, and then closes the panel in the two ways a player
// has, its own button and the back key.
TEST_F(PassportTest, TheCitysPageListsItsGoalsAndClaimsTheReachedOne) {
    OpenParisPageAfterWinning(3);
    ASSERT_TRUE(Sees("goalsButton"));
    EXPECT_EQ(TextOf("goalsButton/reached/label"), "1") << "one goal is reached";
    Tap("goalsButton");
    Pass(1);
    Shoot("city-goals");
    // The goals lie over all of the page, its gift too.
    const std::vector<DrawItem>& items = System<Renderer>().Gather().items;
    const std::vector<int> panel = DrawnAt(items, *driver->FindVisible("goals/panel").front());
    const std::vector<int> gift = DrawnAt(items, *driver->FindVisible("city/gift").front());
    // Both lists must hold something, since the largest or smallest element of an empty range is
    // undefined.
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(gift.empty());
    // The last item of the gift comes before the first of the panel, so no part of the gift can
    // show through between the panel's parts.
    EXPECT_LT(std::ranges::max(gift), std::ranges::min(panel)) << "the gift drawn over the goals";
    EXPECT_EQ(TextOf("goals/panel/list/PassportCityGoal/title"), "Win 3 levels in Paris");
    EXPECT_EQ(TextOf("goals/panel/list/PassportCityGoal/count"), "3/3");

    auto& wallet = Resolve<WalletManager>();
    // Balance before the claim; the goal of three levels pays 100.
    const int coins = wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    Tap("goals/panel/list/PassportCityGoal/ready");
    Pass(1);
    EXPECT_EQ(wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY), coins + 100);
    Quest& steps = *Resolve<QuestManager>().GetQuest("paris_first_steps");
    EXPECT_EQ(steps.GetObjectiveState("paris_win_3"), ObjectiveState::Claimed);
    EXPECT_EQ(TextOf("goals/panel/list/PassportCityGoal/title"), "Win 8 levels in Paris")
        << "the next goal takes its place";
    // The next goal starts with the three wins already made, so it reads 3/8 and not 0/8.
    EXPECT_EQ(TextOf("goals/panel/list/PassportCityGoal/count"), "3/8");
    EXPECT_FALSE(Sees("goals/panel/list/PassportCityGoal/ready"));
    // With the only reached goal claimed, the button loses its badge altogether and does not show
    // a zero.
    EXPECT_FALSE(Sees("goalsButton/reached"));
    Tap("goals/panel/close");
    EXPECT_FALSE(Sees("goals/panel"));
    // The back key closes the goals alone, and then the passport.
    Tap("goalsButton");
    Pass(1);
    ASSERT_TRUE(Sees("goals/panel"));
    // The first press is used up by the goals, so the book must still be open after it.
    Back();
    Pass(1);
    EXPECT_FALSE(Sees("goals/panel"));
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    Back();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Each goal of the shipped quests, set in a goal's place on the page: its picture or, for a card's goal, the person
// of the card is drawn there.
TEST_F(PassportTest, EveryGoalShowsAPicture) {
    // Any city's page would do, as it only lends its list. The goals of all quests are then set up
    // in it one after another, also those that this city would not show.
    OpenParisPageAfterWinning(3);
    Tap("goalsButton");
    Pass(1);
    Node& list = *driver->FindVisible("goals/panel/list").front();
    // The objectives are copied into one list, so the loop below does not depend on the config's
    // own containers while it builds and destroys nodes.
    const std::vector<FBConfig::QuestObjectiveConfig> goals = [this] {
        std::vector<FBConfig::QuestObjectiveConfig> all;
        for (const auto& quest : Resolve<IConfig>().Get<FBConfig::QuestConfig>().Values())
            for (const auto& objective : quest.ObjectivesFb()) all.push_back(objective);
        return all;
    }();
    // An empty list would let the loop pass without a single check.
    ASSERT_GT(goals.size(), 10u);
    std::vector<std::string> categories;
    for (const FBConfig::QuestObjectiveConfig& objective : goals) {
        // One goal at a time in the list, so that what is drawn can belong only to the goal under
        // test.
        list.DestroyChildren();
        Node& entry = FindAsset<Template>("PassportCityGoal")->Instantiate(&list);
        // A goal in progress with no progress given, the same for all, so that only the goal's
        // config decides what is shown.
        entry.Require<PassportRanksObjectiveView>().Setup(objective, ObjectiveState::InProgress, {});
        Pass(0.5);
        int drawn = 0;
        // Climbs from each drawn item towards the goal's node and counts the item if it reaches
        // that node through a child named "picture" or "figure". A part that is active but draws
        // nothing is therefore not counted.
        for (const DrawItem& item : System<Renderer>().Gather().items)
            for (const Node* node = &item.drawable->GetNode(); node && node != &entry; node = node->Parent())
                if (node->Parent() == &entry && (node->name == "picture" || node->name == "figure")) ++drawn;
        EXPECT_GT(drawn, 0) << objective.Uid() << " shows nothing for " << objective.Thumbnail();
        if (objective.ObjectiveCategory() == "Vip") Shoot("card-goal");
        categories.push_back(objective.ObjectiveCategory());
    }
    // Makes sure that the second way to show a goal, the person of a card, really was among the
    // cases.
    EXPECT_THAT(categories, testing::Contains("Vip")) << "a card's goal is among them";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(PassportTest, AQuestsRewardFliesOnItsOwnAfterTheGoalWhoseClaimCompletesTheQuest) {
    // Eight wins reach both of Paris's first goals, so the second can be claimed right after the
    // first.
    OpenParisPageAfterWinning(8);
    Tap("goalsButton");
    Pass(1);
    Tap("goals/panel/list/PassportCityGoal/ready");
    // Time for the first reward to fly in and for the next goal to take the place, so that neither
    // is mixed up with the claim below.
    Pass(8);
    ASSERT_EQ(TextOf("goals/panel/list/PassportCityGoal/title"), "Win 8 levels in Paris");

    // The second of Paris's first steps completes them: the goal pays 150 and the steps 250 more.
    auto& wallet = Resolve<WalletManager>();
    // Kept as a reference, so each question below sees the pool as it then is.
    const auto& pool = wallet.TransactionsDeltaPool();
    const int coins = wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    Tap("goals/panel/list/PassportCityGoal/ready");
    // The balance holds both rewards at once, 150 + 250 = 400. Only their showing is spread over
    // time, by the deltas that wait in the pool.
    EXPECT_EQ(wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY), coins + 400);
    EXPECT_TRUE(pool.GetAllDeltasWithTag(TransactionTag::GoalObjective).CurrenciesDelta.empty()) << "the goal's flies";
    // Checked before any time passes: the goal's delta has already been taken out, while the
    // quest's is still whole.
    EXPECT_EQ(pool.GetAllDeltasWithTag(TransactionTag::Quest).CurrenciesDelta.GetOr("regular"), 250)
        << "the steps' reward waits for it";
    Pass(0.5);
    Shoot("goal-reward-flying");
    // An empty delta means that the reward has been taken out to be shown, so this is the start of
    // its flight and not its end.
    Await(
        "the steps' reward to fly",
        [&] { return pool.GetAllDeltasWithTag(TransactionTag::Quest).CurrenciesDelta.empty(); }, 600);
    Pass(0.5);
    Shoot("steps-reward-flying");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The page is not opened again between the two states: the same view must change by itself when
// the city's state does.
TEST_F(PassportTest, TheCitysPageFollowsItsStateWhileItIsOpen) {
    // The city after the last open one is open for preview, until the last level before it is won.
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    ASSERT_TRUE(cities.IsLocationAvailableForPreview("newyork"));
    ShowScreen(ScreenType::MainScreen);
    Passport().ShowCityTab("newyork");
    auto& passport = OpenedPassport();
    auto* page = dynamic_cast<PassportTabCityView*>(passport.Controller(PassportTab::City)->View());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->State(), PassportCityState::Preview);
    EXPECT_TRUE(Sees("preview"));

    // One stage of each of the 100 levels is enough to open the next city; completing Paris would
    // take all three.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100);
    ASSERT_TRUE(cities.IsLocationUnlocked("newyork"));
    Settle();
    EXPECT_EQ(page->State(), PassportCityState::Unlocked);
    EXPECT_FALSE(Sees("preview"));
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    // Empties the errors before the next step, so that the one expected below can only come from
    // that step.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    // A caller that asks for the preview of an open city still hears of its fault.
    dynamic_cast<PassportTabCityController*>(passport.Controller(PassportTab::City))->PreviewButtonClickedHandler();
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("not available for preview yet location: newyork")));
}

// Three places show one number, so they must also round it alike.
TEST_F(PassportTest, ACitysProgressReadsAlikeOnItsPageItsGlobeCardAndItsRowOfTheCitiesPanel) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    // Eleven first stars are 3.67% of the city's 300 stages, seventeen 5.67%, and eleven of those at Best 13%.
    for (const auto& [levels, stage, expected] : {std::tuple{11, 1, "3%"}, {17, 1, "5%"}, {11, 3, "13%"}}) {
        SCOPED_TRACE(fmt::format("{} levels at stage {}", levels, stage));
        WinParis(cities, Resolve<IPlayerManager>().Player(), 1, levels, stage);
        ShowScreen(ScreenType::MainScreen);
        EXPECT_EQ(TextOf("card_paris/total/label"), expected);

        // The panel is shown through its own controller, over the globe that was just checked.
        Popup<LocationPanelController>(ModalsType::LocationsPanel).ShowModal();
        Settle();
        EXPECT_EQ(TextOf("row_paris/total/label"), expected);
        Resolve<IModalsManager>().HideAllModals();
        Settle();

        Passport().ShowCityTab("paris");
        OpenedPassport();
        EXPECT_EQ(TextOf("PassportModal/city/percent"), expected);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

// Two cities are in play: the page on the screen and the one asked for last. The button must
// follow the page that the player sees.
TEST_F(PassportTest, AButtonActsOnTheCityOfItsPageWhenAnotherPageIsAskedFor) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    ShowScreen(ScreenType::MainScreen);
    Passport().ShowCityTab("newyork");
    OpenedPassport();
    ASSERT_TRUE(Sees("preview"));

    // The globe's passport button asks for the player's own city while the passport is still up.
    Passport().ShowCityTab("paris");
    // Tapped before the game has moved on, while New York's page still stands there.
    Tap("preview");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // New York's pictures are fetched first, as nothing on its page needed them.
    Await("New York's pictures", [&] { return driver->TapPoint("CityLoadingModal/go").has_value(); }, 3600);
    Tap("CityLoadingModal/go");
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    // Had the button followed the last request, the player would now be in Paris.
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "newyork");
}

// Goes from the city's page to a wonder and back to the map, where the passport must return once
// and by itself.
TEST_F(PassportTest, AWondersPlaceOpensWithoutItsOwnTabAndThePageComesBackAfterIt) {
    ShowScreen(ScreenType::MapScreen);
    Passport().ShowCityTab("paris");
    auto& passport = OpenedPassport();
    auto* page = dynamic_cast<PassportTabCityView*>(passport.Controller(PassportTab::City)->View());
    ASSERT_NE(page, nullptr);
    const auto wonders = Resolve<MapPlaceableManager>().GetPlaceablesByLocation("paris");
    ASSERT_FALSE(wonders.empty());

    // Calls the page's event as its button would, with the first of the city's wonders.
    page->DiscoverButtonClicked(wonders.front());
    auto& places = Resolve<PoiParameterStack>();
    // Taken off the stack to be looked at, which would leave the transition without its target; it
    // is pushed back below.
    const auto parameter = places.PopParameter();
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->PoiEntityUid, wonders.front()->POIEntityUid());
    EXPECT_TRUE(parameter->HideEntityText) << "the city's tab leads back to the page";
    // Has to happen before the game moves on, since the screen of the wonder opens from this
    // parameter.
    places.PushTransition(parameter);
    // Asking does not use up the return: the passport still comes back further down.
    EXPECT_TRUE(Passport().ShouldShowBackAfterPOI(ScreenType::MapScreen));
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::POIScreen);

    // The builder is called directly, since the fixture's ShowScreen() would close the very
    // passport that is to come back.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    auto& again = OpenedPassport();
    EXPECT_EQ(again.CurrentTab(), PassportTab::City);
    EXPECT_EQ(dynamic_cast<PassportTabCityController*>(again.Controller(PassportTab::City))->Location()->Uid(),
              "paris");
    // The return was used up by this showing, so the next visit to the map does not bring the book
    // again.
    EXPECT_FALSE(Passport().ShouldShowBackAfterPOI(ScreenType::MapScreen)) << "once";
}

// The two ways out of a chosen wonder are tried in turn, and only the second may send the event.
TEST_F(PassportTest, AChosenWondersVeilFadesOutBeforeItGoesAndItsDiscoverLeadsToTheWonder) {
    OpenMap();
    const MapPlaceablePtr wonder = Resolve<MapPlaceableManager>().GetPlaceablesByLocation("paris").front();
    // The wonder must count as inaugurated before the page is built.
    wonder->Inaugurate();
    wonder->State = MapPlaceableState::Inaugurated;
    Passport().ShowCityTab("paris");
    OpenedPassport();
    std::vector<MapPlaceablePtr> discovered;
    auto* page = dynamic_cast<PassportTabCityView*>(
        Popup<PassportModalController>(ModalsType::Passport).Controller(PassportTab::City)->View());
    ASSERT_NE(page, nullptr);
    // Collects what the button sends. The list is a local captured by reference, so the page must
    // not send the event after the test's end.
    page->DiscoverButtonClicked.Add(page, [&](const MapPlaceablePtr& chosen) { discovered.push_back(chosen); });

    Tap("PassportWonderItem");
    ASSERT_TRUE(Sees("poi/discover"));
    // The check on the next line comes before Settle(), while the veil is still fading. If it went
    // at once, that check would fail.
    driver->Tap(*driver->TapPoint("poi/veil"));
    EXPECT_TRUE(Sees("poi/discover")) << "it fades out first";
    Settle();
    EXPECT_FALSE(Sees("poi/discover"));
    // Tapping the veil only closes the choice; it does not count as discovering the wonder.
    EXPECT_THAT(discovered, testing::IsEmpty());

    Tap("PassportWonderItem");
    ASSERT_TRUE(Sees("poi/discover"));
    Tap("poi/discover");
    // Exactly one entry, so the tap is not reported twice, and it is the same object that was
    // inaugurated above.
    EXPECT_THAT(discovered, testing::ElementsAre(wonder));
}

/// The passport in a phone's window and in a laptop's.
class PassportInAWindowTest : public PassportTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    // The parameter is the width and then the height. It goes into the options before the base's
    // SetUp() starts the game with them.
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        PassportTest::SetUp();
    }
};

/// What a part of a goal draws, with all that shows inside it, in the world.
std::optional<Rect> Drawn(Node& part) {
    // A hidden part has no box at all, which the caller tells apart from an empty one.
    if (!Driver::IsSeen(part)) return std::nullopt;
    Rect drawn = part.WorldRect();
    part.ForEachInTree(
        [&](Node& inside) {
            const Rect rect = inside.WorldRect();
            // Hidden nodes and those without a size are left out, because their positions would
            // stretch the box to places where nothing shows.
            if (!Driver::IsSeen(inside) || rect.width <= 0 || rect.height <= 0) return;
            // Widens the box to hold both: a part from 0 to 10 with a child from 8 to 15 gives 0
            // to 15. This way a child that sticks out of its parent is measured too.
            drawn = Rect::FromMinMax(glm::min(drawn.Min(), rect.Min()), glm::max(drawn.Max(), rect.Max()));
        },
        false);
    return drawn;
}

// A city shows at most five goals: all of them stand inside their panel, and each title, on two lines where it needs
// them, keeps clear of the goal's count, rewards and claim.
TEST_P(PassportInAWindowTest, TheCitysFiveGoalsStandInsideTheirPanelWithTheirTitlesClearOfTheRest) {
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    // Ten levels with their second star: the first goals are claimed, and those that they lead to come.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 10, 2);
    ShowScreen(ScreenType::MapScreen);
    auto& quests = Resolve<QuestManager>();
    // The order is that of the goals: the one of eight levels comes up only after the one of three
    // is claimed.
    for (const auto& [quest, objective] :
         std::initializer_list<std::pair<const char*, const char*>>{{"paris_first_steps", "paris_win_3"},
                                                                    {"paris_first_steps", "paris_win_8"},
                                                                    {"paris_better_stars", "paris_better_5"}}) {
        // Refreshed before each claim, because a goal that has just come up must first be counted
        // as reached before it can be claimed.
        quests.QuestsConditionsRefresh();
        Pass(0.5);
        // Checked before the line below uses the quest, which would crash on a missing one.
        ASSERT_TRUE(quests.GetQuest(quest)) << quest;
        quests.GetQuest(quest)->ClaimObjective(objective);
    }
    // Once more after the last claim, so that the goals it brought up show their counts.
    quests.QuestsConditionsRefresh();
    Pass(0.5);
    Passport().ShowCityTab("paris");
    OpenedPassport();
    Pass(1);
    Tap("goalsButton");
    Pass(1.5);
    // Named after the window's size, so the pictures of the two runs do not overwrite each other.
    Shoot(fmt::format("city-goals-{}x{}", GetParam()[0], GetParam()[1]));
    const std::vector<Node*> goals = driver->FindVisible("goals/panel/list/PassportCityGoal");
    ASSERT_GE(goals.size(), 4u);
    const Rect panel = driver->FindVisible("goals/panel").at(0)->WorldRect();
    std::vector<std::string> faults;
    for (Node* goal : goals) {
        const Rect rect = goal->WorldRect();
        const std::string title = goal->Find("title")->Require<Text>().GetText();
        // Half a pixel is allowed on each side, so that rounding in the layout is not taken for a
        // fault.
        if (rect.x < panel.x - 0.5f || rect.y < panel.y - 0.5f || rect.Max().x > panel.Max().x + 0.5f ||
            rect.Max().y > panel.Max().y + 0.5f)
            faults.push_back(fmt::format("\"{}\" at {}..{} out of the panel's {}..{}", title, rect.y, rect.Max().y,
                                         panel.y, panel.Max().y));
        const Rect titleBox = goal->Find("title")->WorldRect();
        // These parts do not all show at once; a hidden one gives no box and is passed over. Each
        // must exist in the goal's template, though, as the result of Find() is dereferenced.
        for (const char* part : {"count", "reward", "ready", "progress", "claimed"}) {
            const auto drawn = Drawn(*goal->Find(part));
            // The boxes run into each other only if they share more than half a pixel both across
            // and down. Boxes that merely touch pass.
            if (drawn && Intersection(*drawn, titleBox).width > 0.5f && Intersection(*drawn, titleBox).height > 0.5f)
                faults.push_back(fmt::format("\"{}\" at {}..{} runs over its {} at {}..{}", title, titleBox.y,
                                             titleBox.Max().y, part, drawn->y, drawn->Max().y));
        }
    }
    // The faults are gathered over all goals and compared once, so a failure lists each of them
    // with its numbers.
    EXPECT_THAT(faults, testing::IsEmpty());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The player's page keeps each figure on the line of its words, and his name and id clear of the stamp beside them.
TEST_P(PassportInAWindowTest, ThePlayersPageKeepsEachFigureBesideItsWords) {
    auto& cities = Resolve<LocationManager>();
    cities.InitStateOfLocation("paris");
    Player& player = Resolve<IPlayerManager>().Player();
    // Eleven levels and a streak of eleven give figures of two digits, which need more room than a
    // new player's.
    WinParis(cities, player, 1, 11);
    for (int win = 0; win < 11; ++win) player.IncCurrentWinStreak();
    ShowScreen(ScreenType::MainScreen);
    Passport().ShowPassportModal();
    OpenedPassport();
    Pass(1);
    // Measures the letters and not the label's node, whose box may be larger than its text. The
    // two corners are carried into the world, which gives the right box as long as the label is
    // not rotated.
    const auto ink = [](Node& label) {
        const Rect bounds = label.Require<Text>().Bounds();
        return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
    };
    for (const char* stat : {"cities", "completed", "next", "friends", "tours", "streak"}) {
        Text& label = driver->FindVisible(fmt::format("PassportModal/info/{}/label", stat)).at(0)->Require<Text>();
        // A figure that slips under its words would make a second line.
        EXPECT_EQ(label.Lines().size(), 1u) << label.GetText();
    }
    Node& name = *driver->FindVisible("PassportModal/info/name").at(0);
    Node& stamp = *driver->FindVisible("PassportModal/info/stamp").at(0);
    EXPECT_FALSE(ink(name).Overlaps(stamp.WorldRect())) << name.Require<Text>().GetText();
    // The id, which a player reads out to the help desk, stands clear of the stamp at a size he can copy by eye.
    Node& uid = *driver->FindVisible("PassportModal/info/uid").at(0);
    // An empty id would have no letters to overlap with and would pass the checks below unnoticed.
    ASSERT_FALSE(uid.Require<Text>().GetText().empty());
    EXPECT_FALSE(ink(uid).Overlaps(stamp.WorldRect())) << uid.Require<Text>().GetText();
    EXPECT_GE(FontPixels("PassportModal/info/uid"), 11.f);
    // The date of the first day, longer in some languages, reads in a wide window as large as its caption, and in a
    // tall one at 13 pixels at the least, and stays on the page, clear of the stamp: a Japanese or Korean one read some
    // 10 pixels high in a wide window, and 10 to 11.7 in either where its day and month have two digits each. The
    // caption keeps near its size too, where the French one, the longest, shrank to 12.3 pixels in a tall window and
    // 9.4 in a wide one.
    const bool wide = Screen::Size().x > Screen::Size().y;
    Node& date = *driver->FindVisible("PassportModal/info/since/date").at(0);
    Node& page = *driver->FindVisible("PassportModal/info").at(0);
    // Noon keeps the date the same in any zone less than twelve hours from UTC. This day is a
    // short date, the one below a long date.
    constexpr int64_t SecondOfJanuary = 1'798'891'200;  // 2027-01-02, at noon
    constexpr int64_t ChristmasDay = 1'798'200'000;     // 2026-12-25, at noon: a day and a month of two digits
    Text& caption = driver->FindVisible("PassportModal/info/since/caption").at(0)->Require<Text>();
    // The texts are set by hand in each language on the page that is already open, so only the
    // labels under test change.
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        caption.SetText(texts.getLocalizedText("PASSPORT_SINCE"));
        // The size and place of a text are right only after the layout has run, so it is run after
        // each change and before each measurement.
        Layout::Flush();
        EXPECT_GE(FontPixels("PassportModal/info/since/caption"), wide ? 11.f : 14.f)
            << code << ' ' << caption.GetText();
        for (const int64_t day : {SecondOfJanuary, ChristmasDay}) {
            date.Require<Text>().SetText(
                PassportTabInfoView::FormatDate(day, texts.getLocalizedText(PassportTabInfoView::DateFormat), code));
            Layout::Flush();
            // In a wide window the limit is the caption's size in the same language, which was
            // laid out just above; 0.2 pixels are allowed for rounding.
            EXPECT_GE(FontPixels("PassportModal/info/since/date"),
                      wide ? FontPixels("PassportModal/info/since/caption") - 0.2f : 13.f)
                << code << ' ' << date.Require<Text>().GetText();
            EXPECT_FALSE(ink(date).Overlaps(stamp.WorldRect())) << code;
            // Cutting the date's box to the page changes nothing exactly when the whole date lies
            // on the page.
            EXPECT_EQ(Intersection(ink(date), page.WorldRect()), ink(date)) << code << " on the page";
        }
    });
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A wide window lays the tabs down the book's left and the page buttons down its right, so that the pop-up, no taller
// than the book, reads nearly as large as in a tall window, where the tall one drew the tabs' names some 11 pixels
// high; the whole stands on the screen.
TEST_P(PassportInAWindowTest, TheTabsAndPageButtonsStandBesideTheBookInAWideWindowAndTheirNamesRead) {
    ShowScreen(ScreenType::MainScreen);
    Passport().ShowPassportModal();
    OpenedPassport();
    Pass(1);
    // Bounds() may come back empty, so all five are checked together before one of them is used.
    const auto window = driver->Bounds("PassportModal/window");
    const auto book = driver->Bounds("PassportModal/book");
    const auto tabs = driver->Bounds("PassportModal/tabs");
    const auto back = driver->Bounds("PassportModal/flipBack");
    const auto next = driver->Bounds("PassportModal/flipNext");
    ASSERT_TRUE(window && book && tabs && back && next);
    EXPECT_TRUE(IsWholeOnScreen(*window)) << "the pop-up is whole on the screen";
    // Asked of both windows, while the checks on the places of the parts below are for the wide
    // one only.
    for (const char* tab : {"tabInfo", "tabCity", "tabEvents"})
        EXPECT_GE(FontPixels(fmt::format("PassportModal/{}/label", tab)), 12.5f) << tab;
    // In the tall window, 540 by 960, the test ends here, as the tabs and buttons need not stand
    // beside the book there.
    if (GetParam()[0] < GetParam()[1]) return;
    for (const Rect& part : {*tabs, *back, *next}) EXPECT_FALSE(part.Overlaps(*book));
    EXPECT_LE(tabs->Max().x, book->x) << "the tabs down the book's left";
    // The nearer of the two buttons decides: if its left edge is past the book's right one, the
    // other's is too.
    EXPECT_GE(std::min(back->x, next->x), book->Max().x) << "the page buttons down its right";
    // The vertical axis points upwards here, so the larger value is the higher button.
    EXPECT_GT(back->y, next->y) << "the page back above the page on";
}

// A stamp's name that would shrink well below the others' size on one line takes two, where the Italian, Spanish and
// Polish mayors' weeks read 7.2 to 8.1 pixels high in a wide window; it stays clear of the stamps around it.
TEST_P(PassportInAWindowTest, ALongStampNameTakesTwoLinesInEveryLanguage) {
    // The fair's stars give the first place a real stamp, whose name label the loop then fills
    // with the names of the other events.
    for (int win = 0; win < 6; ++win) Passport().IncrementGameEvent("tulipfair");
    Passport().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Immediate);
    OpenedPassport();
    Pass(3);
    constexpr std::string_view Name = "events/grid/stamp1/stamp/name";
    Node& name = *driver->FindVisible(Name).at(0);
    // The size of the fair's own name is the measure, taken before any text is changed. At 20
    // pixels, for example, no name may fall below 14.
    const float size = FontPixels(Name);
    std::vector<Rect> others;
    // The boxes of the other seven places stay as they are, so they are measured once, ahead of
    // the loop.
    for (int place = 2; place <= 8; ++place)
        others.push_back(driver->FindVisible(fmt::format("events/grid/stamp{}", place)).at(0)->WorldRect());
    const auto ink = [](Node& label) {
        const Rect bounds = label.Require<Text>().Bounds();
        return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
    };
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const char* key : {"GE_TULIPFAIR_NAME", "GE_PASTRYCUP_NAME", "GE_PARISMAYOR_NAME", "GE_NEWYORKMAYOR_NAME",
                                "GE_HARBOUR_NAME", "GE_CONEY_NAME", "GE_WEEKLY_NAME", "GE_DAILYCOLLECT_NAME"}) {
            Text& text = name.Require<Text>();
            text.SetText(texts.getLocalizedText(key));
            Layout::Flush();
            // A name may shrink to 70% of the measure before it has to take a second line.
            // Together with the checks below this rules out the easy ways to fit: shrinking
            // further, a third line, or running over the edge.
            EXPECT_GE(FontPixels(Name), 0.7f * size) << code << ' ' << key << ' ' << text.GetText();
            EXPECT_LE(text.Lines().size(), 2u) << code << ' ' << key;
            EXPECT_FALSE(text.CheckFit().overflows) << code << ' ' << key;
            // Compares the letters themselves with the neighbours, since a name on two lines may
            // grow beyond the box it had on one.
            for (const Rect& other : others) EXPECT_FALSE(ink(name).Overlaps(other)) << code << " " << key;
        }
    });
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Each test of this fixture runs twice, in a tall window and in the same window turned on its
// side, so a test must hold in both or ask which one it has.
INSTANTIATE_TEST_SUITE_P(Windows, PassportInAWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN::PassportTests
