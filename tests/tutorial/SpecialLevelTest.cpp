// The first level of all: the captain's tap on the globe opens it on its picture of Paris, its two lessons hold the
// board while the picture comes and then ring the drop item, and it can be neither lost nor left; its picture's
// "Know more" leads to its place's stories, where the feed's lesson speaks.
#include "account/level/ILocation.h"
#include "account/level/Level.h"
#include "board/render/GridController.h"
#include "board/render/TilesResources.h"
#include "board/render/cells/CellView.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "engine/render/Groups.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "level/LoadLevelCommands.h"
#include "tutorial/LessonFixture.h"
#include "tutorial/SceneSearch.h"
#include "ui/framework/ModalsType.h"

namespace QFN {
namespace {

constexpr std::string_view FirstLevel = "special0";

class SpecialLevelTest : public LessonFixture {
protected:
    ~SpecialLevelTest() override { GameController::NextSeed = 0; }

    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    [[nodiscard]] GameController& Board() { return LevelPlayer::Game(); }
    [[nodiscard]] bool IsMenuUsable() {
        const Node* menu = System<Scene>().Top().Find("LevelScreen/menu");
        return menu && menu->Require<Button>().IsInteractable();
    }
    /// Whether the menu's face is drawn grey, as a control that cannot be used now is.
    [[nodiscard]] bool MenuLooksGrey() {
        const Node* menu = System<Scene>().Top().Find("LevelScreen/menu");
        if (!menu) return false;
        const Ref<Node>& face = menu->Require<Button>().face;
        const auto* grey = (face ? *face : *menu).Get<MaterialGroup>();
        return grey && grey->IsEnabled() && grey->material.GetFloat("_Grey") == 1;
    }
    [[nodiscard]] bool OnThePicture() {
        return Screen() == ScreenType::HelpingHands && LevelPlayer::FindController() &&
               Board().Level().LevelUid() == FirstLevel;
    }
    void AwaitSeen(std::string_view name, int patience = DefaultPatience) {
        Await(name, [this, name] { return Sees(name); }, patience);
    }
    [[nodiscard]] int WinsInParis() { return Resolve<ILocationManager>().GetLocationByUid("paris")->GetTotalWins(); }
};

// In a tall window the board comes in under the picture, and in a wide one beside it.
class SpecialLevelInAWindowTest : public SpecialLevelTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        SpecialLevelTest::SetUp();
    }
};

TEST_P(SpecialLevelInAWindowTest, TheCaptainOpensItFromTheGlobeAndItsLessonsHoldTheBoardAndRingTheDropItemInTurn) {
    ASSERT_TRUE(Resolve<IConfig>().Get<FBConfig::LevelConfig>().contains(FirstLevel));
    AwaitSeen("TutorialGlobeIntro/bubble/tutorialTap");
    Tap("TutorialGlobeIntro/bubble/tutorialTap");
    Await("the picture's level", [this] { return OnThePicture(); });
    EXPECT_FALSE(IsMenuUsable()) << "the first level cannot be left";
    EXPECT_TRUE(MenuLooksGrey()) << "and its menu does not look as if it could";

    // The first lesson holds the board while the picture comes in; the second speaks once it has let go.
    Await("the board held", [this] { return Board().IsInputLocked(); });
    EXPECT_FALSE(Me().HasCompletedTutorialStep("SpecialLevelIntro"));
    EXPECT_FALSE(Sees("TutorialSpecialLevelItem/bubble"));
    AwaitSeen("TutorialSpecialLevelItem/bubble/tutorialTap", 60 * 20);
    EXPECT_FALSE(Me().HasCompletedTutorialStep("SpecialLevelItemHighlighting"));
    Settle();
    EXPECT_TRUE(Board().IsInputLocked()) << "the board is held while the bubble shows";

    // The ring stands on the first drop item of the board: around its cell, and centred on it within a tenth of a
    // cell. It follows the board where the board moves while the captain speaks, as it does when it slides in under
    // the picture of a tall window.
    auto* grid = TutorialScene::Find<Match3::GridController>();
    ASSERT_TRUE(grid);
    const Vec2 cellSize = LevelPlayer::Controller().Context().Resolve<Match3::TilesResources>().CellSize();
    const auto expectRingOnTheDropItem = [&](std::string_view when) {
        const auto drops = grid->GetAllCellViewsByTileAsset(Match3::TileAsset::DropItem);
        ASSERT_FALSE(drops.empty());
        const Vec2 at = drops.front()->GetPosition();
        const Vec2 corner = Screen::FromWorld(grid->GetNode(), Vec3(at - cellSize / 2.f, 0));
        const Vec2 opposite = Screen::FromWorld(grid->GetNode(), Vec3(at + cellSize / 2.f, 0));
        const Rect drop = Rect::FromMinMax(glm::min(corner, opposite), glm::max(corner, opposite));
        const auto ring = driver->Bounds("TutorialSpecialLevelItem/ring");
        ASSERT_TRUE(ring);
        ASSERT_GT(drop.width, 0);
        EXPECT_LT(glm::distance(ring->Center(), drop.Center()), drop.width / 10)
            << when << ": the ring at " << ring->Center().x << ", " << ring->Center().y << "; the drop item's cell at "
            << drop.Center().x << ", " << drop.Center().y << ", " << drop.width << " px wide";
        EXPECT_TRUE(ring->Contains(drop.Min()) && ring->Contains(drop.Max())) << when << ": the ring holds the cell";
    };
    expectRingOnTheDropItem("the board at rest");
    Node& board = grid->Transform();
    board.SetLocalPosition(board.LocalPosition() + Vec3(0, cellSize.y, 0));
    Frames(2);
    expectRingOnTheDropItem("the board a cell off");
    board.SetLocalPosition(board.LocalPosition() - Vec3(0, cellSize.y, 0));
    Frames(2);

    Tap("TutorialSpecialLevelItem/bubble/tutorialTap");
    Await("the second lesson's end", [this] { return Me().HasCompletedTutorialStep("SpecialLevelItemHighlighting"); });
    Await("the first lesson's end", [this] { return Me().HasCompletedTutorialStep("SpecialLevelIntro"); }, 600);
    Await("the board the player's", [this] { return !Board().IsInputLocked(); }, 120);
    EXPECT_FALSE(Sees("TutorialSpecialLevelItem/bubble"));
    EXPECT_FALSE(IsMenuUsable()) << "nor is it left once the lessons are over";
    EXPECT_TRUE(MenuLooksGrey());
    EXPECT_EQ(WinsInParis(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SpecialLevelInAWindowTest,
                         testing::Values(std::array{540, 960}, std::array{960, 540}));

// Its last move spent before the goals are met, the level is won all the same: no pop-up offers moves, the fennec
// speaks, the picture offers its two ways on, and "Keep playing" leads to the city's first level.
TEST_F(SpecialLevelTest, RunningOutOfMovesWinsItAndTheRoadGoesOnToTheCitysFirstLevel) {
    // A deal whose plain moves leave its goals unmet.
    GameController::NextSeed = 300423359;
    Me().CompleteTutorialStep("GlobeIntro");
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    LevelRemoteData data(Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(std::string(FirstLevel)),
                         Stage::Good);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::HelpingHands,
                                          std::make_shared<LoadLevelAsyncCommand>(std::move(data)));
    // Its lessons, as a new player hears them.
    AwaitSeen("TutorialSpecialLevelItem/bubble/tutorialTap", 60 * 20);
    Tap("TutorialSpecialLevelItem/bubble/tutorialTap");
    Await("the board", [this] { return OnThePicture() && !Board().IsInputLocked(); }, 60 * 20);

    const auto offersMoves = [this] {
        return IsOpen(ModalsType::LevelOutOfMoves) || IsOpen(ModalsType::OutOfMovesBoosterOfferModal);
    };
    for (int move = 0; move < 40 && !Board().GameEnded(); ++move) driver->level.Move(true, true);
    EXPECT_TRUE(Board().GameEnded());
    EXPECT_FALSE(Board().HasWon()) << "the goals are not met in its plain moves";
    bool offered = false;
    Await(
        "the fennec's words",
        [&] {
            offered |= offersMoves();
            return IsOpen(ModalsType::DialogModal);
        },
        60 * 20);
    EXPECT_FALSE(offered);
    EXPECT_EQ(WinsInParis(), 1) << "booked as a win";
    EXPECT_EQ(HearOutDialog(), 2);

    Await(
        "the picture's ways on",
        [&] {
            offered |= offersMoves();
            return Sees("HelpingHands/info/keepPlaying") && Sees("HelpingHands/info/knowMore");
        },
        60 * 20);
    EXPECT_FALSE(offered);
    Settle();
    Tap("HelpingHands/info/keepPlaying");
    Await("the city's map", [this] { return Screen() == ScreenType::MapScreen; }, 60 * 20);
    Await("the first level's start", [this] { return IsOpen(ModalsType::LevelStart); }, 60 * 30);
    EXPECT_EQ(Resolve<ILocationManager>().GetLocationByUid("paris")->GetLevelStage("paris1"), 0);
    EXPECT_TRUE(Me().HasCompletedTutorialStep("POIIntro2")) << "the feed's lesson, left on the map, is over unrun";
    EXPECT_FALSE(Sees("TutorialPOIIntro/bubble"));
}

// It cannot be lost, so it stakes no life: a game closed after its first move and started again has them all, as
// has the game that plays on.
TEST_F(SpecialLevelTest, ItsFirstMoveCostsNoLifeEvenWhenTheGameIsClosedBeforeItsEnd) {
    const int full = Resolve<LivesManager>().MaxLives();
    ASSERT_EQ(Resolve<LivesManager>().GetNumberOfLives(), full);
    AwaitSeen("TutorialGlobeIntro/bubble/tutorialTap");
    Tap("TutorialGlobeIntro/bubble/tutorialTap");
    Await("the picture's level", [this] { return OnThePicture(); });
    AwaitSeen("TutorialSpecialLevelItem/bubble/tutorialTap", 60 * 20);
    Tap("TutorialSpecialLevelItem/bubble/tutorialTap");
    Await("the board", [this] { return !Board().IsInputLocked(); }, 60 * 20);
    driver->level.Move(true, true);
    ASSERT_EQ(Board().MovesMade(), 1);
    ASSERT_FALSE(Board().GameEnded());
    EXPECT_EQ(Resolve<LivesManager>().GetNumberOfLives(), full);

    driver.reset();
    Quit();
    Start();
    driver.emplace(*game);
    EXPECT_EQ(Resolve<LivesManager>().GetNumberOfLives(), full);
}

// Its "Know more" opens its place's stories before the city's map is ever shown, and the captain speaks of the feed
// there; his bubble, tapped, ends the lesson and leaves the stories to the player.
TEST_F(SpecialLevelTest, ItsKnowMoreLeadsToItsStoriesWhereTheCaptainSpeaksOfTheFeed) {
    AwaitSeen("TutorialGlobeIntro/bubble/tutorialTap");
    Tap("TutorialGlobeIntro/bubble/tutorialTap");
    Await("the picture's level", [this] { return OnThePicture(); });
    AwaitSeen("TutorialSpecialLevelItem/bubble/tutorialTap", 60 * 20);
    Tap("TutorialSpecialLevelItem/bubble/tutorialTap");
    Await("the level's lessons over", [this] { return Me().HasCompletedTutorialStep("SpecialLevelIntro"); }, 600);
    Await("the board", [this] { return !Board().IsInputLocked(); }, 120);
    for (int move = 0; move < 40 && !Board().GameEnded(); ++move) driver->level.Move(true, true);
    Await("the fennec's words", [this] { return IsOpen(ModalsType::DialogModal); }, 60 * 20);
    HearOutDialog();
    AwaitSeen("HelpingHands/info/knowMore", 60 * 20);
    Settle();
    EXPECT_FALSE(Me().HasCompletedTutorialStep("POIIntro2"));
    Tap("HelpingHands/info/knowMore");

    Await("the place's stories", [this] { return Screen() == ScreenType::POIScreen; }, 60 * 20);
    AwaitSeen("TutorialPOIIntro/bubble/tutorialTap", 60 * 20);
    EXPECT_FALSE(Me().HasCompletedTutorialStep("POIIntro2"));
    Settle();
    Tap("TutorialPOIIntro/bubble/tutorialTap");
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("POIIntro2"); }, 600);
    EXPECT_FALSE(Sees("TutorialPOIIntro/bubble"));
    EXPECT_EQ(Screen(), ScreenType::POIScreen);
}

}  // namespace
}  // namespace QFN
