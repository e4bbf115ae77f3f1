/*
 * Drives the level-success pop-up in a running scene: a test opens it for a level taken from the
 * config, lets the entrance play with Pass, then reads texts, sprites, visibility and rectangles
 * by node path. Open does the whole set-up, and every call refills the fixture's one Level, so a
 * test can show several wins in a row if it hides the pop-up and settles in between. One test
 * repeats in two shapes of window, and another puts its questions straight to a visitor's icon
 * with made-up configs and boards.
 */
#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/screens/IScreensManager.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/LevelSuccessController.h"
#include "match3/model/BoardPicture.h"
#include "world/cities/LocationManager.h"
#include "world/map/popups/VisitorIconController.h"

namespace QFN::LevelSuccessTests {
namespace {

using enum LevelSuccessViewState;

class LevelSuccessTest : public LevelPopupFixture {
protected:
    // Returns with the pop-up shown and settled, but with its timed entrance still to run: a test
    // that needs what comes at the end of it passes more time itself. Without `rewards` the level
    // keeps those that its set-up gave it.
    void Open(std::string_view uid, std::optional<RewardMap> rewards = {}, bool stealing = false,
              Stage stage = Stage::Good) {
        auto& cities = Resolve<ILocationManager>();
        // The state of the city that holds the level is initialised before GetLevelState is asked
        // for the level's own state below.
        cities.InitStateOfLocation(cities.GetLocationUidByLevelUid(uid));
        level.SetupRemoteData(
            {Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(uid), cities.GetLevelState(uid), false},
            nullptr, false);
        // Comes after SetupRemoteData, so that nothing the set-up writes can replace the test's
        // rewards, and before the pop-up's Setup, which is handed the level.
        if (rewards) level.RewardsDictionary = *rewards;
        Modal().Setup(level, 4200, stage, stealing);
        Modal().ShowModal();
        Settle();
    }
    /// The pop-up starts the change of screen; the map itself is not this test's concern.
    void ExpectToLeaveFor(std::string_view button, ScreenType screen) {
        driver->Tap(button);
        Frames(2);
        EXPECT_FALSE(IsOpen(ModalsType::LevelSuccess));
        // Reads the target of the transition, not the current screen, so two frames after the tap
        // are enough and the test need not wait for the new screen to arrive.
        EXPECT_EQ(Resolve<IScreensManager>().GetTransitionTargetScreenType(), screen);
    }
    [[nodiscard]] LevelSuccessController& Modal() { return Popup<LevelSuccessController>(ModalsType::LevelSuccess); }
    // Looks the presenter up afresh among the visible nodes, so it may be called only while the
    // pop-up shows: front() needs at least one match.
    [[nodiscard]] LevelSuccessViewPresenter& View() {
        return *driver->FindVisible("LevelSuccessModal").front()->Get<LevelSuccessViewPresenter>();
    }

    /// What the success needs of a level: its config and its state.
    Level level{{.Grid = Match3::ParseBoardPicture("R G\nG R"),
                 .UsedKinds = {Match3::TileKinds::Red, Match3::TileKinds::Green, Match3::TileKinds::Blue,
                               Match3::TileKinds::Yellow, Match3::TileKinds::Purple}}};
};

TEST_F(LevelSuccessTest, NamesTheLevelListsItsRewardsAndBringsTheGoButtonLast) {
    Open("paris3");
    EXPECT_EQ(TextOf("LevelSuccessModal/ribbon/title"), "Level 3 done!");
    EXPECT_EQ(TextOf("LevelSuccessModal/stageName"), "Classic");
    // The stage's currency adds one entry to those of the dictionary, if the stage has any: one
    // reward and a currency make 2 items. Only row1 is counted, so the check also needs all of
    // this level's entries to fit in the first row.
    EXPECT_EQ(driver->FindVisible("LevelSuccessModal/rewards/row1/item").size(),
              level.RewardsDictionary.size() + (level.GetStageCurrency().empty() ? 0 : 1));
    EXPECT_EQ(View().ViewStateField(), None);
    EXPECT_TRUE(Sees("LevelSuccessModal/skip"));
    EXPECT_FALSE(Sees("LevelSuccessModal/go"));

    // Outlasts the entrance. Before it the player can only skip; after it the go button has taken
    // the place of the skip.
    Pass(5.5);
    EXPECT_FALSE(View().IsWaitingForLeaderboard());
    EXPECT_TRUE(Sees("LevelSuccessModal/go"));
    EXPECT_FALSE(Sees("LevelSuccessModal/skip"));
    ExpectToLeaveFor("LevelSuccessModal/go", ScreenType::MapScreen);
}

// As many stars shine as the level's marker on the map shows after the win: one a stage won; the ribbon takes the
// stage's tone, as the level's start pop-up and its screen did.
TEST_F(LevelSuccessTest, ShowsTheStarsThatTheStageWonGivesUnderARibbonOfItsTone) {
    for (const auto& [stage, stars, tone] : {std::tuple{Stage::Good, 1, "purple"},
                                             {Stage::Better, 2, "blue"},
                                             {Stage::Best, 3, "red"},
                                             {Stage::Complete, 3, "gold"}}) {
        Open("paris3", {}, false, stage);
        EXPECT_EQ(driver->FindVisible("LevelSuccessModal/ribbon").at(0)->Get<Image>()->sprite.Name(),
                  fmt::format("ribbon_{}", tone));
        // Counts the visible nodes among name1, name2 and name3, since iota(1, 4) stops before 4.
        // For Stage::Better star1 and star2 are seen and star3 is not, which gives 2, while the
        // sockets count 3 at every stage.
        const auto count = [&](std::string_view name) {
            return std::ranges::count_if(std::views::iota(1, 4), [&](int i) {
                return Sees(fmt::format("LevelSuccessModal/hero/{}{}", name, i));
            });
        };
        EXPECT_EQ(count("star"), stars) << static_cast<int>(stage);
        EXPECT_EQ(count("socket"), 3) << static_cast<int>(stage);
        // Each stage's star in its tier, bronze to gold, as the stage pays it.
        constexpr std::string_view tiers[] = {"stage_star_good", "stage_star_better", "stage_star_best"};
        // Stars are numbered from 1 and tiers from 0: at Stage::Better star1 must carry tiers[0]
        // and star2 tiers[1]. Stage::Complete has three stars as Best has, so the index never
        // passes the last tier.
        for (int i = 1; i <= stars; ++i) {
            const Node* star = driver->FindVisible(fmt::format("LevelSuccessModal/hero/star{}", i)).at(0);
            EXPECT_EQ(star->Get<Image>()->sprite.Name(), tiers[i - 1]) << static_cast<int>(stage);
        }
        // The next round reuses the same pop-up and level, so this one must be gone before the
        // visible nodes are looked up again.
        Modal().HideModal();
        Settle();
    }
}

TEST_F(LevelSuccessTest, APieceThatTheLevelSetFreeComesToSpeakInPlaceOfTheFox) {
    Open("paris34");
    EXPECT_FALSE(Sees("LevelSuccessModal/fennec"));
    EXPECT_TRUE(Sees("LevelSuccessModal/visitor/piece/Penguin"));
    EXPECT_EQ(TextOf("LevelSuccessModal/visitor/speech/VisitorSpeechBubble/label"), "Thanks for the slide home!");
    // Kept for its address alone, which is compared after the second opening: an equal pointer
    // shows that the piece was reused and not built again.
    const Node* penguin = driver->FindVisible("LevelSuccessModal/visitor/piece").at(0)->Children().at(0);
    Modal().HideModal();
    Settle();

    // The next win of the same level shows the same piece again; one without a visitor shows the fox.
    Open("paris34");
    EXPECT_EQ(driver->FindVisible("LevelSuccessModal/visitor/piece").at(0)->Children().at(0), penguin);
    Modal().HideModal();
    Settle();
    Open("paris33");
    EXPECT_TRUE(Sees("LevelSuccessModal/fennec"));
    EXPECT_FALSE(Sees("LevelSuccessModal/visitor"));
}

// The level opened here only gives the icon a live node to hang from; the answers depend on the
// configs and boards passed in below.
TEST_F(LevelSuccessTest, AVisitorShowsOnlyForAGoalOfTheLevelOrASkunkOnItsBoard) {
    Open("paris3");
    auto& visitor = Node::Create("visitor", &View().GetNode()).Add<VisitorIconController>();
    const auto config = [](int tile, std::vector<std::string> extra, std::vector<FBConfig::DictStringIntT> kinds) {
        return FBConfig::Pack(FBConfig::LevelConfigT{.Uid = "paris7",
                                                     .Name = "7",
                                                     .GoodTileKindGoalsFb = std::move(kinds),
                                                     .GoodExtraGoals = std::move(extra),
                                                     .VisitorTileState = tile});
    };
    const Match3::Grid withSkunk = Match3::ParseBoardPicture("R s\nG R", {{'s', "Skunk"}});
    const Match3::Grid without = Match3::ParseBoardPicture("R G\nG R");
    // One question to the icon and its expected answer. A null board stands for a caller that has
    // none, and acceptWithoutBoard is that caller's wish in such a case.
    struct Case {
        FBConfig::LevelConfig level;
        const Match3::Grid* board;
        bool acceptWithoutBoard, shown, logged;
    };
    // Tile 0 shows nothing, even with acceptWithoutBoard. Tile 26 needs its goal: "penguin" in
    // lower case matches, "Bird" does not. Tile 28 is matched through the tile kind goals,
    // although the extra goal is another one. Tile 32 has no goal here, so the board decides:
    // shown with a skunk on it, refused with an error in the log without one, and accepted with no
    // board at all when the flag allows it.
    const Case cases[] = {
        {config(0, {"Penguin"}, {}), nullptr, true, false, false},
        {config(26, {"penguin"}, {}), nullptr, false, true, false},
        {config(26, {"Bird"}, {{.Key = "Red", .Value = 20}}), nullptr, false, false, false},
        {config(28, {"Stickers"}, {{.Key = "bird", .Value = 9}}), nullptr, false, true, false},
        {config(32, {}, {}), nullptr, true, true, false},
        {config(32, {}, {}), &withSkunk, false, true, false},
        {config(32, {}, {}), &without, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visitor.IsShouldDisplayIcon(c.level, c.board, c.acceptWithoutBoard), c.shown)
            << c.level.VisitorTileState();
        // Read inside the loop, so that each row answers for its own log; only the board without a
        // skunk may have written to it.
        EXPECT_EQ(!TakeErrors().empty(), c.logged) << c.level.VisitorTileState();
    }

    // The speech is found by the tile's number: the Skunk layer finds the entry under 32, while
    // the Bird layer has no entry in this table.
    VisitorSpeechSettingsAsset words{{{26, "VISITOR_PENGUIN"}, {32, "VISITOR_SKUNK"}}};
    EXPECT_EQ(words.FindSpeechLocKeyForTile(Match3::TileLayerState::Skunk), "VISITOR_SKUNK");
    EXPECT_EQ(words.FindSpeechLocKeyForTile(Match3::TileLayerState::Bird), "");
}

TEST_F(LevelSuccessTest, TheNoThanksButtonStandsBesideTheMainOne) {
    Open("paris3");
    Pass(5.5);
    ASSERT_TRUE(Sees("LevelSuccessModal/go"));
    // As the mascot's offer and the replay's show it once the cards have come.
    View().GetNode().Find("noThanks")->SetActive(true);
    // The button has only just become active, so the layout must run again before its bounds are
    // read.
    Layout::Flush();
    const auto go = driver->Bounds("LevelSuccessModal/go");
    const auto noThanks = driver->Bounds("LevelSuccessModal/noThanks");
    ASSERT_TRUE(go && noThanks);
    EXPECT_FALSE(go->Overlaps(*noThanks));
    const auto window = driver->Bounds("LevelSuccessModal/window");
    ASSERT_TRUE(window);
    // Both rectangles are upright, so two opposite corners inside the window put the whole button
    // inside.
    EXPECT_TRUE(window->Contains(noThanks->Min()) && window->Contains(noThanks->Max()));
}

// The stage's star and three rewards make two rows, and the second pushes the cards down instead of lying over them.
TEST_F(LevelSuccessTest, TwoRowsOfRewardsStandClearOfTheStarsAndTheCards) {
    Open("paris3", RewardMap{{"regular", 50}, {"shovel", 1}, {"bomb", 2}});
    Pass(5.5);
    EXPECT_EQ(driver->FindVisible("LevelSuccessModal/rewards/row1/item").size(), 2U);
    EXPECT_EQ(driver->FindVisible("LevelSuccessModal/rewards/row2/item").size(), 2U);
    const auto hero = driver->Bounds("LevelSuccessModal/hero"), first = driver->Bounds("LevelSuccessModal/row1"),
               second = driver->Bounds("LevelSuccessModal/row2"),
               cards = driver->Bounds("LevelSuccessModal/cardsHolder"),
               window = driver->Bounds("LevelSuccessModal/window");
    ASSERT_TRUE(hero && first && second && cards && window);
    EXPECT_FALSE(first->Overlaps(*hero));
    EXPECT_FALSE(second->Overlaps(*first));
    EXPECT_FALSE(second->Overlaps(*cards));
    // The far corner is drawn in by one unit, so cards that end exactly at the window's edge still
    // count as inside: with both ending at 900, the point tested is 899.
    EXPECT_TRUE(window->Contains(cards->Min()) && window->Contains(cards->Max() - Vec2(1, 1)));
    // Each row keeps its entries' sizes, 24 apart, the whole centred on the row.
    for (const std::string_view row : {"row1", "row2"}) {
        SCOPED_TRACE(row);
        const std::vector<Node*> items = driver->FindVisible(fmt::format("LevelSuccessModal/rewards/{}/item", row));
        ASSERT_EQ(items.size(), 2U);
        const Rect left = items[0]->WorldRect(), right = items[1]->WorldRect();
        const Rect whole = driver->FindVisible(fmt::format("LevelSuccessModal/rewards/{}", row)).at(0)->WorldRect();
        // Measured from the right edge of one entry to the left edge of the next: entries at 100
        // to 160 and 184 to 244 stand 24 apart. The line below takes the middle of their outer
        // edges, here 172, so it holds for entries of unequal width too.
        EXPECT_NEAR(right.x - left.Max().x, 24, 0.5);
        EXPECT_NEAR((left.x + right.Max().x) / 2, whole.Center().x, 0.5);
        EXPECT_NEAR(left.Center().y, whole.Center().y, 0.5);
    }
}

/// In a phone's window and in a laptop's.
class LevelSuccessInAWindowTest : public LevelSuccessTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        // The window's size must be in the options before the base SetUp starts the scene from
        // them.
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        LevelSuccessTest::SetUp();
    }
};

// A wide window lays the win beside the friends' cards and draws them as large as a tall one does, where it drew the
// tall column for its height and the cards' names some 9 pixels high; no card shows in half at the strip's edge.
TEST_P(LevelSuccessInAWindowTest, TheFriendsCardsAreReadableAndWholeInBothShapesOfWindow) {
    Open("paris3");
    // The friends' cards depend on the leaderboard, so their names are looked up only after it has
    // come and the entrance has played.
    Await("the level's leaderboard", [this] { return !View().IsWaitingForLeaderboard(); });
    Pass(5.5);
    const auto window = driver->Bounds("LevelSuccessModal/window");
    const auto strip = driver->Bounds("LevelSuccessModal/cardsHolder");
    ASSERT_TRUE(window && strip);
    EXPECT_TRUE(IsWholeOnScreen(*window)) << "the pop-up is whole on the screen";
    const std::vector<Node*> names = driver->FindVisible("LevelSuccessModal/cardsHolder/name");
    ASSERT_FALSE(names.empty());
    int shown = 0;
    for (const Node* name : names) {
        const Rect drawn = Screen::BoundsOf(*name);
        // A name wholly outside the strip is out of view and is passed over; one that touches the
        // strip must lie inside it. With a strip from 100 to 500, a name from 510 to 570 is
        // skipped, while one from 480 to 540 is cut to 480 to 500 and fails.
        if (!drawn.Overlaps(*strip)) continue;
        ++shown;
        EXPECT_GE(drawn.height, 14) << name->Get<Text>()->GetText();
        EXPECT_EQ(Intersection(drawn, *strip), drawn) << name->Get<Text>()->GetText() << " is whole in the strip";
    }
    // Without this the test would pass when every name was skipped.
    EXPECT_GE(shown, 1) << "the player's own card, and the rivals' that the leaderboard gave";
}
INSTANTIATE_TEST_SUITE_P(Windows, LevelSuccessInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

// While the mascot holds coins of the level to fetch, it stands in the fox's place and says what "Send" does.
TEST_F(LevelSuccessTest, TheMascotWithCoinsToFetchStandsInTheFoxsPlaceAndExplainsTheSend) {
    // The coins are put in the player's state before Open, because the view state is already
    // checked right after the pop-up has settled.
    Resolve<IPlayerManager>().Player().StealStateProxy().ActivateAndSetCoins(40);
    Open("paris3", {}, true);
    EXPECT_EQ(View().ViewStateField(), Vadu);
    EXPECT_TRUE(Sees("LevelSuccessModal/vadu/monkey"));
    EXPECT_EQ(TextOf("LevelSuccessModal/vadu/pitch/label"), "Send me off to bring back some coins!");
    EXPECT_FALSE(Sees("LevelSuccessModal/fennec"));
    Pass(5.5);
    EXPECT_EQ(TextOf("LevelSuccessModal/go/label"), "Send");
}

// No time is passed after Open, so the tap comes while the entrance is still to play and the go
// button has not yet appeared.
TEST_F(LevelSuccessTest, ASkipLeavesAtOnce) {
    Open("paris2");
    ExpectToLeaveFor("LevelSuccessModal/skip", ScreenType::MapScreen);
}

}  // namespace
}  // namespace QFN::LevelSuccessTests
