#include "account/level/Level.h"
#include "board/render/IGridController.h"
#include "board/render/TilesResources.h"
#include "board/render/frame/BoardFitter.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "level/HelpingHandsLevelController.h"
#include "level/LoadLevelCommands.h"
#include "level/helpinghands/HelpingHandsContentController.h"
#include "level/helpinghands/HelpingHandsController.h"
#include "level/helpinghands/HelpingHandsEvents.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/LevelRevealer.h"
#include "level/views/LevelTitles.h"
#include "match3/goals/GoalsSystem.h"
#include "support/LevelFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

using namespace Match3;

/// The Louvre's level of Paris is played under the Louvre's picture: twenty pieces, three goals.
constexpr auto HelpingHandsLevel = "paris20";
constexpr int Pieces = 20;
/// The first level of all is played under a picture of a tall tower, unlike the shape of the frame.
constexpr std::string_view FirstLevel = "special0";
/// Pixels that the picture keeps from the board's frame, as the board keeps from the counters.
constexpr float Gap = 6;

class HelpingHandsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto& events = Resolve<IEventDispatcher>();
        events.AddListener<HelpingHandsAnimateGridEvent>(&_heard, [this] { ++_slides; });
        events.AddListener<HelpingHandsContentRevealFinishedEvent>(&_heard, [this] { _revealed = true; });
        events.AddListener<HelpingHandsContentButtonsRevealedEvent>(&_heard, [this] { _buttons = true; });
    }

    /// The picture has opened and made room for itself.
    void OpenRevealed() {
        Open(HelpingHandsLevel);
        Pass(4);
    }

    [[nodiscard]] static HelpingHandsLevelController& Hands() {
        return dynamic_cast<HelpingHandsLevelController&>(Controller());
    }
    [[nodiscard]] static HelpingHandsContentController& Picture() {
        auto* picture = Controller().GetNode().GetInChildren<HelpingHandsContentController>(true);
        if (!picture) throw std::logic_error("No helping-hands picture was made");
        return *picture;
    }
    /// The first level of all, as the globe's lesson opens it: it keeps no state in a city.
    void OpenFirstLevel() {
        LevelRemoteData data(Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(FirstLevel), Stage::Good);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::HelpingHands,
                                              std::make_shared<LoadLevelAsyncCommand>(std::move(data)));
        Settle();
        Finger().AwaitRest();
    }
    void OpenAny(std::string_view level) { level == FirstLevel ? OpenFirstLevel() : Open(level); }

    [[nodiscard]] static Vec3 BoardAt() { return InLevel<IGridController>().Transform().LocalPosition(); }
    /// The board's cells with the room that its frame takes around them, in pixels.
    [[nodiscard]] static Rect FramedBoard() {
        const Node& grid = InLevel<IGridController>().Transform();
        const Rect cells = Screen::BoundsOf(grid);
        const float frame = grid.GetInParents<BoardFitter>()->Margin() * cells.width / grid.LocalRect().width;
        return Rect::FromMinMax(cells.Min() - Vec2(frame), cells.Max() + Vec2(frame));
    }
    /// The picture with its frame, in pixels.
    [[nodiscard]] static Rect FramedPicture() { return Screen::BoundsOf(*Picture().GetNode().Find("picture/frame")); }
    /// Pixels across one of the board's cells.
    [[nodiscard]] static float CellPixels() {
        const Node& grid = InLevel<IGridController>().Transform();
        return InLevel<TilesResources>().CellSize().x * Screen::BoundsOf(grid).width / grid.LocalRect().width;
    }
    /// Where the image draws its sprite, within its own rectangle.
    [[nodiscard]] static Rect Drawn(Image& image) {
        Mesh mesh;
        image.Fill(mesh);
        return mesh.Bounds();
    }
    [[nodiscard]] static Vec3 HolderAt() { return Picture().GetNode().Parent()->LocalPosition(); }

    Object _heard;
    int _slides = 0;
    bool _revealed = false;
    bool _buttons = false;
};

class HelpingHandsInAWindowTest : public HelpingHandsTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        HelpingHandsTest::SetUp();
    }
};

// The picture takes the largest room that the board and the counters leave: over the board in a tall window, beside it
// in a wide one, where it stands larger. It keeps clear of the board's frame, and the board keeps the size of a cell of
// the road's plain levels or a larger one.
TEST_P(HelpingHandsInAWindowTest, PlaysThePlacesLevelUnderItsPictureInTheRoomThatTheBoardAndTheCountersLeave) {
    const bool wide = GetParam()[0] > GetParam()[1];
    float roadCell = 0;
    for (const char* level : {"paris1", "paris3", "paris12"}) {
        Open(level);
        roadCell = std::max(roadCell, CellPixels());
    }
    for (const std::string_view level :
         {std::string_view(HelpingHandsLevel), std::string_view("paris_tc101"), FirstLevel}) {
        SCOPED_TRACE(level);
        _slides = 0;
        OpenAny(level);
        EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::HelpingHands);
        EXPECT_TRUE(dynamic_cast<HelpingHandsLevelController*>(&Controller()));
        EXPECT_EQ(Picture().ActivePuzzleItemsCount(), 0);
        const Vec3 boardBefore = BoardAt(), holderBefore = HolderAt();
        const Rect full = Screen::BoundsOf(Picture().GetNode());
        // Lowered for the picture, the board and its frame, with the exits on it, stand whole in the window; a wide
        // window's board, as high as the window, lowered by a cell and a half ran off its foot.
        const auto whole = [](const Rect& rect) { return Intersection(rect, Screen::SafeRect()) == rect; };
        EXPECT_TRUE(whole(FramedBoard())) << "the board's foot at " << FramedBoard().y << " before the picture";

        Pass(6);
        EXPECT_TRUE(Picture().GetNode().IsActiveInTree());
        EXPECT_EQ(_slides, 1);
        Shot(fmt::format("helping-hands-{}-{}x{}", level, GetParam()[0], GetParam()[1]));
        // The moves, the goals, the titles and the boosters stay in sight, and the picture covers none of them.
        const Rect picture = Screen::BoundsOf(Picture().GetNode());
        const Rect board = Screen::BoundsOf(InLevel<IGridController>().Transform());
        const Rect bar = *driver->Bounds("hud/bottom/bar");
        // Over the booster bar, or beside it in a wide window, where the board takes the screen's height.
        if (wide)
            EXPECT_LE(board.Max().x, bar.x);
        else
            EXPECT_GE(board.Min().y, bar.Max().y);
        EXPECT_FALSE(picture.Overlaps(board));
        for (const char* part :
             {"hud/top/moves", "hud/top/goals", "hud/top/character", "hud/top/levelTitle", "hud/bottom/bar"}) {
            // The first level has no number: its place's name is on its picture's ribbon.
            if (level == FirstLevel && std::string_view(part) == "hud/top/levelTitle") continue;
            ASSERT_TRUE(Sees(part)) << part;
            EXPECT_FALSE(picture.Overlaps(*driver->Bounds(part))) << part;
        }
        // The picture's ribbon names the place, once.
        EXPECT_FALSE(Sees("hud/top/wonderTitle"));
        if (level == FirstLevel) EXPECT_FALSE(Sees("hud/top/levelTitle"));
        EXPECT_TRUE(Sees("HelpingHands/ribbon/title"));
        const Rect framed = FramedPicture();
        EXPECT_TRUE(Intersection(framed, Screen::SafeRect()) == framed) << "whole on the screen";
        const Rect frame = FramedBoard();
        EXPECT_TRUE(whole(frame)) << "the board's foot at " << frame.y << " under the picture";
        EXPECT_FALSE(Rect::FromMinMax(framed.Min() - Vec2(Gap), framed.Max() + Vec2(Gap)).Overlaps(frame))
            << "the picture's frame " << framed.x << ".." << framed.Max().x << " x " << framed.y << ".."
            << framed.Max().y << ", the board's " << frame.x << ".." << frame.Max().x << " x " << frame.y << ".."
            << frame.Max().y;
        if (level == FirstLevel) EXPECT_GE(CellPixels(), roadCell) << "the road's plain levels' cells";
        const float scale = picture.height / full.height;
        if (wide) {
            EXPECT_TRUE(picture.x >= board.Max().x || picture.Max().x <= board.x) << "beside the board";
            EXPECT_GT(scale, 0.4f);
        } else {
            EXPECT_GE(picture.Min().y, board.Max().y) << "over the board";
            EXPECT_GT(scale, 0.4f);
        }

        // Back where they stood before the picture's offset, which lowered them together and by no more than the
        // tiles' offset, and at the picture's own size.
        Hands().HideHelpingHands();
        const Vec3 offset = InLevel<TilesResources>().HelpingHandOffset();
        const float raised = BoardAt().y - boardBefore.y;
        EXPECT_GE(raised, -0.01f);
        EXPECT_LE(raised, -offset.y + 0.01f);
        if (!wide) EXPECT_NEAR(raised, -offset.y, 0.01) << "a tall window has room under the board";
        EXPECT_NEAR(HolderAt().x, holderBefore.x, 0.01);
        EXPECT_NEAR(HolderAt().y, holderBefore.y + raised, 0.01);
        EXPECT_EQ(Picture().GetNode().Parent()->Scale(), Vec3(1));
        EXPECT_FALSE(Picture().GetNode().IsActive());
        // A second restore has nothing recorded, and moves nothing.
        const Vec3 restored = BoardAt();
        Hands().HideHelpingHands();
        EXPECT_EQ(BoardAt(), restored);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpingHandsInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

// The board is done with once the level is won: in a tall window the finished picture grows over it; its buttons stand
// under it, hiding none of it, and it stays whole in the room between the panels.
TEST_P(HelpingHandsInAWindowTest, AWonLevelsPictureGrowsOverTheBoardWithItsButtonsUnderIt) {
    PassLevels(19);
    OpenRevealed();
    Pass(6);
    const auto photo = [] { return Screen::BoundsOf(*Picture().GetNode().Find("picture/photo")); };
    const Rect played = photo();
    Controller().ForceWin();
    Pass(2);
    ASSERT_TRUE(_buttons);
    Shot(fmt::format("helping-hands-won-{}x{}", GetParam()[0], GetParam()[1]));
    const Rect finished = photo();
    // In a wide window it already stands beside the board, as large as the room there lets it.
    if (GetParam()[0] < GetParam()[1]) EXPECT_GT(finished.width, played.width * 1.3f);
    for (Button* button : {Picture().InfoPanel()->KnowMoreButton(), Picture().InfoPanel()->KeepPlayingButton()}) {
        ASSERT_TRUE(button);
        const Rect at = Screen::BoundsOf(button->GetNode());
        EXPECT_GT(at.width, 0);
        EXPECT_FALSE(at.Overlaps(finished)) << at.x << "," << at.y << " " << at.width << "x" << at.height;
        // Over the booster bar, or beside it in a wide window, where the bar stands upright.
        EXPECT_FALSE(at.Overlaps(*driver->Bounds("hud/bottom/bar")));
        if (GetParam()[0] < GetParam()[1]) EXPECT_GE(at.Min().y, driver->Bounds("hud/bottom/bar")->Max().y);
    }
    for (const char* above : {"hud/top/moves", "hud/top/goals"}) {
        EXPECT_FALSE(finished.Overlaps(*driver->Bounds(above))) << above;
        if (GetParam()[0] < GetParam()[1]) EXPECT_LE(finished.Max().y, driver->Bounds(above)->Min().y) << above;
    }
    const Rect room = *InLevel<ILevelRevealer>().RoomBetweenPanels();
    const Rect whole = Screen::BoundsOf(*Picture().GetNode().Find("picture"));
    EXPECT_GE(whole.Min().x, room.Min().x);
    EXPECT_LE(whole.Max().x, room.Max().x);
}

// The first level's picture is a tall tower: it shows whole, in the frame that it is played in, grey under the pieces
// and coloured once the level is won, when it grows over the board in view, its place's name once on its ribbon.
TEST_P(HelpingHandsInAWindowTest, TheFirstLevelsTallPictureShowsWholeInItsFrameAndGrowsInViewOnceWon) {
    OpenFirstLevel();
    Pass(6);
    const auto expectWhole = [](std::string_view when) {
        for (const char* name : {"picture/photo", "picture/colored"}) {
            Image& image = Picture().GetNode().Find(name)->Require<Image>();
            ASSERT_TRUE(image.sprite) << when << ": " << name;
            const Rect box = image.GetNode().LocalRect(), drawn = Drawn(image);
            const Vec2 sprite = image.sprite->size;
            EXPECT_TRUE(Intersection(drawn, box) == drawn) << when << ": " << name << " within its rectangle";
            // The atlas trims a sprite's clear rim: what is drawn is within a few hundredths of its shape.
            EXPECT_NEAR(drawn.width / drawn.height, sprite.x / sprite.y, 0.05)
                << when << ": " << name << " not cut: " << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                << drawn.height << " in " << box.x << "," << box.y << " " << box.width << "x" << box.height
                << " of a sprite of " << sprite.x << "x" << sprite.y;
            EXPECT_NEAR(drawn.height, box.height, box.height / 50) << when << ": " << name << " as high as its frame";
        }
    };
    expectWhole("played");
    Controller().ForceWin();
    Pass(1);
    HearOutDialog();
    Pass(3);
    ASSERT_TRUE(_buttons);
    Shot(fmt::format("helping-hands-first-level-won-{}x{}", GetParam()[0], GetParam()[1]));
    expectWhole("won");
    const Rect framed = FramedPicture();
    EXPECT_TRUE(Intersection(framed, Screen::SafeRect()) == framed) << "whole on the screen";
    const Rect room = *InLevel<ILevelRevealer>().RoomBetweenPanels();
    EXPECT_TRUE(Intersection(framed, room) == framed) << "between the counters";
    EXPECT_TRUE(Sees("HelpingHands/ribbon/title"));
    for (const char* title : {"hud/top/wonderTitle", "hud/top/levelTitle"}) EXPECT_FALSE(Sees(title)) << title;
}

// As the won picture finishes, the board with its tiles, cells and frame fades away, so that the picture and its
// buttons stand on the city alone. A lost attempt tried again, another level and the next picture level show the board
// again, where it stood.
TEST_P(HelpingHandsInAWindowTest, TheBoardFadesAwayUnderTheFinishedPictureAndShowsAgainForTheNextAttempt) {
    PassLevels(5);
    const auto board = [] { return Ref<Node>(&InLevel<IGridController>().Transform()); };
    for (const std::string_view level : {FirstLevel, std::string_view("paris_tc101")}) {
        SCOPED_TRACE(level);
        _buttons = false;
        OpenAny(level);
        Pass(6);
        const Vec3 played = BoardAt();
        ASSERT_TRUE(driver->IsSeen(*board()));
        if (level != FirstLevel) {
            // Lost, and tried again from the pages of the loss.
            Controller().ForceLose();
            Settle();
            for (int page = 0; page < 8 && !IsOpen(ModalsType::LevelStart); ++page) {
                for (const char* close : {"OutOfMovesPanel/close", "OutOfMovesBoosterOfferModal/close"})
                    if (Sees(close)) Tap(close);
                Pass(2);
                Settle();
            }
            ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
            // The retry is titled as the level is, by the card's person rather than the road's level beside her.
            EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Pepper");
            Tap("StartLevelModal/play");
            Finger().AwaitRest();
            Pass(6);
            Shot(fmt::format("helping-hands-retry-{}-{}x{}", level, GetParam()[0], GetParam()[1]));
            EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::HelpingHands);
            EXPECT_FALSE(Attempt().GameEnded());
            EXPECT_TRUE(driver->IsSeen(*board())) << "played again";
            EXPECT_NEAR(BoardAt().y, played.y, 0.5f);
        }

        Controller().ForceWin();
        Pass(1);
        if (IsOpen(ModalsType::DialogModal)) HearOutDialog();
        Pass(3);
        ASSERT_TRUE(_buttons);
        Shot(fmt::format("helping-hands-end-{}-{}x{}", level, GetParam()[0], GetParam()[1]));
        EXPECT_FALSE(driver->IsSeen(*board())) << "the board under the finished picture";
        EXPECT_TRUE(Sees("HelpingHands/picture"));
        EXPECT_TRUE(Sees("HelpingHands/ribbon/title"));
        const Rect room = *InLevel<ILevelRevealer>().RoomBetweenPanels();
        for (Button* button : {Picture().InfoPanel()->KnowMoreButton(), Picture().InfoPanel()->KeepPlayingButton()}) {
            const Rect at = Screen::BoundsOf(button->GetNode());
            EXPECT_TRUE(Intersection(at, room) == at) << "between the panels";
            EXPECT_FALSE(at.Overlaps(FramedPicture()));
        }

        // Another kind of level, on the same board.
        Open("paris6");
        EXPECT_TRUE(driver->IsSeen(*board())) << "the next level";
    }
    // The next picture level, played on the board as the first was.
    OpenAny("paris_tc101");
    Pass(6);
    EXPECT_TRUE(driver->IsSeen(*board()));
    Controller().RetryLevelAfterLose();
    Finger().AwaitRest();
    EXPECT_TRUE(driver->IsSeen(*board())) << "played again";
}

// A card's level has the number of the road's level beside it, which the player has won: its title names the card's
// person instead. The special level before every road has no number: it goes by its place's name, hidden under the
// picture whose ribbon says it.
TEST_F(HelpingHandsTest, ATradingCardsLevelIsTitledWithItsPersonsNameAndAPlacesWithItsNumber) {
    const auto title = [] {
        const Text* caption = nullptr;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!caption && node.Get<LevelTitle>()) caption = node.GetInChildren<Text>(true);
        });
        return caption ? caption->GetText() : std::string("no title");
    };
    for (const auto& [level, shown] : {std::pair{"paris_tc101", "Pepper"}, {HelpingHandsLevel, "Level 20"}}) {
        SCOPED_TRACE(level);
        Open(level);
        EXPECT_EQ(title(), shown);
    }
    // Its title, were it shown.
    OpenFirstLevel();
    EXPECT_EQ(title(), "First sight of Paris");
}

// A card's level has a single stage, which its win passes: played again, it has that stage's moves and goals still.
TEST_F(HelpingHandsTest, ACardsLevelIsPlayedWithItsMovesAndGoalsAlsoOnceItIsWon) {
    for (const Stage stage : {Stage::Good, Stage::Better}) {
        SCOPED_TRACE(ToUnderlying(stage));
        Open("paris_tc101", stage);
        EXPECT_EQ(Attempt().RemainingMoves(), 30);
        const auto goals = Attempt().GoalsSystem->GoalProgressLeft.ToNameDict();
        EXPECT_EQ(goals.GetOr("Red"), 40);
        EXPECT_EQ(goals.GetOr("DropItems"), 3);
        Move();
        EXPECT_FALSE(Attempt().GameEnded());
    }
}

TEST_F(HelpingHandsTest, EachFilledGoalLiftsAShareOfThePiecesAndTheLastTakesTheRest) {
    OpenRevealed();
    auto& events = Resolve<IEventDispatcher>();
    for (const int shown : {6, 12, 20, 20}) {
        events.TriggerEvent(GoalUiItemFilled(GoalType::Stickers));
        EXPECT_EQ(Picture().ActivePuzzleItemsCount(), shown);
    }
    EXPECT_FLOAT_EQ(Picture().CurrentRevealProgressRatio(), 1);
}

TEST_F(HelpingHandsTest, ShowsAProgressAtOnceEitherWay) {
    OpenRevealed();
    HelpingHandsContentController& picture = Picture();
    picture.InstanSetPuzzleItemsVisualProgressState(0.2f);
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), 4);
    picture.InstanSetPuzzleItemsVisualProgressState(0.5f);
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), 10);
    // Below what is shown, every piece goes back.
    picture.InstanSetPuzzleItemsVisualProgressState(0.1f);
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), 0);
    picture.AnimateSingleOnePuzzleItemReveal();
    EXPECT_EQ(picture.ActivePuzzleItemsCount(), 1);
}

TEST_F(HelpingHandsTest, AWinCompletesThePictureAndItsButtonsLeadOnInPlaceOfTheSuccessPopup) {
    PassLevels(19);
    OpenRevealed();
    EXPECT_FALSE(Picture().InfoPanel()->KeepPlayingButton()->IsInteractable());
    Controller().ForceWin();
    Pass(1);
    EXPECT_FALSE(IsOpen(ModalsType::LevelSuccess));
    EXPECT_EQ(Picture().ActivePuzzleItemsCount(), Pieces);
    EXPECT_TRUE(_buttons);
    Button* keepPlaying = Picture().InfoPanel()->KeepPlayingButton();
    ASSERT_TRUE(keepPlaying);
    EXPECT_TRUE(keepPlaying->IsInteractable());

    keepPlaying->Click();
    Settle();
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
}

TEST_F(HelpingHandsTest, ARetryCoversThePictureAgain) {
    OpenRevealed();
    Resolve<IEventDispatcher>().TriggerEvent(GoalUiItemFilled(GoalType::Stickers));
    ASSERT_EQ(Picture().ActivePuzzleItemsCount(), 6);
    Controller().RetryLevelAfterLose();
    Finger().AwaitRest();
    EXPECT_EQ(Picture().ActivePuzzleItemsCount(), 0);
    EXPECT_EQ(Picture().TotalItemsCount(), Pieces);
}

}  // namespace
}  // namespace QFN
