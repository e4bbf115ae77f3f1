#include <gmock/gmock.h>

#include <span>

#include "account/player/IPlayerManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "hud/HudMenu.h"
#include "hud/Notifiers.h"
#include "liveops/daily/ui/DailyEventWidgets.h"
#include "net/TimeManager.h"
#include "social/mascot/VaduMenuItem.h"
#include "support/EveryLanguage.h"
#include "support/PopupFixture.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/widgets/theme/IThemeManager.h"
#include "util/DateTime.h"
#include "world/WinParis.h"
#include "world/poi/ExploreMenuItem.h"
#include "world/poi/selfie/ArtSelfieMenuItem.h"

namespace QFN {
namespace {

/// The menu of a new player, opened from the bottom bar.
class HudMenuItemsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ShowHudOnTheGlobe();
        Pass(0.5);
        Tap("bottomBar/menu");
    }
    /// Wins Paris's first fourteen levels, which opens the teams, and opens the menu again.
    void OpenTheTeams() {
        Back();
        WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
        Tap("bottomBar/menu");
        Pass(1);
    }
    /// The row of that class, seen or scrolled away.
    template <class Item>
    [[nodiscard]] Item& Row() {
        Item* item = driver->FindVisible("MenuModal").front()->GetInChildren<Item>(true);
        if (!item) throw std::runtime_error("no such row");
        return *item;
    }
    template <class Item>
    [[nodiscard]] std::string ReasonOf() {
        return Row<Item>().GetNode().Find("lockFrame/reason")->template Require<Text>().GetText();
    }
    template <class Item>
    [[nodiscard]] bool FrameShown() {
        return Row<Item>().GetNode().Find("lockFrame")->IsActive();
    }
};

// What the menu button's badge counts, the rows in sight carry as the menu opens: the shop's, whose tip jar is full,
// the passport's, with two stamps new, and the mischief news', whose row is still locked, come up above the rest, and
// the rest keep their order, the daily tour in sight among them.
TEST_F(HudMenuItemsTest, TheMenuButtonsCountIsOnTheRowsInSightAsTheMenuOpens) {
    Back();
    Settle();
    auto& notifiers = Resolve<NotifierAggregator>();
    notifiers.GetTipJarNotifierNotifier().SetNotifier(1);
    notifiers.GetPassportNotifier().SetNotifier(2);
    notifiers.GetVaduNotifier().SetNotifier(1);
    Pass(0.5);
    const int counted = std::stoi(TextOf("bottomBar/menu/notifier/badge/label"));
    EXPECT_GE(counted, 4);
    Tap("bottomBar/menu");
    Pass(1);
    ASSERT_TRUE(Row<VaduMenuItem>().IsLocked());
    Node& rows = *driver->FindVisible("MenuModal/rows").at(0);
    const Rect viewport = rows.Find("viewport")->WorldRect();
    const auto inSight = [&](const Node& node) {
        const Rect rect = node.WorldRect();
        return rect.y >= viewport.y - 0.5f && rect.Max().y <= viewport.Max().y + 0.5f;
    };
    int found = 0;
    std::vector<std::string> order;
    for (Node* row : rows.Find("viewport/content")->Children()) {
        if (!row->IsActiveInTree()) continue;
        order.push_back(row->name);
        Node& badge = *row->Find("badgeHolder/count/badge");
        if (!badge.IsActiveInTree()) continue;
        EXPECT_TRUE(inSight(badge)) << row->name;
        found += std::stoi(badge.Find("label")->Require<Text>().GetText());
    }
    EXPECT_EQ(found, counted);
    ASSERT_GE(order.size(), 7u);
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 7),
                testing::ElementsAre("getCoins", "vadu", "passport", "travel", "explore", "nextStop", "dailyEvent"));
    EXPECT_TRUE(inSight(*rows.Find("viewport/content/dailyEvent")));
}

// Teams open with the fourteenth level: until then their rows say so, and a tap keeps the menu open.
TEST_F(HudMenuItemsTest, TheTeamRowsSayWhyTheyAreLockedUntilTheFourteenthLevelIsWon) {
    ASSERT_TRUE(Row<SocialMenuItem>().IsLocked());
    EXPECT_TRUE(FrameShown<SocialMenuItem>());
    EXPECT_EQ(ReasonOf<SocialMenuItem>(), "Win more levels to join a team");
    EXPECT_EQ(ReasonOf<GiftFriendsMenuItem>(), "Win more levels to join a team");
    EXPECT_TRUE(FrameShown<CommunityMenuItem>());
    EXPECT_EQ(ReasonOf<CommunityMenuItem>(), "Win more levels to join a team");
    Row<SocialMenuItem>().OnClickAction();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::Menu));
    EXPECT_FALSE(IsOpen(ModalsType::Social));
}

// A locked row's reason stands in place of its detail, and the detail comes back with the row: the web chat's, on two
// lines in Italian, showed its upper line above the reason's frame.
TEST_F(HudMenuItemsTest, ALockedRowShowsItsReasonInPlaceOfItsDetail) {
    const auto shown = [](HudMenuItemBase& row) {
        return row.GetNode().Find("detail")->Require<Text>().IsActiveAndEnabled();
    };
    const auto detailShown = [&] { return shown(Row<WebChatMenuItem>()); };
    ASSERT_TRUE(Row<WebChatMenuItem>().IsLocked());
    EXPECT_TRUE(FrameShown<WebChatMenuItem>());
    EXPECT_FALSE(detailShown());
    EXPECT_TRUE(shown(Row<SettingsMenuItem>())) << "an open row keeps its detail";
    OpenTheTeams();
    ASSERT_FALSE(Row<WebChatMenuItem>().IsLocked());
    EXPECT_FALSE(FrameShown<WebChatMenuItem>());
    EXPECT_TRUE(detailShown());
}

// The weekend tour's row, locked, says why in the padlock's frame as the other locked rows do, where it wrote the
// reason as a plain line in the strip that says where an open tour is played.
TEST_F(HudMenuItemsTest, TheLockedWeekendTourSaysWhyInThePadlocksFrame) {
    ASSERT_TRUE(Row<DailyEventMenuItem>().IsLocked());
    EXPECT_TRUE(FrameShown<DailyEventMenuItem>());
    EXPECT_EQ(ReasonOf<DailyEventMenuItem>(), "Win level 40 of Paris");
    EXPECT_TRUE(Sees("MenuModal/dailyEvent/lockFrame/lock"));
    EXPECT_FALSE(Sees("MenuModal/dailyEvent/playIn")) << "the strip of where it is played waits for the tour";
}

TEST_F(HudMenuItemsTest, TheTeamRowOpensTheTeamsAndClosesTheMenu) {
    OpenTheTeams();
    // Below the rows that carry badges: the player scrolls to it.
    Node& rows = *driver->FindVisible("MenuModal/rows").at(0);
    rows.Require<ScrollView>().Reveal(*rows.Find("viewport/content/social"));
    Frames(1);
    ASSERT_TRUE(Sees("MenuModal/social"));
    EXPECT_FALSE(Sees("MenuModal/social/lockFrame")) << "teams are open after the fourteenth level";
    Tap("MenuModal/social");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(IsOpen(ModalsType::Social));
    (void)TakeErrors();
}

TEST_F(HudMenuItemsTest, ALockedMischiefRowSaysWhyAndItsTapKeepsTheMenuOpen) {
    auto& vadu = Row<VaduMenuItem>();
    ASSERT_TRUE(vadu.IsLocked()) << "a new player has no mischief news";
    EXPECT_TRUE(FrameShown<VaduMenuItem>());
    EXPECT_EQ(ReasonOf<VaduMenuItem>(), "Win more levels to meet the mischief makers");
    vadu.OnClickAction();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::Menu));
    EXPECT_FALSE(IsOpen(ModalsType::VaduSocial));
}

TEST_F(HudMenuItemsTest, TheCommunityRowAlwaysShowsItsLineAndOpensTheTeams) {
    OpenTheTeams();
    ASSERT_FALSE(Row<CommunityMenuItem>().IsLocked());
    EXPECT_TRUE(FrameShown<CommunityMenuItem>());
    EXPECT_EQ(ReasonOf<CommunityMenuItem>(), "Join a team and travel together!");
    EXPECT_FALSE(FrameShown<GiftFriendsMenuItem>());
    Row<CommunityMenuItem>().OnClickAction();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(IsOpen(ModalsType::Social));
    (void)TakeErrors();
}

TEST_F(HudMenuItemsTest, TheSelfieRowNamesThePlayersCity) {
    const std::string detail = Row<ArtSelfieMenuItem>().GetNode().Find("detail")->Require<Text>().GetText();
    EXPECT_EQ(detail, "Find your twin in a painting of Paris");
}

TEST_F(HudMenuItemsTest, TheWeekendsFestivalSparklesOverTheMenusTitleFromFridayToSunday) {
    // A Wednesday noon of its own: what is in season follows the day that the test runs on.
    const auto noon = static_cast<double>(
        ToUnixTimeSeconds(std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{12}));
    Runtime::Current().ShiftDate(noon - Time::UnixNow());
    Restart();
    Resolve<TimeManager>().SetLastServerTimeStamp(noon);
    auto& themes = Resolve<IThemeManager>();
    const auto festive = [&](std::chrono::weekday day) {
        Back();
        Pass(1);
        GoToNoonOf(day);
        // The themes are weighed at start and with new configs, and their locks asked at login.
        themes.Initialize(App().Context());
        Pass(1);
        themes.SetLockManager(App().Context().Link<LockManager>());
        Tap("bottomBar/menu");
        Pass(1);
        const auto menus = driver->FindVisible("MenuModal");
        if (menus.empty()) throw std::runtime_error("the menu did not open");
        return menus.front()->Find("festive")->ChildCount();
    };
    // Wednesday first: what a theme has put in a view stays there until the view is made again.
    EXPECT_EQ(festive(std::chrono::Wednesday), 0u);
    EXPECT_EQ(festive(std::chrono::Saturday), 1u);
    EXPECT_TRUE(Sees("MenuModal/festive/Sparkles"));
}

/// The menu in a wide window.
class HudMenuInAWindowTest : public HudMenuItemsTest {
protected:
    void SetUp() override {
        options.engine.window.size = {960, 540};
        HudMenuItemsTest::SetUp();
        Pass(1);
    }
};

// The bottom bar stays in sight under the menu that it opened, so in a wide window, whose height is short, the menu
// ends above it, with its ribbon whole on the screen; its rows stand in two columns, whose words read as large as a
// tall window's, where one column drew them for the window's height and the details some 10 pixels high.
TEST_F(HudMenuInAWindowTest, TheMenuEndsAboveTheBottomBarWithItsRibbonWhole) {
    const std::vector<Node*> bars = driver->FindVisible("bottomBar/dock");
    ASSERT_EQ(bars.size(), 1u);
    const Rect bar = Screen::BoundsOf(*bars.front());
    const std::vector<Node*> windows = driver->FindVisible("MenuModal/window");
    ASSERT_EQ(windows.size(), 1u);
    const Rect window = Screen::BoundsOf(*windows.front());
    EXPECT_FALSE(window.Overlaps(bar)) << "the bottom bar covers the menu's foot by " << bar.Max().y - window.y;
    const Rect ribbon = Screen::BoundsOf(*driver->FindVisible("MenuModal/ribbon").front());
    EXPECT_NEAR(Intersection(ribbon, Screen::SafeRect()).height, ribbon.height, 1.5f) << "the ribbon runs off the top";
    const Rect title = Screen::BoundsOf(*driver->FindVisible("MenuModal/travel/title").front());
    EXPECT_GE(title.height, 14) << "the rows' titles read too small";
    EXPECT_GE(FontPixels("MenuModal/travel/detail"), 13) << "the rows' details read too small";
    const Rect travel = Screen::BoundsOf(*driver->FindVisible("MenuModal/travel").front());
    const Rect beside = Screen::BoundsOf(*driver->FindVisible("MenuModal/explore").front());
    EXPECT_LE(travel.Max().x, beside.x) << "the second row of the list stands beside the first";
    EXPECT_NEAR(travel.y, beside.y, 0.5f);
    EXPECT_TRUE(Intersection(window, Screen::SafeRect()) == window) << "the menu is whole on the screen";
}

/// The menu in a tall window, where the Teams and Ranks pop-ups open beside it.
class HudMenuInATallWindowTest : public HudMenuItemsTest {
protected:
    void SetUp() override {
        options.engine.window.size = {540, 960};
        HudMenuItemsTest::SetUp();
    }
    /// How far, in pixels, the pop-up's window stands above the face of the bar's button that opened it and rose.
    [[nodiscard]] float GapAbove(std::string_view window, std::string_view button) {
        Pass(1);
        const std::vector<Node*> windows = driver->FindVisible(window), faces = driver->FindVisible(button);
        if (windows.empty() || faces.empty()) throw std::runtime_error(fmt::format("no {} or {}", window, button));
        return Screen::BoundsOf(*windows.front()).y - Screen::BoundsOf(*faces.front()).Max().y;
    }
};

// The raised Menu button stands clear under the menu's rim, with the room that the Teams and Ranks pop-ups leave over
// their own raised buttons, and the menu's ribbon stays whole on the screen.
TEST_F(HudMenuInATallWindowTest, TheMenuStandsAsClearOfItsRaisedButtonAsTheOtherPopUpsOfTheBar) {
    OpenTheTeams();
    const float menu = GapAbove("MenuModal/window", "bottomBar/menu/face");
    const Rect ribbon = Screen::BoundsOf(*driver->FindVisible("MenuModal/ribbon").front());
    EXPECT_NEAR(Intersection(ribbon, Screen::SafeRect()).height, ribbon.height, 1.5f) << "the ribbon runs off the top";
    Back();
    Tap("bottomBar/social");
    const float teams = GapAbove("SocialModal/window", "bottomBar/social/face");
    Back();
    Tap("bottomBar/leaderBoards");
    const float ranks = GapAbove("LeaderboardModal/window", "bottomBar/leaderBoards/face");
    EXPECT_GT(teams, 0);
    EXPECT_GT(ranks, 0);
    EXPECT_GE(menu, std::min(teams, ranks) - 1)
        << "the menu " << menu << " px over its button, the teams " << teams << ", the ranks " << ranks;
    (void)TakeErrors();
}

// The settings fill nearly all of a tall window's height: their ribbon, which rises above the rim, stays whole under
// the window's top, and their foot stays on the screen.
TEST_F(HudMenuInATallWindowTest, TheSettingsStandWithTheirRibbonWholeAndTheirFootOnTheScreen) {
    Tap("MenuModal/settings");
    Pass(1);
    // The ribbon's rim is its picture's edge: not a pixel of it may be cut.
    const Rect ribbon = Screen::BoundsOf(*driver->FindVisible("SettingsModal/ribbon").front());
    EXPECT_LE(ribbon.Max().y, Screen::SafeRect().Max().y) << "the ribbon runs off the top";
    const Rect window = Screen::BoundsOf(*driver->FindVisible("SettingsModal/window").front());
    EXPECT_GE(window.y, Screen::SafeRect().y) << "the foot runs off the bottom";
    (void)TakeErrors();
}

/// The lines that a text covers, less the leading above and below them, in the world.
Rect InkOf(Node& label) {
    Text& text = label.Require<Text>();
    Rect bounds = text.Bounds();
    const float leading = (TextLayout::LineHeight - 1) / 2 * text.ShownFontSize();
    bounds.y += leading;
    bounds.height -= 2 * leading;
    return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
}

/// The menu in a tall and in a wide window.
class HudMenuInEachWindowTest : public HudMenuItemsTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        HudMenuItemsTest::SetUp();
        Pass(1);
    }

    /// Sets each text in turn, in every language, into the label named, and expects it to read at least `least` pixels
    /// high on at most two lines, whole, within `box` (`within` names it) and clear of `title`.
    void ExpectEachReadsOnTwoLinesAtMost(std::string_view name, std::span<const std::string_view> keys, float least,
                                         Node& box, std::string_view within, const Rect& title) {
        Node& label = *driver->FindVisible(name).at(0);
        InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
            for (const std::string_view key : keys) {
                Text& text = label.Require<Text>();
                text.SetText(texts.getLocalizedText(key));
                Layout::Flush();
                EXPECT_GE(FontPixels(name), least) << code << ' ' << key << ' ' << text.GetText();
                EXPECT_LE(text.Lines().size(), 2u) << code << ' ' << key;
                EXPECT_FALSE(text.CheckFit().overflows) << code << ' ' << key;
                EXPECT_EQ(Intersection(InkOf(label), box.WorldRect()), InkOf(label)) << code << ' ' << key << within;
                EXPECT_FALSE(InkOf(label).Overlaps(title)) << code << ' ' << key << " on the title";
                if (const auto lines = text.Lines(); lines.size() == 2)
                    EXPECT_GE(lines[1].width, lines[0].width / 4)
                        << code << ' ' << key << " leaves a word or two alone: " << text.GetText();
            }
        });
    }
};

// A locked row's reason stands in place of the row's detail: one that would shrink well below the details' size to
// stay on one line takes two, where it shrank on one (the Russian line of a row that waits for the connection read 9
// pixels high in a tall window, the longest German and Polish ones under 9); either way it keeps within its frame and
// clear of the row's title.
TEST_P(HudMenuInEachWindowTest, ALockReasonTooLongForOneLineTakesTwoInEveryLanguage) {
    constexpr std::string_view Reason = "MenuModal/explore/lockFrame/reason";
    ASSERT_TRUE(Row<ExploreMenuItem>().IsLocked());
    Node& frame = *driver->FindVisible("MenuModal/explore/lockFrame").at(0);
    const Rect title = InkOf(*driver->FindVisible("MenuModal/explore/title").at(0));
    const float detail = FontPixels("MenuModal/travel/detail");
    const std::string_view keys[] = {
        "MENU_SOCIAL_LOCK_REASON",      "RANKS_MENU_LOCK_REASON",          "MENU_SELFIE_LOCK_REASON",
        "MENU_VADU_LOCK_REASON",        "MENU_GIFT_LOCK_REASON",           "GENERIC_JOIN_COMMUNITY_SUBTITLE",
        "OFFLINE_NO_INTERNET_SUBTITLE", "MENU_PASSPORT_LOCK_REASON",       "MENU_EXPLORE_LOCK_REASON",
        "MENU_QUEST_LOCK_REASON",       "NEXT_STOP_NO_QUESTS_LOCK_REASON", "MENU_DAILYEVENT_LOCK_REASON"};
    ExpectEachReadsOnTwoLinesAtMost(Reason, keys, 0.7f * detail, frame, " in the frame", title);
}

// The weekend tour's reason stands in its own row's frame, in every language, as the other rows' reasons stand in
// theirs.
TEST_P(HudMenuInEachWindowTest, TheWeekendToursReasonKeepsToItsFrameInEveryLanguage) {
    constexpr std::string_view Reason = "MenuModal/dailyEvent/lockFrame/reason";
    Node& frame = *driver->FindVisible("MenuModal/dailyEvent/lockFrame").at(0);
    const Rect title = InkOf(*driver->FindVisible("MenuModal/dailyEvent/title").at(0));
    const std::string_view keys[] = {"MENU_DAILYEVENT_LOCK_REASON"};
    ExpectEachReadsOnTwoLinesAtMost(Reason, keys, 0.7f * FontPixels("MenuModal/travel/detail"), frame, " in the frame",
                                    title);
}

// A row's detail that would shrink well below the others' size to stay on one line takes two, where it shrank on one
// (the French and Spanish lines of the web chat and the French one of the group read 9.4 to 9.5 pixels high in a wide
// window and 10.9 to 11 in a tall one); either way it stays in its row and clear of the row's title.
TEST_P(HudMenuInEachWindowTest, ALongDetailTakesTwoLinesInEveryLanguage) {
    constexpr std::string_view Detail = "MenuModal/travel/detail";
    Node& row = *driver->FindVisible("MenuModal/travel").at(0);
    const Rect title = InkOf(*driver->FindVisible("MenuModal/travel/title").at(0));
    const float size = FontPixels(Detail);
    const std::string_view keys[] = {"MENU_TRAVEL_DETAIL",    "MENU_EXPLORE_DETAIL",   "MENU_NEXT_STOP_DETAIL",
                                     "MENU_GET_COINS_DETAIL", "MENU_FACEBOOK_DETAIL",  "MENU_SETTINGS_DETAIL",
                                     "MENU_SOCIAL_DETAIL",    "MENU_COMMUNITY_DETAIL", "MENU_GIFT_FRIENDS_DETAIL",
                                     "MENU_SELFIE_DETAIL",    "MENU_VADU_DETAIL",      "MENU_RANKS_DETAIL",
                                     "MENU_PASSPORT_DETAIL",  "MENU_WEB_CHAT_DETAIL",  "MENU_LIKE_US_DETAIL",
                                     "MENU_FAQ_DETAIL",       "MENU_CONTACT_DETAIL"};
    ExpectEachReadsOnTwoLinesAtMost(Detail, keys, 0.7f * size, row, " in the row", title);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudMenuInEachWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
