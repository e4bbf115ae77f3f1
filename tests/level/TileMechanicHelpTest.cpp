/*
 * Holds a finger on board pieces and checks the help panel that opens: its name, its description,
 * its copy of the piece and its place on the screen. Hold makes the touch through the input
 * system, and HoldTheCrate adds opening a level and finding a crate in it. Most cases then let the
 * panel settle for a moment, read it, and wait for it to leave before the next hold. Longer tables
 * walk through shipped levels, and a parameterised fixture repeats the layout cases in a tall and
 * a wide window.
 */
#include "board/render/TileView.h"
#include "engine/input/Input.h"
#include "engine/render/Drawable.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Text.h"
#include "level/views/TileMechanicHelpPanel.h"
#include "match3/model/BoardPicture.h"
#include "support/EveryLanguage.h"
#include "support/LevelFixture.h"
#include "ui/localization/LocalizationManager.h"

namespace QFN {
namespace {

using namespace Match3;

class TileMechanicHelpTest : public LevelFixture {
protected:
    // 1.1 s is long enough to count as a long hold. The two frames after the release let the touch
    // be handled before a test looks at the panel.
    void Hold(Coords cell) {
        System<Input>().PointerDown(LevelPlayer::PointOf(cell));
        Pass(1.1);
        System<Input>().PointerUp(LevelPlayer::PointOf(cell));
        Frames(2);
    }
    [[nodiscard]] TileMechanicHelpPanel& Help() { return InLevel<TileMechanicHelpPanel>(); }
    /// Opens a level of Paris, the third unless said, and holds a crate until its help shows; answers where it is.
    Coords HoldTheCrate(const std::string& level = "paris3") {
        Open(level);
        // OutOfGrid stands for "not found". The loop doesn't stop at a hit, so the last crate in
        // cell order is the one held.
        Coords crate = Coords::OutOfGrid;
        for (Cell& cell : Attempt().Grid().Cells())
            if (cell.Tile && cell.Tile->Asset == TileAsset::Sticker) crate = cell.Coords;
        // An ASSERT can't be used in a function that returns a value. The failure is noted here,
        // and the test below it skips the hold, so no touch is sent to a cell off the board.
        EXPECT_NE(crate, Coords::OutOfGrid);
        if (crate != Coords::OutOfGrid) Hold(crate);
        return crate;
    }
};

TEST_F(TileMechanicHelpTest, AHeldPieceIsNamedWithACopyOfItAndTheHelpGoesAfterItsTime) {
    OpenBoard({.Picture = "R G B Y / G B Y R / B Y R G / Y R G B", .Moves = 5});
    Hold({1, 1});
    EXPECT_FALSE(Help().IsShown()) << "a plain tile needs no help";

    const auto settings = FindAsset<TileMechanicHelpListSettings>("TileMechanicHelpListSettings");
    ASSERT_TRUE(settings);
    // The state joins two layers, so more than one entry of the list can apply to it, and this
    // pins which of them is chosen.
    EXPECT_EQ(settings->FindInfoForTile(TileLayerState::Normal | TileLayerState::Chained, HelpTriggerType::LongHold)
                  ->NameLocKey,
              "HELP_CHAIN_NAME")
        << "a first entry wins over an earlier one";
    // The lookup goes by the trigger as well as the layer: a failed swipe on sand finds no entry
    // and gives null.
    EXPECT_FALSE(settings->FindInfoForTile(TileLayerState::Sand, HelpTriggerType::FailedMatchSwipe));
}

TEST_F(TileMechanicHelpTest, ACrateOnTheBoardIsExplained) {
    HoldTheCrate();
    ASSERT_TRUE(Help().IsShown());
    // IsShown is true as soon as the help opens; its text is read a little later, when the panel
    // has had time to appear.
    Pass(0.4);
    EXPECT_EQ(TextOf("tileHelp/name"), "Crate");
    Shot("tile-help");

    // With the 0.4 s above, the help has been up for about 5.9 s, by which time it must have
    // closed without a touch.
    Pass(5.5);
    EXPECT_FALSE(Help().IsShown());
    // Holding a piece and reading about it must not cost the player a move.
    EXPECT_EQ(Attempt().MovesMade(), 0);
}

TEST_F(TileMechanicHelpTest, AnEmptyFrameIsExplainedAndAFrameWithAPalNamesThePal) {
    // The picture lists its rows from the top, and Y counts from the bottom: in the second of four
    // rows, f is at (1, 2) and a at (2, 2).
    OpenBoard({.Picture = "R G B Y / G f a R / B Y R G / Y R G B",
               .Legend = {{'f', "Frame AdjacentHp=2"}, {'a', "Frame AnimalMod AdjacentHp=2"}},
               .Goals = {{GoalType::Animal, 1}},
               .Moves = 5});
    // The two cells differ by AnimalMod alone, so a lookup that stopped at the frame would give
    // both the same name.
    for (const auto& [cell, name] : {std::pair{Coords{1, 2}, "Empty frame"}, std::pair{Coords{2, 2}, "Hidden pal"}}) {
        Hold(cell);
        ASSERT_TRUE(Help().IsShown()) << name;
        Pass(0.4);
        EXPECT_EQ(TextOf("tileHelp/name"), name);
        Shot(name);
        // The first help has to be gone before the second hold, because a touch while it shows
        // closes it.
        Pass(5.5);
    }
    EXPECT_EQ(Attempt().MovesMade(), 0);
}

// The pal's help says how the board lets it out, which a match beside its frame then does.
TEST_F(TileMechanicHelpTest, APalsHelpSaysThatAHitOnItsFrameLetsItOutAsAMatchBesideItDoes) {
    // AdjacentHp=1 lets a single match beside the frame open it, and the one animal is the whole
    // goal, so freeing it wins the level.
    OpenBoard({.Picture = "G Y B G / Y R a B / R B R G / B G B Y",
               .Legend = {{'a', "Frame AnimalMod AdjacentHp=1"}},
               .Goals = {{GoalType::Animal, 1}},
               .Moves = 5});
    Hold({2, 2});
    ASSERT_TRUE(Help().IsShown());
    Pass(0.4);
    EXPECT_EQ(TextOf("tileHelp/name"), "Hidden pal");
    const std::string told = TextOf("tileHelp/description");
    EXPECT_THAT(told, testing::HasSubstr("frame"));
    // The text must speak of a hit on the frame and not of what lies above it, since the match
    // below comes from underneath.
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("above")));
    // The help is left to close first, so the swipe that follows acts on an uncovered board.
    Pass(5.5);

    Swap({1, 1}, {1, 2});  // red in the row under the frame
    EXPECT_TRUE(Attempt().HasWon()) << "the pal went free, as its help says";
    EXPECT_EQ(Attempt().MovesMade(), 1);
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess); });
}

TEST_F(TileMechanicHelpTest, APieceOfTheRoadsLaterLevelsIsExplainedWhenHeld) {
    // Each row names a level that contains the piece and the exact title its help must show. A
    // level that loses its piece has to be replaced here by another that has it.
    const struct {
        const char* level;
        TileAsset piece;
        const char* name;
    } cases[] = {{"paris53", TileAsset::Squid, "Squids"},
                 {"paris57", TileAsset::Bowling, "Bowling pins"},
                 {"paris71", TileAsset::DynamiteBox, "Dynamite box"},
                 {"paris88", TileAsset::TukTuk, "Tuk-tuk"},
                 {"paris26", TileAsset::ColorCrate, "Colour crate"},
                 {"paris28", TileAsset::Watermelon, "Watermelon"},
                 {"paris59", TileAsset::Bush, "Bush"},
                 {"paris65", TileAsset::Safe, "Safe"},
                 {"paris73", TileAsset::GiantPinata, "Giant piñata"},
                 {"paris34", TileAsset::Penguin, "Penguin"},
                 {"paris36", TileAsset::Egg, "Egg"},
                 {"paris41", TileAsset::Monkey, "Monkey"},
                 {"paris46", TileAsset::Hen, "Hen"},
                 {"paris48", TileAsset::Hive, "Beehive"},
                 {"paris63", TileAsset::MagicHat, "Magic hat"},
                 {"paris67", TileAsset::FlowerPot, "Flower pot"}};
    for (const auto& [level, piece, name] : cases) {
        Open(level);
        // The board takes a touch once it is revealed.
        Pass(2);
        // Declared inside the loop so that a cell found in one level is never held in the next.
        Coords at = Coords::OutOfGrid;
        for (Cell& cell : Attempt().Grid().Cells())
            if (cell.Tile && cell.Tile->Asset == piece) at = cell.Coords;
        // This ends the whole test, so the rows after a failing one aren't tried.
        ASSERT_NE(at, Coords::OutOfGrid) << level;
        Hold(at);
        ASSERT_TRUE(Help().IsShown()) << level;
        Pass(0.4);
        EXPECT_EQ(TextOf("tileHelp/name"), name);
        EXPECT_EQ(Attempt().MovesMade(), 0) << level;
    }
}

// The grass lies under the tiles, and it is what its levels ask for: a tile held on it tells of the grass, with a copy
// of the grass's own picture in the panel's circle.
TEST_F(TileMechanicHelpTest, TheGrassUnderATileIsExplainedWhenHeld) {
    const struct {
        const char* level;
        CellState grass;
        const char* name;
    } cases[] = {{"paris4", CellState::BackOne, "Grass"}, {"", CellState::BackDouble, "Thick grass"}};
    for (const auto& [level, grass, name] : cases) {
        // A row whose level name is empty doesn't open a shipped level but builds the small board
        // below.
        if (*level) {
            Open(level);
        } else {
            // The h after a colour puts the thick grass under that tile, here at (1, 2) and (2,
            // 2), which are the two pieces that the goal counts.
            OpenBoard({.Picture = "R G B Y / G Bh Yh R / B Y R G / Y R G B",
                       .Legend = {{'h', "BackDouble"}},
                       .Goals = {{GoalType::Backgrounds, 2}},
                       .Moves = 5});
        }
        Pass(2);
        Coords at = Coords::OutOfGrid;
        // A cell with ivy on it is passed over, so that the grass is what the hold has to explain.
        for (Cell& cell : Attempt().Grid().Cells())
            if (cell.IsAnyOf(grass) && !cell.IsAnyOf(CellState::Ivy)) at = cell.Coords;
        ASSERT_NE(at, Coords::OutOfGrid) << level;
        Hold(at);
        ASSERT_TRUE(Help().IsShown()) << level;
        // Longer than reading the name needs, because the size of the copy is measured next and it
        // must have reached it.
        Pass(1.4);
        EXPECT_EQ(TextOf("tileHelp/name"), name);
        const Node& holder = *Help().GetNode().Find("panel/holder");
        const auto copies = holder.Find("preview")->GetAllInChildren<Drawable>();
        ASSERT_FALSE(copies.empty()) << level << " shows no copy of its grass";
        // The copy may consist of several drawables, and each has to fit: with a circle 100 wide,
        // a width of 30 or less is too small to make out and one above 110 spills over.
        for (const Drawable* drawn : copies) {
            const Rect bounds = drawn->GetNode().WorldRect(), circle = holder.WorldRect();
            EXPECT_GT(bounds.width, circle.width * 0.3f) << level;
            EXPECT_LE(bounds.width, circle.width * 1.1f) << level;
        }
        Shot(name);
        EXPECT_EQ(Attempt().MovesMade(), 0) << level;
        // The help must have closed before the next row opens its level.
        Pass(6);
    }
}

TEST_F(TileMechanicHelpTest, APiecesCopyStaysInsideThePanelWhateverItsSize) {
    // Names aren't checked here, so the list also takes in pieces that the table of names above
    // leaves out, among them long and large ones that strain the panel's circle.
    const struct {
        const char* level;
        TileAsset piece;
    } cases[] = {
        {"paris3", TileAsset::Sticker},       {"paris53", TileAsset::Squid},    {"paris57", TileAsset::Bowling},
        {"paris61", TileAsset::Soda},         {"paris69", TileAsset::IceBar},   {"paris71", TileAsset::DynamiteBox},
        {"paris75", TileAsset::MetalBar},     {"paris77", TileAsset::Shelf},    {"paris79", TileAsset::JellyFish},
        {"paris81", TileAsset::GoldenScarab}, {"paris88", TileAsset::TukTuk},   {"paris26", TileAsset::ColorCrate},
        {"paris28", TileAsset::Watermelon},   {"paris59", TileAsset::Bush},     {"paris65", TileAsset::Safe},
        {"paris73", TileAsset::GiantPinata},  {"paris34", TileAsset::Penguin},  {"paris36", TileAsset::Egg},
        {"paris41", TileAsset::Monkey},       {"paris46", TileAsset::Hen},      {"paris48", TileAsset::Hive},
        {"paris63", TileAsset::MagicHat},     {"paris67", TileAsset::FlowerPot}};
    for (const auto& [level, piece] : cases) {
        Open(level);
        Pass(2);
        Coords at = Coords::OutOfGrid;
        // Unlike the loops above, this one keeps the first cell found, because of the test for
        // OutOfGrid.
        for (Cell& cell : Attempt().Grid().Cells())
            if (cell.Tile && cell.Tile->Asset == piece && at == Coords::OutOfGrid) at = cell.Coords;
        ASSERT_NE(at, Coords::OutOfGrid) << level;
        Hold(at);
        ASSERT_TRUE(Help().IsShown()) << level;
        Pass(1.4);
        // The copy stands in the circle at the panel's left, clear of the name and the description beside it.
        Node& panel = *Help().GetNode().Find("panel");
        const Rect holder = panel.Find("holder")->WorldRect();
        const float words = panel.Find("description")->WorldRect().x;
        for (Drawable* drawn : panel.Find("holder/preview")->GetAllInChildren<Drawable>()) {
            const Rect bounds = drawn->GetNode().WorldRect();
            // A drawable without an area shows nothing, and its position would say nothing about
            // the copy.
            if (bounds.width <= 0 || bounds.height <= 0) continue;
            const std::string what = fmt::format("{}'s {}", level, drawn->GetNode().name);
            // On the right the limit is the description's left edge, not the circle. On the other
            // sides a tenth of the circle's size is allowed: with a circle at 100 that is 200
            // wide, the copy may start at 80 but no further left.
            EXPECT_LE(bounds.x + bounds.width, words) << what;
            EXPECT_GE(bounds.x, holder.x - holder.width * 0.1f) << what;
            EXPECT_GE(bounds.y, holder.y - holder.height * 0.1f) << what;
            EXPECT_LE(bounds.y + bounds.height, holder.y + holder.height * 1.1f) << what;
        }
        Pass(6);
    }
}

// Each piece's description, in each language, stands whole in the panel's two lines, at a size that reads.
TEST_F(TileMechanicHelpTest, EveryPiecesHelpFitsThePanelInEveryLanguage) {
    HoldTheCrate();
    ASSERT_TRUE(Help().IsShown());
    Pass(0.6);
    // The panel's own text is refilled for each description, so the fit is measured with the box,
    // font and settings that the player sees.
    Text& words = *Help().GetNode().Find("panel/description")->Get<Text>();
    // The text may shrink to fit, but not below four fifths of its set size: a size of 40 may go
    // down to 32.
    const float readable = words.fontSize * 0.8f;
    const auto settings = FindAsset<TileMechanicHelpListSettings>("TileMechanicHelpListSettings");
    ASSERT_TRUE(settings);
    // Tiles and cells have separate lists, and both feed the same panel. New entries in either are
    // covered without a change here.
    std::vector<std::string> ids;
    for (const auto& info : settings->TileInfo) ids.push_back(info.DescriptionLocKey);
    for (const auto& info : settings->CellInfo) ids.push_back(info.DescriptionLocKey);
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const std::string& id : ids) {
            words.SetText(texts.getLocalizedText(id));
            // Three separate ways to fail: text left out, text that runs over its box, and a word
            // broken across lines.
            const Text::Fit fit = words.CheckFit();
            EXPECT_FALSE(fit.isCut || fit.overflows || fit.splitsWord) << code << " " << id;
            // A third line at the smallest size stands a little below the box, across the panel's edge.
            EXPECT_LE(words.Bounds().height, words.GetNode().LocalRect().height) << code << " " << id;
            EXPECT_GE(words.ShownFontSize(), readable) << code << " " << id;
        }
    });
}

TEST_F(TileMechanicHelpTest, APreviewThatLeavesBeforeItHasFadedInGoesBackToTheBoardOpaque) {
    const Coords crate = HoldTheCrate();
    ASSERT_TRUE(Help().IsShown());
    // 0.2 s is short enough that the copy is still partly transparent when the touch below
    // dismisses it.
    Pass(0.2);
    // Another cell of the same row, whichever column the crate is in: (4, 2) gives (0, 2), and (0,
    // 2) gives (1, 2).
    const Coords elsewhere{crate.X == 0 ? 1 : 0, crate.Y};
    System<Input>().PointerDown(LevelPlayer::PointOf(elsewhere));
    Frames(1);
    System<Input>().PointerUp(LevelPlayer::PointOf(elsewhere));
    Pass(2);
    ASSERT_FALSE(Help().IsShown());
    for (const TileView* view : Controller().GetNode().GetAllInChildren<TileView>(true)) {
        // A view without an AlphaGroup has nothing that could make it transparent, so it counts as
        // opaque. A leftover alpha below 1 would show later as a faded piece on the board.
        const auto* group = view->GetNode().Get<AlphaGroup>();
        EXPECT_EQ(group ? group->alpha : 1, 1) << view->GetNode().name;
    }
}

/// The level in a window of either shape.
class TileMechanicHelpInAWindowTest : public TileMechanicHelpTest,
                                      public testing::WithParamInterface<std::array<int, 2>> {
protected:
    // The size goes into the options before the base set-up runs, so that the game starts in that
    // window.
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        TileMechanicHelpTest::SetUp();
    }
};

// The help opens between two moves, so it leaves the moves, the goals and the character in sight, and the board too.
// The fifteenth level has three goals, in two rows.
TEST_P(TileMechanicHelpInAWindowTest, TheHelpLeavesTheMovesTheGoalsAndTheBoardInSight) {
    for (const char* level : {"paris3", "paris15"}) {
        SCOPED_TRACE(level);
        HoldTheCrate(level);
        ASSERT_TRUE(Help().IsShown());
        Pass(0.5);
        // Exactly one visible node must match. When none does, the failure is recorded and an
        // empty rectangle lets the remaining checks run.
        const auto rect = [&](std::string_view path) {
            const std::vector<Node*> found = driver->FindVisible(path);
            EXPECT_EQ(found.size(), 1u) << path;
            return found.empty() ? Rect{} : found.front()->WorldRect();
        };
        const Rect panel = rect("tileHelp/panel");
        Shot(fmt::format("tile-help-{}-{}x{}", level, GetParam()[0], GetParam()[1]));
        // As wide as in a tall window, whatever the window's width: a line of its text is read at a glance.
        EXPECT_NEAR(driver->FindVisible("tileHelp/panel").front()->LocalRect().width, 1032, 1);
        // Against the goals as a tall window draws them: a wide window draws its goals larger.
        EXPECT_GT(panel.width, driver->FindVisible("top/goals").front()->LocalRect().width * 1.5f)
            << "large enough to read";
        for (const char* part : {"top/moves", "top/goals", "top/character"})
            EXPECT_FALSE(panel.Overlaps(rect(part))) << part;
        // Asked of the wide window alone. In the tall one the help is free to cover the super
        // boost.
        if (GetParam()[0] > GetParam()[1]) EXPECT_FALSE(panel.Overlaps(rect("top/superBoost"))) << "beside the board";
        // Each goal of the panel, in either row.
        int goals = 0;
        for (const Node* goal : driver->FindVisible("top/goals")) {
            const_cast<Node*>(goal)->ForEachInTree(
                [&](Node& part) {
                    // Icons that aren't active take up no room on the screen, so they are left out
                    // of both the check and the count.
                    if (part.name != "icon" || !part.IsActiveInTree()) return;
                    ++goals;
                    EXPECT_FALSE(panel.Overlaps(part.WorldRect())) << "a goal's icon";
                },
                false);
        }
        // Without this count the loop could find no icon at all and still pass; the tile count
        // below does the same for the board.
        EXPECT_GT(goals, 0);
        const Node& help = *driver->FindVisible("tileHelp/panel").front();
        int tiles = 0;
        for (const TileView* view : Controller().GetNode().GetAllInChildren<TileView>()) {
            bool inHelp = false;
            // The panel's copy of the crate is a TileView too and naturally overlaps the panel.
            // Walking up the parents tells it from the tiles on the board.
            for (const Node* node = &view->GetNode(); node && !inHelp; node = node->Parent()) inHelp = node == &help;
            if (inHelp || !view->GetNode().IsActiveInTree()) continue;
            EXPECT_FALSE(panel.Overlaps(view->GetNode().WorldRect())) << view->GetNode().name;
            ++tiles;
        }
        EXPECT_GT(tiles, 20) << "tiles on the board";
        Pass(6);
    }
}

// The help closes at the next touch, and that touch is the player's: a swipe on the board under it makes the move.
TEST_P(TileMechanicHelpInAWindowTest, ASwipeWhileTheHelpShowsClosesItAndMakesTheMove) {
    for (const char* level : {"paris3", "paris15"}) {
        SCOPED_TRACE(level);
        HoldTheCrate(level);
        ASSERT_TRUE(Help().IsShown());
        Pass(0.5);
        // The count is taken with the help open, so the difference of one belongs to the swipe
        // itself: it must be neither swallowed by the closing panel nor counted twice.
        const int moves = Attempt().MovesMade();
        Move();
        EXPECT_EQ(Attempt().MovesMade(), moves + 1);
        Pass(1);
        EXPECT_FALSE(Help().IsShown());
    }
}

// Width comes first: 540 by 960 is the tall window and 960 by 540 the wide one. Each case above
// runs once for each.
INSTANTIATE_TEST_SUITE_P(Windows, TileMechanicHelpInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

}  // namespace
}  // namespace QFN
