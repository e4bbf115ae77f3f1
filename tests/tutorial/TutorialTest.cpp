// The lessons as a new player meets them: on the globe, on the first levels' boards and on the city's map.
#include "account/level/Level.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "board/render/TileView.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/device/PlatformUtil.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "engine/text/Text.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/BottomBarController.h"
#include "hud/GenericHudManager.h"
#include "level/GameController.h"
#include "level/ITutorialManager.h"
#include "level/LevelController.h"
#include "level/LoadLevelCommands.h"
#include "level/start/StartLevelModal.h"
#include "liveops/races/RaceTestSupport.h"
#include "net/TimeManager.h"
#include "support/DrawnAt.h"
#include "support/EveryLanguage.h"
#include "tutorial/LessonFixture.h"
#include "tutorial/Match3Tutorial.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/SpeakerStand.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPlaybackController.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "util/DateTime.h"
#include "util/NumberFormatExtension.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/globe/Globe.h"
#include "world/globe/GlobeCitiesList.h"
#include "world/globe/SafeMapOpener.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/map/location/MapCamera.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapScreenController.h"
#include "world/passport/PassportManager.h"
#include "world/passport/PassportModal.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/screens/POIScreenComponents.h"
#include "world/poi/screens/POIWanderfeedScreen.h"
#include "world/poi/ui/LikesWidget.h"
#include "world/wonders/FakeWonder.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

/// How far, in degrees, the tail of a bubble turns away from a point of the screen that it should point at.
float TailMisses(const Node& bubble, Vec2 at) {
    const Node* tail = bubble.Find("tail");
    if (!tail) return 180;
    // Drawn pointing down: its base is the top of its rectangle, its tip the bottom.
    const Rect drawn = tail->LocalRect();
    const auto onScreen = [tail](Vec2 local) {
        return Screen::FromWorld(*tail, Vec3(tail->WorldMatrix() * Vec4(local, 0, 1)));
    };
    const Vec2 base = onScreen({drawn.Center().x, drawn.Max().y}), tip = onScreen({drawn.Center().x, drawn.y});
    const Vec2 pointing = tip - base, wanted = at - base;
    if (glm::length(pointing) <= 0 || glm::length(wanted) <= 0) return 180;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(pointing), glm::normalize(wanted)), -1.0f, 1.0f)));
}

class TutorialTest : public LessonFixture {
protected:
    [[nodiscard]] ITutorialManager& Lessons() { return Resolve<ITutorialManager>(); }
    [[nodiscard]] ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    [[nodiscard]] GameController& Board() { return LevelPlayer::Game(); }
    void AwaitSeen(std::string_view name, int patience = DefaultPatience) {
        Await(name, [this, name] { return Sees(name); }, patience);
    }
    [[nodiscard]] bool IsMenuUsable() {
        const Node* menu = System<Scene>().Top().Find("LevelScreen/menu");
        return menu && menu->Require<Button>().IsInteractable();
    }
    /// Five levels won and the game started again on Paris's map, where the card's lesson has gone through its first
    /// three bubbles and asks for a tap on the card; gives the map's cards.
    const TradingCardManager* AwaitTheCardLessonsTap() {
        Win(1, 5);
        Restart();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        ShowMap();
        for (const std::string_view bubble : {"intro1", "intro2", "intro3"}) {
            const std::string tap = fmt::format("TutorialTradingCards2/{}/tutorialTap", bubble);
            AwaitSeen(tap);
            Tap(tap);
        }
        AwaitSeen("TutorialTradingCards2/intro4");
        Frames(30);
        const auto* map = TutorialScene::Find<LocationController>();
        return map ? map->GetManager<TradingCardManager>() : nullptr;
    }
    /// Starts the game again on Paris's map and closes what opens by itself until the teams' lesson speaks.
    void AwaitTheTeamsLessonOnTheMap() {
        Restart();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        ShowMap();
        for (int frame = 0; frame < 3600 && !Sees("TutorialSocialIntro/dialog/sb2"); ++frame, Frames()) {
            if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
        }
        AwaitSeen("TutorialSocialIntro/dialog/sb2");
    }
    /// Fifteen levels and Henri's card level won, in Paris, with the selfie switched off: the photo feed's lesson is
    /// the next to come, on the points of interest's screen. The selfie's lesson, which would come first, would wait
    /// for the map; without the selfie it has nothing to teach.
    void WinHenrisLevel(const std::function<void()>& beforeTheCard = {}) {
        Win(1, 15);
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        ServeConfig("ArtSelfieConfig", "default: {IsEnabled: false}");
        if (beforeTheCard) beforeTheCard();
        const LevelStatePtr card = Resolve<ILocationManager>().GetLocationByUid("paris")->GetLevelState("paris_tc102");
        ASSERT_TRUE(card);
        card->Stage = 1;
        Resolve<ILocationManager>().OnLevelPassed("paris_tc102", true, 0, true);
    }
    /// Opens the points of interest's screen on Notre-Dame's stories, with these points unlocked and visited.
    void OpenNotreDamesStories(std::initializer_list<const char*> unlocked) {
        for (const char* uid : unlocked) {
            const auto entity = Resolve<POIManager>().GetEntity(uid);
            entity->Unlock();
            entity->Visit();
        }
        POIScreenParameter parameter;
        parameter.SetEntity("paris_notredame");
        Resolve<PoiParameterStack>().PushTransition(parameter);
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::POIScreen);
    }
    /// Ten levels won (or as many as asked), and Paris's first wonder restored on the map to the end of its show, each
    /// pop-up on the way closed: the Louvre is the wonder to come. `beforeStart` runs on the won levels' save.
    void RestoreNotreDame(int lastWon = 10, const std::function<void()>& beforeStart = {}) {
        Win(1, lastWon);
        if (beforeStart) beforeStart();
        Restart();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        ShowMap();
        auto* map = dynamic_cast<MapScreenController*>(Resolve<IScreensManager>().GetCurrentController());
        ASSERT_TRUE(map);
        Resolve<MapPlaceableManager>().StartConstruction("paris_notredame", false);
        Frames();
        for (int frame = 0; frame < 3600 && map->IsShowRunning(); ++frame, Frames()) {
            if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
        }
    }
};

TEST_F(TutorialTest, TheCaptainOnTheGlobeTakesANewPlayerStraightIntoTheFirstLevel) {
    AwaitSeen("TutorialGlobeIntro/bubble/tutorialTap");
    EXPECT_EQ(Screen(), ScreenType::MainScreen);
    // The back key offers no way out from under the captain's spotlight.
    Back();
    Settle();
    EXPECT_FALSE(Resolve<IModalsManager>().IsShowingAModal());
    driver->Tap("TutorialGlobeIntro/bubble/tutorialTap");
    // The lesson presses the city's pill and opens the level itself; a second tap on it while the level loads must
    // not ask for the city's map as well.
    Await("the lesson's press on the city", [] {
        const Node* card = TutorialScene::FindNode("card_paris");
        const auto* view = card ? card->Get<GlobeCityItemView>() : nullptr;
        return view && !view->PlayClicked.HasListeners();
    });
    EXPECT_TRUE(Resolve<IScreensManager>().IsTransitionInProgress());
    Await("the first level", [this] { return LevelPlayer::FindController() && !Sees("TutorialGlobeIntro/bubble"); });
    // The first level of all, before the city's, on its picture.
    EXPECT_EQ(Board().Level().LevelUid(), "special0");
    EXPECT_EQ(Screen(), ScreenType::HelpingHands);
    EXPECT_TRUE(Me().HasCompletedTutorialStep("GlobeIntro"));
    EXPECT_TRUE(Me().IsNuxStepCompleted("GlobeIntro"));
    EXPECT_TRUE(Me().IsNuxStepCompleted("ParisLocationButtonTapFunnel"));
}

TEST_F(TutorialTest, TheCaptainWaitsForALifeBeforeHeLeadsIntoTheFirstLevel) {
    // A player who lost every life in the first level starts the game again, as a change of language does.
    while (Resolve<LivesManager>().GetNumberOfLives() > 0) Resolve<LivesManager>().SpendLife(true);
    Restart();
    Pass(20);
    EXPECT_FALSE(Sees("TutorialGlobeIntro/bubble")) << "the level his tap opens would cost a life the player lacks";

    auto& lives = Resolve<LivesManager>();
    lives.AddLife({.Hidden = true});
    AwaitSeen("TutorialGlobeIntro/bubble/tutorialTap");
    Tap("TutorialGlobeIntro/bubble/tutorialTap");
    Await("the first level", [] { return LevelPlayer::FindController() != nullptr; });
    EXPECT_EQ(lives.GetNumberOfLives(), 1);
}

// The first board opens with Fennec's dialog; the lesson under it would be dimmed and its hand would point at tiles
// that cannot be moved yet.
TEST_F(TutorialTest, TheFirstBoardLessonWaitsForTheLevelsStartDialogToBeHeardOut) {
    driver->level.Open(App().Context(), "paris1");
    Await("the level's start dialog", [this] { return IsOpen(ModalsType::DialogModal); }, 600);
    // Long enough for an idle hint, which would show a move other than the lesson's.
    for (int second = 0; second < 12; ++second) {
        Pass(1);
        EXPECT_FALSE(Sees("hint/outline")) << "a hint after " << second + 1 << " s of the dialog";
    }
    EXPECT_TRUE(Board().AllowedToMoveTiles().empty());
    EXPECT_FALSE(Sees("TutorialPrefabR/match3/bubble"));
    EXPECT_FALSE(Sees("swipeRight"));
    EXPECT_EQ(HearOutDialog(), 3);
    Await("the lesson's move", [this] { return !Board().AllowedToMoveTiles().empty(); });
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::DialogModal));
    EXPECT_TRUE(Sees("TutorialPrefabR/match3/bubble"));
    EXPECT_TRUE(Sees("swipeRight"));
}

TEST_F(TutorialTest, TheFirstBoardLessonTakesOnlyItsMoveAndThenWaitsForATapWithTheBoardHeld) {
    driver->level.Open(App().Context(), "paris1");
    HearOutDialog();
    Await("the lesson's move", [this] { return !Board().AllowedToMoveTiles().empty(); });
    Pass(1);
    EXPECT_EQ(Board().AllowedToMoveTiles(), (std::vector<Match3::Coords>{{1, 3}, {2, 3}}));
    EXPECT_TRUE(Sees("swipeRight"));
    EXPECT_EQ(TextOf("TutorialPrefabR/match3/bubble/label"), "Swap these two tiles to line up three of a kind!");
    EXPECT_FALSE(IsMenuUsable());
    EXPECT_TRUE(Lessons().IsLevelBusyWithTutorial("paris1", 0));

    // Any other swap slides back.
    driver->level.Touch(Match3::PlayerInputSwap{.CoordsPair = {{4, 3}, {5, 3}}});
    Pass(1);
    EXPECT_EQ(Board().MovesMade(), 0);

    // By the finger alone: the driver's own move would tap the next bubble away.
    driver->level.Touch(driver->level.PickMove());
    Await("the move", [this] { return Board().MovesMade() == 1; });
    Await("the lesson's tap", [this] { return Sees("TutorialPrefabR/match3/tutorialTap"); });
    EXPECT_TRUE(Board().AllowedToMoveTiles().empty());
    Pass(1);
    EXPECT_TRUE(Board().IsInputLocked()) << "the board waits for the bubble";
    Tap("TutorialPrefabR/match3/tutorialTap");
    Await("the end of the lesson", [this] { return Me().HasCompletedTutorialStep("Paris1BoardLesson"); });
    Frames(3);
    EXPECT_FALSE(Board().IsInputLocked());
    EXPECT_TRUE(IsMenuUsable());
    EXPECT_FALSE(Sees("TutorialPrefabR/match3/scrim"));
}

// The board lesson's bubble that an arrow goes with points its tail the arrow's way, up at the goals over it, and
// hangs it as drawn again once the arrow goes.
TEST_F(TutorialTest, TheBoardLessonsBubblePointsItsTailWhereItsArrowPoints) {
    driver->level.Open(App().Context(), "paris1");
    HearOutDialog();
    Await("the lesson's move", [this] { return !Board().AllowedToMoveTiles().empty(); });
    Pass(1);
    const auto tailOf = [this] {
        const std::vector<Node*> tails = driver->FindVisible("TutorialPrefabR/match3/bubble/tail");
        return tails.empty() ? nullptr : tails.front();
    };
    ASSERT_NE(tailOf(), nullptr);
    const float drawn = tailOf()->Rotation();
    EXPECT_FALSE(Sees("TutorialPrefabR/match3/arrow")) << "the swap's bubble points at the board under it";

    driver->level.Touch(driver->level.PickMove());
    Await("the lesson's tap", [this] { return Sees("TutorialPrefabR/match3/tutorialTap"); });
    Frames(3);
    ASSERT_TRUE(Sees("TutorialPrefabR/match3/arrow"));
    const Rect bubble = Screen::BoundsOf(*driver->FindVisible("TutorialPrefabR/match3/bubble").front());
    const Rect arrow = Screen::BoundsOf(*driver->FindVisible("TutorialPrefabR/match3/arrow/arrowUp").front());
    // The screen's y grows upwards.
    ASSERT_GT(arrow.Center().y, bubble.Max().y) << "the goals' arrow stands above the bubble";
    const Rect tail = Screen::BoundsOf(*tailOf());
    EXPECT_GT(tail.Center().y, bubble.Center().y) << "the tail leaves the bubble's upper edge";
    EXPECT_GT(std::abs(std::remainder(tailOf()->Rotation() - drawn, 360.0f)), 90.0f) << "and points up";

    Match3TutorialGameObjectProxy* overlay =
        driver->FindVisible("TutorialPrefabR/match3").front()->Get<Match3TutorialGameObjectProxy>();
    ASSERT_NE(overlay, nullptr);
    overlay->HideArrow();
    EXPECT_FLOAT_EQ(tailOf()->Rotation(), drawn);
}

// The HUD lies under a board lesson's scrim, the level's character with it, unless the step lifts what it speaks of.
TEST_F(TutorialTest, TheLevelsCharacterLiesUnderTheBoardLessonsScrimLikeTheRestOfTheHud) {
    driver->level.Open(App().Context(), "paris1");
    HearOutDialog();
    Await("the lesson's move", [this] { return !Board().AllowedToMoveTiles().empty(); });
    Pass(1);
    const auto drawnAt = [this](std::string_view name) {
        const auto found = driver->FindVisible(name);
        return found.empty() ? std::vector<int>{} : DrawnAt(System<Renderer>().Gather().items, *found.front());
    };
    const std::vector<int> scrim = drawnAt("TutorialPrefabR/match3/scrim");
    ASSERT_EQ(scrim.size(), 1u);
    for (const std::string_view part : {"LevelCanvas/character", "LevelCanvas/moves", "LevelCanvas/goals"}) {
        const std::vector<int> at = drawnAt(part);
        ASSERT_FALSE(at.empty()) << part;
        EXPECT_LT(at.back(), scrim.front()) << part << " is drawn over the scrim";
    }

    // The next step lifts the goals and the moves above it, and only them.
    driver->level.Touch(driver->level.PickMove());
    Await("the lesson's tap", [this] { return Sees("TutorialPrefabR/match3/tutorialTap"); });
    Pass(1);
    EXPECT_GT(drawnAt("LevelCanvas/goals").front(), drawnAt("TutorialPrefabR/match3/scrim").front());
    EXPECT_LT(drawnAt("LevelCanvas/character").back(), drawnAt("TutorialPrefabR/match3/scrim").front());
}

TEST_F(TutorialTest, LeavingTheLevelEndsItsLessonAndGivesTheBoardBack) {
    driver->level.Open(App().Context(), "paris1");
    HearOutDialog();
    Await("the lesson's move", [this] { return !Board().AllowedToMoveTiles().empty(); });
    const Ref<GameController> board = &Board();
    driver->road.Leave();
    EXPECT_EQ(LevelPlayer::FindController(), nullptr);
    EXPECT_TRUE(Me().HasCompletedTutorialStep("Paris1BoardLesson"));
    EXPECT_FALSE(Sees("TutorialPrefabR/match3/scrim"));
    EXPECT_FALSE(Sees("TutorialPrefabR/match3/bubble"));
    if (board) EXPECT_TRUE(board->AllowedToMoveTiles().empty());
}

TEST_F(TutorialTest, ALevelIsBusyWithALessonOnlyAtItsFirstStageUntilItIsWon) {
    const struct {
        std::string_view level;
        int stage;
        bool busy;
    } cases[] = {{"paris1", 0, true}, {"paris1", 1, false}, {"", 0, false}, {"paris3", 0, false}, {"paris4", 0, true}};
    for (const auto& [level, stage, busy] : cases)
        EXPECT_EQ(Lessons().IsLevelBusyWithTutorial(level, stage), busy) << level;

    PlayerProfileLocal::SetTutorialEnabled(false);
    EXPECT_FALSE(Lessons().IsLevelBusyWithTutorial("paris1", 0)) << "with the tutorial switched off";
    PlayerProfileLocal::SetTutorialEnabled(true);

    Win(1, 1);
    EXPECT_FALSE(Lessons().IsLevelBusyWithTutorial("paris1", 0)) << "once the level is won";
}

// A level whose lesson is still to come starts with the board that the lesson draws, with no booster placed on it:
// the video's booster would be promised for that level and never come, so its start offers the video only after.
TEST_F(TutorialTest, TheStartOffersTheVideosBoosterOnlyWhereTheLevelPlacesIt) {
    auto& popup = Popup<StartLevelController>(ModalsType::LevelStart);
    const auto openStart = [this, &popup](const std::string& level) {
        popup.SetupAsStartLevel(level, false);
        popup.ShowModal();
        Settle();
    };
    Win(1, 3);
    ASSERT_TRUE(Lessons().IsLevelBusyWithTutorial("paris4", 0));
    openStart("paris4");
    EXPECT_FALSE(Sees("StartLevelModal/boosters/video"));
    EXPECT_TRUE(Sees("StartLevelModal/buttons/play"));
    popup.HideModal();
    Settle();

    Win(4, 4);
    openStart("paris5");
    EXPECT_TRUE(Sees("StartLevelModal/boosters/video"));
}

TEST_F(TutorialTest, TheMapOfTheFirstCityLeadsIntoTheSecondLevelAndItsHint) {
    Win(1, 1);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    // Each bubble ends with the word that a tap goes on, inside it: wherever the captain stands, low or high over the
    // map, the word covers nothing that the bubble does not, such as the level button under him.
    const auto expectHintInside = [this](std::string_view lesson) {
        const auto hint = driver->Bounds(fmt::format("{}/hint", lesson));
        const auto bubble = driver->Bounds(fmt::format("{}/bubble", lesson));
        ASSERT_TRUE(hint && bubble) << lesson;
        EXPECT_EQ(Intersection(*hint, *bubble), *hint) << lesson;
    };
    AwaitSeen("TutorialFirstLevelIntro/intro1/tutorialTap");
    Settle();
    expectHintInside("TutorialFirstLevelIntro/intro1");
    Tap("TutorialFirstLevelIntro/intro1/tutorialTap");
    AwaitSeen("TutorialFirstLevelIntro/intro2/tutorialTap");
    Settle();
    // Its words and its hand say that a tap plays the level: no word beneath says that it only goes on.
    EXPECT_TRUE(Sees("TutorialFirstLevelIntro/intro2/bubble"));
    EXPECT_FALSE(Sees("TutorialFirstLevelIntro/intro2/hint"));
    Tap("TutorialFirstLevelIntro/intro2/tutorialTap");
    Await("the second level", [] { return LevelPlayer::FindController() != nullptr; });
    EXPECT_EQ(Board().Level().LevelUid(), "paris2");
    Await("the end of the map's lesson", [this] { return Me().HasCompletedTutorialStep("FirstLevelIntro"); });

    AwaitSeen("TutorialSecondLevel/bubble");
    EXPECT_EQ(TextOf("TutorialSecondLevel/bubble/note/label"), "Line up five to make a rainbow ball!");
    driver->level.Move();
    Await("the hint's end", [this] { return Me().HasCompletedTutorialStep("SecondLevelHint"); });
    EXPECT_FALSE(Sees("TutorialSecondLevel/bubble"));
}

// The praise of the first win is heard once: a restart in the second level brings the lesson back on the map, for
// that level is still to be won, and it leads straight into the level, where it praised the first win again.
TEST_F(TutorialTest, AfterARestartTheMapsLessonLeadsIntoTheSecondLevelWithoutPraisingTheFirstWinAgain) {
    Win(1, 1);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialFirstLevelIntro/intro1/tutorialTap");
    Settle();
    Tap("TutorialFirstLevelIntro/intro1/tutorialTap");
    AwaitSeen("TutorialFirstLevelIntro/intro2/tutorialTap");
    Settle();
    Tap("TutorialFirstLevelIntro/intro2/tutorialTap");
    Await("the second level", [] { return LevelPlayer::FindController() != nullptr; });
    Await("the end of the map's lesson", [this] { return Me().HasCompletedTutorialStep("FirstLevelIntro"); });

    Restart();
    driver.emplace(*game);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Await("the lesson's way into the level", [this] {
        EXPECT_FALSE(Sees("TutorialFirstLevelIntro/intro1/bubble")) << "the praise again";
        return Sees("TutorialFirstLevelIntro/intro2/tutorialTap");
    });
    Settle();
    Tap("TutorialFirstLevelIntro/intro2/tutorialTap");
    Await("the second level", [] { return LevelPlayer::FindController() != nullptr; });
    EXPECT_EQ(Board().Level().LevelUid(), "paris2");
}

namespace {

/// How much of an icon, as drawn now, shows against what lies behind it: the share of its pixels that change plainly
/// in colour when it is hidden. A picture of its ground's own colour leaves only its other parts to be seen.
float ShareStandingOut(Driver& driver, const std::string& name) {
    const std::vector<Node*> found = driver.FindVisible(name);
    if (found.size() != 1) return 0;
    Node& icon = *found.front();
    const Rect bounds = Screen::BoundsOf(icon);
    const Bitmap with = System<Renderer>().Screenshot();
    icon.SetActive(false);
    driver.Frames(1);
    const Bitmap without = System<Renderer>().Screenshot();
    icon.SetActive(true);
    int differing = 0, all = 0;
    // The screen's y grows upwards, the picture's rows downwards.
    for (int y = int(bounds.y); y < int(bounds.Max().y); ++y)
        for (int x = int(bounds.x); x < int(bounds.Max().x); ++x) {
            const int row = with.height - 1 - y;
            if (!with.Contains(x, row)) continue;
            int distance = 0;
            for (int channel = 0; channel < 3; ++channel)
                distance += std::abs(int(with.At(x, row)[channel]) - int(without.At(x, row)[channel]));
            differing += distance > 120;
            ++all;
        }
    return all > 0 ? float(differing) / float(all) : 0;
}

}  // namespace

/// The map's lessons in a phone's window and in a laptop's.
class TutorialWindowTest : public TutorialTest, public testing::WithParamInterface<std::array<int, 2>> {
protected:
    void SetUp() override {
        options.engine.window.size = {GetParam()[0], GetParam()[1]};
        TutorialTest::SetUp();
    }
    /// Where the level's board cells and its panels over it, the moves, the goals and the level's character, are
    /// drawn, by name.
    std::vector<std::pair<std::string, Rect>> BoardAndPanels() {
        std::vector<std::pair<std::string, Rect>> held;
        for (Node* floors : driver->FindVisible("board/Floors")) {
            floors->ForEachInTree(
                [&](Node& cell) {
                    const Rect rect =
                        System<Renderer>().ViewOf(cell).ScreenBounds(cell.LocalRect(), cell.WorldMatrix());
                    if (rect.width > 0 && rect.height > 0) held.emplace_back("a cell", rect);
                },
                false);
        }
        EXPECT_GT(held.size(), 30u) << "the board's cells";
        for (const char* panel : {"top/moves", "top/goals", "top/character"}) {
            const auto bounds = driver->Bounds(panel);
            EXPECT_TRUE(bounds) << panel;
            if (bounds) held.emplace_back(panel, *bounds);
        }
        return held;
    }
};

// The captain whose hand points at the next level stands clear of every button and timer of the HUD, and of that level.
TEST_P(TutorialWindowTest, TheCaptainWhoPointsAtTheNextLevelCoversNoButtonOfTheHudNorTheLevel) {
    Win(1, 2);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialThirdLevelIntro/intro1/tutorialTap");
    Settle();
    const auto captain = driver->Bounds("TutorialThirdLevelIntro/intro1/figure");
    const auto marker = driver->Bounds("level_marker_paris3_0");
    ASSERT_TRUE(captain && marker);
    EXPECT_FALSE(captain->Overlaps(*marker)) << "the level at " << marker->x << ", " << marker->y;
    // Nor does his bubble lie under the hand that points at the level.
    const auto bubble = driver->Bounds("TutorialThirdLevelIntro/intro1/bubble");
    const auto finger = driver->Bounds("TutorialThirdLevelIntro/intro1/hand/finger");
    ASSERT_TRUE(bubble && finger);
    EXPECT_FALSE(bubble->Overlaps(*finger)) << "the hand at " << finger->x << ", " << finger->y;
    EXPECT_FALSE(captain->Overlaps(*finger));
    // Beside the map of a wide window, which draws everything for its height, his bubble grows narrower and larger to
    // read as a level's lessons beside its board do, where its words were 13 pixels high.
    if (GetParam()[0] > GetParam()[1])
        EXPECT_GE(FontPixels("TutorialThirdLevelIntro/intro1/bubble/label"), 15.5f) << "pixels of the captain's words";
    const std::vector<Rect> taken = Resolve<GenericHudManager>().TakenScreenAreas();
    EXPECT_GE(taken.size(), 8u) << "the bars and the columns are seen";
    for (const Rect& area : taken)
        EXPECT_FALSE(captain->Overlaps(area))
            << "a part of the HUD at " << area.x << ", " << area.y << " sized " << area.width << " by " << area.height;
}

// In a wide window the map is a column in the middle, full of levels: a captain who speaks of something else stands
// beside it, clear of its levels and of the HUD.
TEST_P(TutorialWindowTest, TheCaptainBesideTheMapInAWideWindowCoversNoLevelNorButtonOfTheHud) {
    Win(1, 4);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialTradingCards1/intro1/tutorialTap");
    Settle();
    const bool wide = GetParam()[0] > GetParam()[1];
    std::vector<Rect> speaker;
    for (const char* part : {"TutorialTradingCards1/intro1/figure", "TutorialTradingCards1/intro1/bubble"}) {
        const auto bounds = driver->Bounds(part);
        ASSERT_TRUE(bounds) << part;
        speaker.push_back(*bounds);
    }
    const std::vector<Rect> taken = Resolve<GenericHudManager>().TakenScreenAreas();
    EXPECT_GE(taken.size(), 8u) << "the bars and the columns are seen";
    int levels = 0;
    for (const Rect& part : speaker) {
        for (const Rect& area : taken)
            EXPECT_FALSE(part.Overlaps(area)) << "a part of the HUD at " << area.x << ", " << area.y;
        if (!wide) continue;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!node.Get<LevelMarkerController>() || !node.IsActiveInTree()) return;
            const auto marker = driver->Bounds(node.name);
            if (!marker || marker->Max().x < 0 || marker->x > GetParam()[0] || marker->Max().y < 0 ||
                marker->y > GetParam()[1])
                return;
            ++levels;
            EXPECT_FALSE(part.Overlaps(*marker)) << node.name;
        });
    }
    if (wide) EXPECT_GT(levels, 4) << "levels in sight";
}

// The second level's hint speaks over the board's top rows in a tall window, and beside the board in a wide one, where
// it hides none of the tiles.
TEST_P(TutorialWindowTest, TheSecondLevelsHintStandsBesideTheBoardInAWideWindow) {
    Win(1, 1);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    // The map's lesson leads into the level.
    for (const char* bubble :
         {"TutorialFirstLevelIntro/intro1/tutorialTap", "TutorialFirstLevelIntro/intro2/tutorialTap"}) {
        AwaitSeen(bubble);
        Settle();
        Tap(bubble);
    }
    AwaitSeen("TutorialSecondLevel/bubble/note");
    Settle();
    // A wide window draws the level for its height: beside the board the hint grows to read nearly as large as over it,
    // where its words were some 12 pixels high.
    EXPECT_GE(FontPixels("TutorialSecondLevel/bubble/note/label"), 16) << "pixels of the hint's words";
    if (GetParam()[0] < GetParam()[1]) return;
    int tiles = 0;
    for (const char* part : {"TutorialSecondLevel/bubble/note", "TutorialSecondLevel/bubble/fox"}) {
        const auto hint = driver->Bounds(part);
        ASSERT_TRUE(hint) << part;
        for (const char* read : {"hud/top/moves", "hud/top/goals", "hud/top/superBoost"}) {
            const auto panel = driver->Bounds(read);
            ASSERT_TRUE(panel) << read;
            EXPECT_FALSE(hint->Overlaps(*panel)) << part << " over " << read;
        }
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!node.Get<Match3::TileView>() || !node.IsActiveInTree()) return;
            const Rect tile = System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
            ++tiles;
            EXPECT_FALSE(hint->Overlaps(tile)) << part << " over a tile at " << tile.x << ", " << tile.y;
        });
    }
    EXPECT_GT(tiles, 40);
}

// A captain who speaks of no level hides none of the HUD's buttons, nor the player's pin and the levels ahead of it: in
// a tall window, where he stands across the map, as in a wide one. The lessons of the first hour on the map: the
// trading cards after the fourth level, the teams after the fourteenth, and a previewed city's first look.
/// The map's lessons in a phone's window and in a laptop's, on each day of a week at noon: the events that run follow
/// the day, and with them the HUD's buttons and timers beside the map.
class TutorialWeekTest : public TutorialTest,
                         public testing::WithParamInterface<std::tuple<std::array<int, 2>, std::chrono::weekday>> {
protected:
    void SetUp() override {
        using namespace std::chrono;
        options.engine.window.size = {WindowSize()[0], WindowSize()[1]};
        // The week of Monday the 28th of December 2026.
        const sys_days day = sys_days{year{2026} / 12 / 28} + (std::get<1>(GetParam()) - Monday);
        startDate = static_cast<double>(ToUnixTimeSeconds(day + hours{12}));
        TutorialTest::SetUp();
        Resolve<TimeManager>().SetLastServerTimeStamp(*startDate);
    }
    [[nodiscard]] static std::array<int, 2> WindowSize() { return std::get<0>(GetParam()); }
};

TEST_P(TutorialWeekTest, ASpeakerOnTheMapHidesNoButtonOfTheHudNorTheLevelsAhead) {
    const auto expectClear = [this](std::initializer_list<std::string_view> parts, std::string_view city, int ahead,
                                    int inSight = 3) {
        SCOPED_TRACE(*parts.begin());
        Settle();
        std::vector<Rect> speaker;
        for (const std::string_view part : parts) {
            const auto bounds = driver->Bounds(part);
            ASSERT_TRUE(bounds) << part;
            const Rect window{0, 0, float(WindowSize()[0]), float(WindowSize()[1])};
            EXPECT_GT(bounds->width, 50) << part << " is drawn";
            EXPECT_EQ(Intersection(*bounds, window), *bounds) << part << " is inside the window";
            speaker.push_back(*bounds);
        }
        const std::vector<Rect> taken = Resolve<GenericHudManager>().TakenScreenAreas();
        int levels = 0;
        for (const Rect& part : speaker) {
            for (const Rect& area : taken)
                EXPECT_FALSE(part.Overlaps(area)) << "a part of the HUD at " << area.x << ", " << area.y;
            for (int level = ahead; level < ahead + 6; ++level) {
                const auto marker = driver->Bounds(fmt::format("level_marker_{}{}_0", city, level));
                if (!marker || !marker->Overlaps(Rect{0, 0, float(WindowSize()[0]), float(WindowSize()[1])})) continue;
                ++levels;
                EXPECT_FALSE(part.Overlaps(*marker)) << city << level;
            }
        }
        EXPECT_GE(levels, inSight) << "levels ahead in sight";
        // Nor the timers under the HUD's buttons, which take no tap.
        for (const ClockCountdownText* timer :
             Resolve<GenericHudManager>().GetNode().GetAllInChildren<ClockCountdownText>()) {
            const Node& node = timer->GetNode();
            const Rect drawn = System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix());
            for (const Rect& part : speaker)
                EXPECT_FALSE(part.Overlaps(drawn)) << "a timer at " << drawn.x << ", " << drawn.y;
        }
        // Nor a wonder's card, which the player taps to restore it.
        for (const WonderMapView* wonder : System<Scene>().Top().GetAllInChildren<WonderMapView>()) {
            const auto card = wonder->CardBounds();
            if (!card) continue;
            for (const Rect& part : speaker)
                EXPECT_FALSE(part.Overlaps(*card))
                    << wonder->GetNode().name << " at " << card->x << ", " << card->y << " under " << part.x << ", "
                    << part.y << " " << part.width << "x" << part.height;
        }
    };
    Win(1, 4);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialTradingCards1/intro1/tutorialTap");
    expectClear({"TutorialTradingCards1/intro1/figure", "TutorialTradingCards1/intro1/bubble"}, "paris", 5);

    // The points of interest's button after the eighth level, whose bubble is the largest.
    for (const char* step : {"TC_Intro1", "TC_Intro2"}) Me().CompleteTutorialStep(step);
    Win(5, 8);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialPOIHud/bubble/tutorialTap");
    // The pop-ups that the lesson holds back kept the map's levels hidden while the captain spoke of them: the last won
    // and those ahead show, clear of him.
    expectClear({"TutorialPOIHud/bubble/figure", "TutorialPOIHud/bubble/bubble"}, "paris", 8);
    Me().MarkAsVisited("TUTORIAL_POI_INTRO");

    Me().CompleteTutorialStep("BoostersIntro");
    Win(9, 14);
    AwaitTheTeamsLessonOnTheMap();
    expectClear({"TutorialSocialIntro/dialog/figure", "TutorialSocialIntro/dialog/sb2"}, "paris", 15);
    // In a tall window, a day's HUD may leave him room only at a small size: his words still read, whatever his own
    // size. Beside the map in a wide window he takes the column's size.
    const Node* speaker = System<Scene>().Top().Find("TutorialSocialIntro/dialog/speaker");
    ASSERT_TRUE(speaker);
    if (WindowSize()[1] > WindowSize()[0])
        EXPECT_GE(FontPixels("TutorialSocialIntro/dialog/sb2/label"), 13.5f) << "pixels of the captain's words";
}

// A city only previewed has no pin: every level of its map lies ahead, and the captain who says what waits there stands
// where he hides none of them, nor the way back, his bubble inside the window.
TEST_P(TutorialWindowTest, ThePreviewsCaptainHidesNoLevelOfTheCityNorTheWayBack) {
    Me().CompleteTutorialStep("GlobeIntro");
    Win(1, 4);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("newyork");
    SafeMapOpener(App().Context()).OpenMapScreen("newyork");
    Await("the download", [this] { return Sees("CityLoadingModal/go"); }, 3600);
    Tap("CityLoadingModal/go");
    AwaitSeen("TutorialPreview/bubble/tutorialTap");
    Pass(3);
    const Rect window{0, 0, float(GetParam()[0]), float(GetParam()[1])};
    std::vector<Rect> speaker;
    for (const char* part : {"TutorialPreview/bubble/figure", "TutorialPreview/bubble/bubble"}) {
        const auto bounds = driver->Bounds(part);
        ASSERT_TRUE(bounds) << part;
        EXPECT_GT(bounds->width, 50) << part << " is drawn";
        EXPECT_EQ(Intersection(*bounds, window), *bounds) << part << " is inside the window";
        speaker.push_back(*bounds);
    }
    const auto back = driver->Bounds("previewBack");
    ASSERT_TRUE(back) << "the way back is seen";
    int levels = 0;
    for (int level = 1; level <= 12; ++level) {
        const auto marker = driver->Bounds(fmt::format("level_marker_newyork{}_0", level));
        if (!marker || !marker->Overlaps(window)) continue;
        ++levels;
        for (const Rect& part : speaker)
            EXPECT_FALSE(part.Overlaps(*marker)) << "level " << level << " at " << marker->x << ", " << marker->y;
    }
    EXPECT_GT(levels, 5) << "levels in sight";
    for (const Rect& part : speaker) EXPECT_FALSE(part.Overlaps(*back)) << "the way back";
}

// Every word of the first hour's lessons is read in the window: the captain and his bubble stand whole in it, though he
// slides in from the side as he comes, and hide none of the levels next to the player's pin, the two won last and the
// two ahead, nor the pin. The globe's welcome, the first level's drop item, the story's button after the first win, the
// map's words after it and after the second, the second level's hint and the trading cards after the fourth.
TEST_P(TutorialWindowTest, TheFirstHoursLessonsStandWholeInTheWindowClearOfTheLevelsNextToThePin) {
    const Rect window{0, 0, float(GetParam()[0]), float(GetParam()[1])};
    // `pin` is the level that the pin stands on, if the lesson is on the map.
    const auto expectWhole = [&](std::string_view tap, std::initializer_list<std::string_view> parts, int pin = 0) {
        SCOPED_TRACE(tap);
        AwaitSeen(tap);
        Settle();
        std::vector<std::pair<std::string, Rect>> near;
        for (int level = std::max(1, pin - 2); pin > 0 && level <= pin + 2; ++level) {
            const std::string name = fmt::format("level_marker_paris{}_0", level);
            if (const auto marker = driver->Bounds(name); marker && marker->Overlaps(window))
                near.emplace_back(name, *marker);
        }
        if (pin > 0) {
            EXPECT_GE(near.size(), 3u) << "levels next to the pin in sight";
            for (const PlayerPin* each : System<Scene>().Top().GetAllInChildren<PlayerPin>()) {
                const Node& node = each->GetNode();
                if (node.IsActiveInTree())
                    near.emplace_back(
                        "the pin", System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix()));
            }
        }
        for (const std::string_view part : parts) {
            const auto bounds = driver->Bounds(part);
            ASSERT_TRUE(bounds) << part;
            EXPECT_GT(bounds->width, 20) << part << " is drawn";
            EXPECT_EQ(Intersection(*bounds, window), *bounds) << part << " at " << bounds->x << ", " << bounds->y
                                                              << " sized " << bounds->width << " by " << bounds->height;
            for (const auto& [name, marker] : near)
                EXPECT_FALSE(bounds->Overlaps(marker))
                    << part << " over " << name << " at " << marker.x << ", " << marker.y;
        }
    };
    expectWhole("TutorialGlobeIntro/bubble/tutorialTap",
                {"TutorialGlobeIntro/bubble/figure", "TutorialGlobeIntro/bubble/bubble"});
    {
        // The captain's bubble points at him, not at the globe under it.
        const Node* lesson = TutorialScene::FindNode("TutorialGlobeIntro");
        const Node* bubble = lesson ? lesson->Find("bubble/speaker/bubble") : nullptr;
        const auto figure = driver->Bounds("TutorialGlobeIntro/bubble/figure");
        ASSERT_TRUE(bubble && figure);
        EXPECT_LT(TailMisses(*bubble, {figure->Center().x, figure->y + 0.7f * figure->height}), 25);
        // Nor do he and his bubble hide Paris's pin and its name, where his words lead.
        for (const char* pin : {"PARIS_NAME/pop/pin", "PARIS_NAME/pop/name"}) {
            const auto kept = driver->Bounds(pin);
            ASSERT_TRUE(kept) << pin;
            for (const char* part : {"TutorialGlobeIntro/bubble/figure", "TutorialGlobeIntro/bubble/bubble"})
                EXPECT_FALSE(driver->Bounds(part)->Overlaps(*kept)) << part << " over " << pin;
        }
    }

    // Through the first level of all, on its picture, whose captain rings its drop item; then the city's first, as a
    // new player goes, and the story's pop-up that the lesson points at.
    Tap("TutorialGlobeIntro/bubble/tutorialTap");
    expectWhole("TutorialSpecialLevelItem/bubble/tutorialTap",
                {"TutorialSpecialLevelItem/bubble/figure", "TutorialSpecialLevelItem/bubble/bubble"});
    {
        // The lesson holds the board: he stands clear of its cells, of its goals and moves, and of the level's
        // character beside them.
        std::vector<std::pair<std::string, Rect>> held = BoardAndPanels();
        // Beside the board of a wide window, nor of the level's picture and its title, which stand under the goals.
        if (GetParam()[0] > GetParam()[1]) {
            for (const char* picture : {"HelpingHands/picture", "HelpingHands/ribbon"}) {
                const auto bounds = driver->Bounds(picture);
                ASSERT_TRUE(bounds) << picture;
                held.emplace_back(picture, *bounds);
            }
        }
        for (const char* part : {"TutorialSpecialLevelItem/bubble/figure", "TutorialSpecialLevelItem/bubble/bubble"}) {
            const auto bounds = driver->Bounds(part);
            ASSERT_TRUE(bounds) << part;
            for (const auto& [name, rect] : held)
                EXPECT_FALSE(bounds->Overlaps(rect)) << part << " over " << name << " at " << rect.x << ", " << rect.y;
        }
        // In a tall window, over the picture between the goals and the board, his bubble beside his head lets him
        // stand larger than over his shoulder, where his words were 11 pixels high; beside the board of a wide one
        // the picture makes way for him, where they were 10.
        EXPECT_GE(FontPixels("TutorialSpecialLevelItem/bubble/bubble/label"), 14) << "pixels of the captain's words";
    }
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "special0");
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "paris1");
    expectWhole("TutorialFakeWonderReveal/storyButton/note", {"TutorialFakeWonderReveal/storyButton/note"}, 2);
    {
        // Wherever the bubble stands, its tail points at the button that the arrow marks, and it hides no part of
        // the arrow.
        const Node* story = TutorialScene::FindNode("storyButton");
        const Node* note = story ? story->Find("note") : nullptr;
        const auto button = driver->Bounds("mapFlow/CaptainQuest");
        const auto bubble = driver->Bounds("TutorialFakeWonderReveal/storyButton/note");
        const auto arrow = driver->Bounds("TutorialFakeWonderReveal/storyButton/arrow/pointer");
        ASSERT_TRUE(note && button && bubble && arrow);
        EXPECT_LT(TailMisses(*note, button->Center()), 20);
        EXPECT_FALSE(bubble->Overlaps(*arrow));
    }
    Tap("mapFlow/CaptainQuest");
    AwaitSeen("StoryModal/restore");
    Tap("StoryModal/restore");
    for (const char* bubble : {"TutorialFirstLevelIntro/intro1", "TutorialFirstLevelIntro/intro2"}) {
        const std::string tap = fmt::format("{}/tutorialTap", bubble);
        expectWhole(tap, {fmt::format("{}/figure", bubble), fmt::format("{}/bubble", bubble)}, 2);
        // The first win's word, which speaks of no level, reads at its size, or nearly: the map makes room for it.
        if (bubble == std::string_view("TutorialFirstLevelIntro/intro1") && GetParam()[0] < GetParam()[1]) {
            const Node* lesson = TutorialScene::FindNode("TutorialFirstLevelIntro");
            const Node* words = lesson ? lesson->Find("intro1/speaker/bubble") : nullptr;
            ASSERT_TRUE(words);
            const float full = words->Size().x * words->GetInParents<Canvas>()->ScaleFactor();
            EXPECT_GE(Screen::BoundsOf(*words).width, 0.8f * full - 1);
        }
        Tap(tap);
    }
    expectWhole("TutorialSecondLevel/bubble/note",
                {"TutorialSecondLevel/bubble/note", "TutorialSecondLevel/bubble/fox"});

    Win(2, 2);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    expectWhole("TutorialThirdLevelIntro/intro1/tutorialTap",
                {"TutorialThirdLevelIntro/intro1/figure", "TutorialThirdLevelIntro/intro1/bubble"}, 3);

    Win(3, 4);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    expectWhole("TutorialTradingCards1/intro1/tutorialTap",
                {"TutorialTradingCards1/intro1/figure", "TutorialTradingCards1/intro1/bubble"}, 5);
}

// A longer text than the English one, as the German, still lets the first level's captain stand as large as in
// English over a tall window's picture between the goals and the board: his bubble beside his head takes the width
// that fits it there. In either window he stands clear of the board and of the panels over it.
TEST_P(TutorialWindowTest, TheFirstLevelsCaptainReadsAsLargeInALongerLanguage) {
    Quit();
    Launch();
    System<Device>().language = "de";
    Start();
    driver.emplace(*game);
    AwaitSeen("TutorialGlobeIntro/bubble/tutorialTap");
    Tap("TutorialGlobeIntro/bubble/tutorialTap");
    AwaitSeen("TutorialSpecialLevelItem/bubble/tutorialTap");
    Settle();
    ASSERT_EQ(TextLayout::Language(), "de");
    // In English his words read 18 pixels high there; over his shoulder the German ones read 11. Beside the board of a
    // wide window, under the goals, they read 9.5 until the picture made way for him.
    EXPECT_GE(FontPixels("TutorialSpecialLevelItem/bubble/bubble/label"), GetParam()[0] < GetParam()[1] ? 16 : 14)
        << "pixels of the captain's words";
    const std::vector<std::pair<std::string, Rect>> held = BoardAndPanels();
    for (const char* part : {"TutorialSpecialLevelItem/bubble/figure", "TutorialSpecialLevelItem/bubble/bubble"}) {
        const auto bounds = driver->Bounds(part);
        ASSERT_TRUE(bounds) << part;
        EXPECT_EQ(Intersection(*bounds, Rect{0, 0, float(GetParam()[0]), float(GetParam()[1])}), *bounds) << part;
        for (const auto& [name, rect] : held)
            EXPECT_FALSE(bounds->Overlaps(rect)) << part << " over " << name << " at " << rect.x << ", " << rect.y;
    }
}

// The first level's dialog speaks before the lesson: its speakers stand above the booster bar, which they would hide.
TEST_P(TutorialWindowTest, TheFirstLevelsSpeakersStandAboveTheBoosterBar) {
    driver->level.Open(App().Context(), "paris1");
    Await("the level's start dialog", [this] { return IsOpen(ModalsType::DialogModal); }, 600);
    Pass(2);
    const auto bar = driver->Bounds("bottom/bar");
    ASSERT_TRUE(bar);
    int seen = 0;
    for (const char* part : {"DialogModal/figure0", "DialogModal/message0/bubble"}) {
        const auto bounds = driver->Bounds(part);
        if (!bounds) continue;
        ++seen;
        EXPECT_FALSE(bounds->Overlaps(*bar)) << part << " at " << bounds->x << ", " << bounds->y;
    }
    EXPECT_EQ(seen, 2);
}

// The Louvre's plans: the map goes to the Louvre, the ring and the hand show only on it, in the window, the captain
// and his bubble stand clear of both, and the bubble says what its tap opens: the wonders' page, as a tap on the
// wonder.
TEST_P(TutorialWindowTest, TheLouvresPlansPointAtTheWonderInSightAndTheCaptainStandsClearOfThem) {
    ASSERT_NO_FATAL_FAILURE(RestoreNotreDame());
    const auto louvre = [] {
        const auto* wonders = TutorialScene::Find<WonderMapPresenter>();
        const WonderMapView* view = wonders ? wonders->GetWonderView("paris_louvre") : nullptr;
        return view ? std::optional(
                          System<Renderer>().ViewOf(view->GetNode()).WorldToScreen(view->GetNode().WorldPosition()))
                    : std::nullopt;
    };
    // Until the bubble, the ring shows only where the wonder is.
    for (int frame = 0; frame < 1800 && !Sees("TutorialBlueprint/bubble/tutorialTap"); ++frame, Frames()) {
        const auto ring = driver->Bounds("TutorialBlueprint/ring");
        if (!ring) continue;
        const auto site = louvre();
        ASSERT_TRUE(site) << "a ring with no wonder to light";
        EXPECT_LT(glm::distance(ring->Center(), Vec2(*site)), 4.0f)
            << "the ring away from the Louvre at frame " << frame;
    }
    AwaitSeen("TutorialBlueprint/bubble/tutorialTap");
    Settle();
    EXPECT_EQ(TextOf("TutorialBlueprint/bubble/hint"), "Tap to see the Louvre");
    const Rect window{0, 0, float(GetParam()[0]), float(GetParam()[1])};
    std::vector<Rect> pointers;
    for (const char* part : {"TutorialBlueprint/ring", "TutorialBlueprint/hand/finger"}) {
        const auto bounds = driver->Bounds(part);
        ASSERT_TRUE(bounds) << part;
        EXPECT_TRUE(window.Contains(bounds->Center())) << part << " in sight";
        pointers.push_back(*bounds);
    }
    for (const char* part : {"TutorialBlueprint/bubble/figure", "TutorialBlueprint/bubble/bubble"}) {
        const auto bounds = driver->Bounds(part);
        ASSERT_TRUE(bounds) << part;
        for (const Rect& pointer : pointers)
            EXPECT_FALSE(bounds->Overlaps(pointer))
                << part << " over the lesson's pointer at " << pointer.x << ", " << pointer.y;
    }
}

// A pop-up that opens with the map of a player who has Notre-Dame restored, a promotion here, is not covered by the
// Louvre's plans: whichever of the two comes first, the other waits for it, and both show.
TEST_F(TutorialTest, TheLouvresPlansAndAPopupThatOpensWithTheMapShowOneAfterTheOther) {
    ASSERT_NO_FATAL_FAILURE(RestoreNotreDame());
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Frames();
    Settle();
    // The promotion is asked for as the map opens, before any lesson can start on it.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Resolve<PromotionManager>().ShowPromotionModal("starter_pack", std::nullopt);
    auto& modals = Resolve<IModalsManager>();
    const auto lesson = [this] {
        return Sees("TutorialBlueprint/ring") || Sees("TutorialBlueprint/hand/finger") ||
               Sees("TutorialBlueprint/bubble/bubble");
    };
    bool popupSeen = false;
    int popupFrames = 0;
    for (int frame = 0; frame < 3600 && !Sees("TutorialBlueprint/bubble/tutorialTap"); ++frame, Frames()) {
        if (!modals.IsShowingAModal(false)) continue;
        popupSeen = true;
        ASSERT_FALSE(lesson()) << "the lesson over the pop-up at frame " << frame;
        // Each is closed once it has shown a while: the start pop-up of the next level, which the map asks for
        // meanwhile, comes after the promotion, and the lesson after both.
        if (++popupFrames % 600 == 0) Back();
    }
    AwaitSeen("TutorialBlueprint/bubble/tutorialTap");
    Settle();
    EXPECT_FALSE(modals.IsShowingAModal(false)) << "a pop-up under the lesson";
    EXPECT_TRUE(popupSeen || modals.HasModalInQueue()) << "the pop-up went with the lesson";
}

// The teams' lesson speaks of no level. Its captain and his bubble hide none of the HUD, the pin and the levels next to
// it: where the map at rest leaves them no such place, the map makes room for them while the lesson holds it.
TEST_P(TutorialWindowTest, TheTeamsCaptainHidesNoLevelNextToThePin) {
    Win(1, 14);
    Me().CompleteTutorialStep("BoostersIntro");
    AwaitTheTeamsLessonOnTheMap();
    Settle();
    Pass(1);
    std::vector<std::pair<std::string, Rect>> kept;
    for (int level = 13; level <= 17; ++level)
        for (const int stage : {0, 1})
            if (const auto marker = driver->Bounds(fmt::format("level_marker_paris{}_{}", level, stage)))
                kept.emplace_back(fmt::format("level {}", level), *marker);
    EXPECT_GE(kept.size(), 5u) << "the levels next to the pin in sight";
    for (const PlayerPin* pin : System<Scene>().Top().GetAllInChildren<PlayerPin>()) {
        const Node& node = pin->GetNode();
        if (node.IsActiveInTree())
            kept.emplace_back("the pin",
                              System<Renderer>().ViewOf(node).ScreenBounds(node.LocalRect(), node.WorldMatrix()));
    }
    for (const Rect& area : Resolve<GenericHudManager>().TakenScreenAreas()) kept.emplace_back("the HUD", area);
    std::vector<std::string> hidden;
    for (const char* part : {"TutorialSocialIntro/dialog/figure", "TutorialSocialIntro/dialog/sb2"}) {
        const auto bounds = driver->Bounds(part);
        ASSERT_TRUE(bounds) << part;
        for (const auto& [name, rect] : kept)
            if (Intersection(*bounds, rect).width > 0.5f && Intersection(*bounds, rect).height > 0.5f)
                hidden.push_back(fmt::format("{} over {} at {:.0f}, {:.0f}", part, name, rect.x, rect.y));
    }
    EXPECT_THAT(hidden, testing::IsEmpty());
}

// Where the map moved to make room for the teams' captain, it goes back by as much once he has spoken, towards where it
// rested before his lesson; a wide window, which has room for him, keeps the map where it stands.
TEST_P(TutorialWindowTest, TheMapThatMadeRoomForTheTeamsCaptainGoesBackOnceHeHasSpoken) {
    Win(1, 14);
    Me().CompleteTutorialStep("BoostersIntro");
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    const auto view = [] {
        const MapCamera* camera = System<Scene>().Top().GetInChildren<MapCamera>();
        return camera ? camera->GetViewportPosition().y : 0.0f;
    };
    float rest = 0;
    for (int frame = 0; frame < 3600 && !Sees("TutorialSocialIntro/dialog/sb2"); ++frame, Frames()) {
        if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
        const Node* lesson = System<Scene>().Top().Find("TutorialSocialIntro/dialog");
        if (!lesson || !lesson->IsActiveInTree()) rest = view();
    }
    AwaitSeen("TutorialSocialIntro/dialog/sb2");
    Settle();
    const float spoken = view();
    Tap("TutorialSocialIntro/dialog/tutorialTap");
    Pass(1);
    EXPECT_FALSE(Sees("TutorialSocialIntro/dialog/sb2"));
    if (GetParam()[1] < GetParam()[0]) {
        EXPECT_NEAR(view(), spoken, 0.5f);
        return;
    }
    EXPECT_GT(std::abs(view() - spoken), 50) << "the map still stands where it moved for him, at " << spoken;
    EXPECT_LE(std::abs(view() - rest), std::abs(spoken - rest) + 0.5f)
        << "back towards " << rest << " from " << spoken << ", at " << view();
}

// The captain who speaks of the first card, and then of its level's drop item, stands clear of what he speaks of: the
// card on the quay while he says who has come, the ring round the item and the level's title on its board.
TEST_P(TutorialWindowTest, TheCardsCaptainStandsClearOfTheCardAndOfTheItemThatHeRings) {
    const Rect window{0, 0, float(GetParam()[0]), float(GetParam()[1])};
    const auto expectClear = [&](std::string_view lesson, std::string_view kept, const Rect& area) {
        for (const char* part : {"figure", "bubble"}) {
            const std::string name = fmt::format("{}/{}", lesson, part);
            const auto bounds = driver->Bounds(name);
            ASSERT_TRUE(bounds) << name;
            EXPECT_EQ(Intersection(*bounds, window), *bounds) << name << " is inside the window";
            EXPECT_FALSE(bounds->Overlaps(area))
                << name << " at " << bounds->x << ", " << bounds->y << " sized " << bounds->width << " by "
                << bounds->height << " over " << kept << " at " << area.x << ", " << area.y;
        }
    };
    Win(1, 5);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    for (const std::string_view bubble : {"intro1", "intro2", "intro3"}) {
        const std::string lesson = fmt::format("TutorialTradingCards2/{}", bubble);
        SCOPED_TRACE(lesson);
        AwaitSeen(lesson + "/tutorialTap");
        Settle();
        const auto* map = TutorialScene::Find<LocationController>();
        const TradingCardManager* cards = map ? map->GetManager<TradingCardManager>() : nullptr;
        const TradingCardController* card = cards ? cards->GetTCController("paris_pepper") : nullptr;
        ASSERT_TRUE(card && card->ScreenArea()) << "the card is on the map";
        expectClear(lesson, "the card", *card->ScreenArea());
        Tap(lesson + "/tutorialTap");
    }

    const auto level = Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find("paris_tc101");
    ASSERT_TRUE(level);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::HelpingHands,
                                          std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(
                                              level, Resolve<ILocationManager>().GetLevelState("paris_tc101"), false)));
    AwaitSeen("TutorialTCLevel/bubble/tutorialTap", 60 * 20);
    Settle();
    std::vector<const char*> keptClear{"TutorialTCLevel/ring", "HelpingHands/ribbon"};
    // Beside the board of a wide window he stands clear of the picture, the goals, the moves and the board, where his
    // words were 5 pixels high in the corner under the picture.
    if (GetParam()[0] > GetParam()[1])
        keptClear.insert(keptClear.end(),
                         {"HelpingHands/picture", "hud/top/goals", "hud/top/moves", "board/perimeter"});
    for (const char* kept : keptClear) {
        const auto area = driver->Bounds(kept);
        ASSERT_TRUE(area) << kept;
        expectClear("TutorialTCLevel/bubble", kept, *area);
    }
    // Beside a wide window's board the picture makes way for him while he speaks, smaller at the foot of its column,
    // where his words were 11 pixels high between it and the goals.
    const bool wide = GetParam()[0] > GetParam()[1];
    EXPECT_GE(FontPixels("TutorialTCLevel/bubble/bubble/label"), wide ? 15 : 11) << "pixels of the captain's words";
    if (!wide) return;
    // Once he has spoken, it comes back to its place under the panels, at its size.
    const auto spoken = driver->Bounds("HelpingHands/picture");
    Tap("TutorialTCLevel/bubble/tutorialTap");
    Await("the lesson's end", [this] { return !Sees("TutorialTCLevel/bubble/tutorialTap"); });
    Settle();
    const auto back = driver->Bounds("HelpingHands/picture");
    ASSERT_TRUE(spoken && back);
    EXPECT_GT(back->height, 1.5f * spoken->height) << "its size";
    EXPECT_GT(back->y, spoken->Max().y) << "under the panels";
}

TEST_P(TutorialWindowTest, TheLessonsTapOnTheCardsSignOpensTheCardBeforeThePopupsItHeldBack) {
    // "Tap the card to meet them!": the sign over the person is the card as much as the person is.
    const TradingCardManager* cards = AwaitTheCardLessonsTap();
    const Node* marker = cards ? cards->GetTCMarker("paris_pepper") : nullptr;
    const Node* sign = marker ? marker->Find("sign") : nullptr;
    ASSERT_TRUE(sign && sign->IsActiveInTree()) << "the card's sign stands over its person";
    ASSERT_TRUE(Resolve<IModalsManager>().HasModalInQueue()) << "the lesson holds back the pop-ups of the visit";
    driver->Tap(Screen::BoundsOf(*sign).Center());
    Await("the card's pop-up", [this] { return IsOpen(ModalsType::TradingCardStart); });
    EXPECT_FALSE(Sees("TutorialTradingCards2/intro4"));
    Frames(30);
    EXPECT_TRUE(IsOpen(ModalsType::TradingCardStart));
    EXPECT_TRUE(Resolve<IModalsManager>().HasModalInQueue()) << "what the lesson held back waits for the card";
}

// A click whose press and release come in one frame, as a touchpad's tap or a quick mouse gives them, clicks the card
// before the lesson looks at the press: the card asked for its pop-up, which the lesson held back, and hid the map's
// markers for it, while the lesson still asked for the card, which was gone.
TEST_P(TutorialWindowTest, AQuickClickOnTheCardOpensItAndEndsItsLesson) {
    const TradingCardManager* cards = AwaitTheCardLessonsTap();
    const Node* marker = cards ? cards->GetTCMarker("paris_pepper") : nullptr;
    const Node* sign = marker ? marker->Find("sign") : nullptr;
    ASSERT_TRUE(sign && sign->IsActiveInTree());
    const Vec2 at = Screen::BoundsOf(*sign).Center();
    System<Input>().PointerDown(at);
    System<Input>().PointerUp(at);
    Await("the card's pop-up", [this] { return IsOpen(ModalsType::TradingCardStart); });
    EXPECT_FALSE(Sees("TutorialTradingCards2/intro4"));
}

// The ring round the card is wider than the sign over the person: a tap inside it beside both opens nothing and leaves
// the lesson waiting, where it ended the lesson and let the held-back offer open; the sign opens the card wherever
// its gold round is drawn, the upper half of which lay above the sign's own rectangle and took no tap.
TEST_P(TutorialWindowTest, TheCardLessonWaitsForATapThatTheCardTakesAndTheSignTakesOneOnAllItsRound) {
    const TradingCardManager* cards = AwaitTheCardLessonsTap();
    const TradingCardController* card = cards ? cards->GetTCController("paris_pepper") : nullptr;
    const Node* board = card ? card->GetNode().Find("sign/board") : nullptr;
    ASSERT_TRUE(card && card->ScreenArea() && board && board->IsActiveInTree());
    const Rect ring = *card->ScreenArea();
    const Rect round = Screen::BoundsOf(*board);
    const Vec2 beside{ring.Min().x + 2, round.Center().y};
    ASSERT_LT(beside.x, round.Min().x) << "the ring reaches beside the sign";
    driver->Tap(beside);
    Frames(60);
    EXPECT_TRUE(Sees("TutorialTradingCards2/intro4")) << "the lesson still asks for the card";
    EXPECT_FALSE(Resolve<IModalsManager>().IsShowingAModal(false));

    const Rect drawn = Screen::BoundsOf(*board);
    driver->Tap({drawn.Center().x, drawn.Max().y - drawn.height / 6});
    Await("the card's pop-up", [this] { return IsOpen(ModalsType::TradingCardStart); });
    EXPECT_FALSE(Sees("TutorialTradingCards2/intro4"));
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialWindowTest, testing::Values(std::array{540, 960}, std::array{960, 540}));
/// "540x960_Friday".
std::string WindowAndDay(const testing::TestParamInfo<TutorialWeekTest::ParamType>& info) {
    static constexpr std::array names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const auto& [window, day] = info.param;
    return fmt::format("{}x{}_{}", window[0], window[1], names[day.c_encoding()]);
}
INSTANTIATE_TEST_SUITE_P(Week, TutorialWeekTest,
                         testing::Combine(testing::Values(std::array{540, 960}, std::array{960, 540}),
                                          testing::Values(std::chrono::Monday, std::chrono::Tuesday,
                                                          std::chrono::Wednesday, std::chrono::Thursday,
                                                          std::chrono::Friday, std::chrono::Saturday,
                                                          std::chrono::Sunday)),
                         WindowAndDay);

/// The teams' lesson on a Friday, whose HUD is among the week's fullest, in both shapes of window.
class TutorialFridayTest : public TutorialWeekTest {};

// While the teams' lesson stands, its captain weighs his places once as he comes in, and again only when what he
// weighs moves: a pointer's pulse or a wonder's card bobbing leaves him where he stands, and the frames cheap.
TEST_P(TutorialFridayTest, TheTeamsCaptainWeighsHisPlaceOnceWhileTheLessonStands) {
    Me().CompleteTutorialStep("BoostersIntro");
    Win(1, 14);
    AwaitTheTeamsLessonOnTheMap();
    Settle();
    const Node* speaker = System<Scene>().Top().Find("TutorialSocialIntro/dialog/speaker");
    ASSERT_TRUE(speaker);
    const auto* stand = speaker->Get<SpeakerStand>();
    ASSERT_TRUE(stand);
    const int settled = stand->Weighings();
    const Vec3 at = speaker->WorldPosition();
    const Vec3 scale = speaker->Scale();
    Pass(2);
    EXPECT_LE(stand->Weighings() - settled, 1) << "weighings over two seconds of the standing lesson";
    EXPECT_EQ(speaker->WorldPosition(), at);
    EXPECT_EQ(speaker->Scale(), scale);
}
INSTANTIATE_TEST_SUITE_P(Friday, TutorialFridayTest,
                         testing::Combine(testing::Values(std::array{540, 960}, std::array{960, 540}),
                                          testing::Values(std::chrono::Friday)),
                         WindowAndDay);

// After the second visit's captain, the map looks at the first trading card's level with a word about it, and waits for
// a pop-up to come and go; then the map is free to scroll and to open a level at once.
TEST_F(TutorialTest, AfterTheCaptainTheMapLooksAtTheFirstCardUntilAPopupHasComeAndGone) {
    ASSERT_TRUE(Resolve<IConfig>().Get<FBConfig::LevelConfig>().contains(SecondLevelIntro::TradingCardLevel));
    Win(1, 1);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialFirstLevelIntro/intro1/tutorialTap");
    Tap("TutorialFirstLevelIntro/intro1/tutorialTap");
    AwaitSeen("TutorialFirstLevelIntro/intro2/tutorialTap");
    Tap("TutorialFirstLevelIntro/intro2/tutorialTap");
    Await("the second level", [] { return LevelPlayer::FindController() != nullptr; });
    driver->road.Leave();

    AwaitSeen("TutorialSecondLevelIntro/captain/tutorialTap");
    // The captain's tap presses the city's story in the HUD, as a finger would, without opening it.
    const std::vector<Node*> quest = driver->FindVisible("mapFlow/CaptainQuest");
    ASSERT_EQ(quest.size(), 1U);
    const Ref<Node> face = quest.front()->Find("face");
    ASSERT_TRUE(face);
    float least = face->Scale().x;
    Settle();
    driver->Tap("TutorialSecondLevelIntro/captain/tutorialTap");
    for (int frame = 0; frame < 60; ++frame, Frames()) least = std::min(least, face->Scale().x);
    EXPECT_LT(least, 0.95f);
    EXPECT_FALSE(IsOpen(ModalsType::Story));
    AwaitSeen("TutorialSecondLevelIntro/look");
    // The word stands clear of the card that it speaks of, its tail at the card.
    Settle();
    {
        const auto* map = TutorialScene::Find<LocationController>();
        const TradingCardManager* cards = map ? map->GetManager<TradingCardManager>() : nullptr;
        const TradingCardController* card =
            cards ? cards->GetTCControllerByLevelUid(SecondLevelIntro::TradingCardLevel) : nullptr;
        const Node* look = TutorialScene::FindNode("look");
        const Node* note = look ? look->Find("note") : nullptr;
        ASSERT_TRUE(card && card->ScreenArea() && note) << "the card is on the map";
        const Rect area = *card->ScreenArea();
        EXPECT_FALSE(Screen::BoundsOf(*note).Overlaps(area));
        EXPECT_LT(TailMisses(*note, area.Center()), 20);
        // The map brings the card to where the word has room beside it, over none of the levels.
        const Rect word = Screen::BoundsOf(*note);
        for (const Rect& marker : map->GetManager<LevelMarkerManager>()->ShownMarkerAreas())
            EXPECT_FALSE(word.Overlaps(marker)) << "a level at " << marker.x << ", " << marker.y;
    }
    AwaitSeen("mapFlow/level");
    Tap("mapFlow/level");
    AwaitSeen("StartLevelModal/close");
    Tap("StartLevelModal/close");
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("SecondLevelIntro"); });
    Frames(30);
    EXPECT_FALSE(Sees("TutorialSecondLevelIntro/look"));
    auto& playback = Resolve<ITutorialPlaybackController>();
    EXPECT_FALSE(playback.IsTutorialShouldBlockMapScroll().Value());
    EXPECT_FALSE(playback.IsTutorialShouldBlockNonImmediatePopupsDisplay().Value());
}

// The card's lesson points at the level's drop item; on a board that has none it ends early, and the level's menu,
// which it held until then, is the player's again.
TEST_F(TutorialTest, TheCardsLessonOnABoardWithoutADropItemGivesTheMenuBack) {
    Win(1, 5);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    const auto card = Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find("paris_tc101");
    ASSERT_TRUE(card);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::HelpingHands,
                                          std::make_shared<LoadLevelAsyncCommand>(LevelRemoteData(
                                              card, Resolve<ILocationManager>().GetLevelState("paris_tc101"), false)));
    const auto drops = [this] {
        std::vector<Match3::Tile*> found;
        Match3::Grid& grid = Board().Grid();
        for (Match3::Cell& cell : grid.Cells())
            if (cell.Tile && cell.Tile->Asset == Match3::TileAsset::DropItem) found.push_back(&grid.MutableTile(cell));
        return found;
    };
    Await("the card's board", [&] { return LevelPlayer::FindController() && !drops().empty(); });
    Await("the lesson's hold on the menu", [this] { return !IsMenuUsable(); });
    // As though every drop item had gone before the lesson looked for one: each becomes a plain piece.
    std::optional<Match3::Tile> plain;
    for (const Match3::Cell& cell : Board().Grid().Cells())
        if (!plain && cell.Tile && cell.Tile->Asset == Match3::TileAsset::Simple) plain = *cell.Tile;
    ASSERT_TRUE(plain);
    for (Match3::Tile* drop : drops()) {
        Match3::Tile piece = *plain;
        piece.Id = drop->Id;
        piece.Origin = drop->Origin;
        *drop = piece;
    }

    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("TCLevel"); }, 60 * 30);
    Frames(3);
    EXPECT_FALSE(Sees("TutorialTCLevel/bubble"));
    EXPECT_FALSE(Board().IsInputLocked());
    EXPECT_TRUE(IsMenuUsable());
}

// Past the second card's level, the photo feed's lesson rings the second item's likes; the tap in the ring likes the
// photo under it, as any tap there would, and ends the lesson.
TEST_F(TutorialTest, TheFeedsLessonLetsItsTapThroughToTheLikesOfThePhoto) {
    ASSERT_NO_FATAL_FAILURE(WinHenrisLevel());
    OpenNotreDamesStories({"paris_baker", "paris_notredame"});

    AwaitSeen("TutorialPOILike/like/bubble", 60 * 20);
    Pass(1);
    const auto* feed = System<Scene>().Top().GetInChildren<POIWanderfeedScreen>();
    ASSERT_TRUE(feed);
    const auto& items = feed->SpawnedItems();
    ASSERT_GE(items.size(), 2U);
    const std::string liked = items[1]->LikesWidgetRef().ContentUid();
    EXPECT_FALSE(POILikesManager::ReadLikeInfoFromLocalStorage(liked).Liked);

    const auto centreOf = [this](std::string_view name) {
        const std::vector<Node*> found = driver->FindVisible(name);
        if (found.empty()) throw std::runtime_error(fmt::format("{} is not to be seen", name));
        return Screen::BoundsOf(*found.front()).Center();
    };
    // Off the ring the veil takes the tap, and the lesson waits on.
    driver->Tap(centreOf("TutorialPOILike/like/bubble"));
    Pass(1);
    EXPECT_TRUE(Sees("TutorialPOILike/like/bubble"));
    EXPECT_FALSE(Me().HasCompletedTutorialStep("POILikeIntroducing"));

    driver->Tap(centreOf("TutorialPOILike/like/tutorialTap/ring"));
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("POILikeIntroducing"); });
    EXPECT_TRUE(POILikesManager::ReadLikeInfoFromLocalStorage(liked).Liked) << "the tap reached the likes";
    EXPECT_FALSE(Sees("TutorialPOILike/like"));
}

// Henri's picture, his level won, leads by its "Know more" to his stories, where the feed's lesson rings the likes of
// the second.
TEST_F(TutorialTest, TheFeedsLessonComesOnHenrisStoriesThatHisPicturesKnowMoreOpens) {
    ASSERT_NO_FATAL_FAILURE(WinHenrisLevel());
    Resolve<POIManager>().GetEntity("paris_henri")->Unlock();
    POIScreenParameter parameter;
    parameter.SetEntity("paris_henri");
    parameter.SetHideEntityTextStatus(true);
    Resolve<PoiParameterStack>().PushTransition(parameter);
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::POIScreen);

    AwaitSeen("TutorialPOILike/like/bubble", 60 * 20);
    const auto* feed = System<Scene>().Top().GetInChildren<POIWanderfeedScreen>();
    ASSERT_TRUE(feed);
    ASSERT_GE(feed->SpawnedItems().size(), 2U);
    EXPECT_EQ(feed->SpawnedItems()[1]->LikesWidgetRef().ContentUid(), "paris_henri_2");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A feed of a single story has no second one to ring the likes of: the lesson says nothing, and counts as seen.
TEST_F(TutorialTest, TheFeedsLessonOnASingleStoryEndsWithoutItsBubbleAndIsRemembered) {
    ASSERT_NO_FATAL_FAILURE(WinHenrisLevel());
    ServeConfig("POIContentConfig",
                "{paris_notredame_1: {PoiEntityUid: paris_notredame, Category: Image, AspectRatio: 1.5, Row: 1, "
                "Column: 1, ImageUrl: paris_notredame, TextUrl: POI_PARIS_NOTREDAME_TEXT}}",
                true);
    OpenNotreDamesStories({"paris_notredame"});

    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("POILikeIntroducing"); }, 60 * 20);
    EXPECT_TRUE(Me().IsVisited("Wanderfeed"));
    const auto* feed = System<Scene>().Top().GetInChildren<POIWanderfeedScreen>();
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->SpawnedItems().size(), 1U);
    EXPECT_FALSE(Sees("TutorialPOILike/like/bubble"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Failed to setup mask for 'like' tutorial")));
}

// A player who opened the photo feed by its own button before Henri's level has seen the feed: the likes' lesson
// passes over once its turn comes.
TEST_F(TutorialTest, TheFeedsLessonPassesOverAFeedOpenedBeforeHenrisLevel) {
    ASSERT_NO_FATAL_FAILURE(WinHenrisLevel([this] {
        Resolve<SimpleActionController>().ExecuteAction("OpenWanderfeed");
        Await("the photo feed", [this] { return Screen() == ScreenType::POIScreen; });
        Settle();
        ShowMap();
    }));
    EXPECT_TRUE(Me().IsVisited("Wanderfeed"));
    OpenNotreDamesStories({"paris_baker", "paris_notredame"});
    Await("the lesson passed over", [this] { return Me().HasCompletedTutorialStep("POILikeIntroducing"); });
    Pass(5);
    EXPECT_FALSE(Sees("TutorialPOILike/like/bubble"));
}

// The fourth level's hint waits for its card of goals only while the card is up: a card that has gone by itself, or
// was never raised, lets the hint come, and it stays until the first move.
TEST_F(TutorialTest, TheFourthLevelsHintFollowsItsCardOfGoals) {
    Win(1, 3);
    driver->level.Open(App().Context(), "paris4");
    AwaitSeen("TutorialLevel4/bubble", 60 * 20);
    EXPECT_EQ(TextOf("TutorialLevel4/bubble/note/label"), "Swap two power-ups for a bigger blast!");
    driver->level.Move();
    Await("the hint's end", [this] { return Me().HasCompletedTutorialStep("Level4Hint"); });
    Await("the bubble's exit", [this] { return !Sees("TutorialLevel4/bubble"); });
}

TEST_F(TutorialTest, AfterTheFirstWinTheStoryLeadsToTheStandInWonderAndItsReveal) {
    EXPECT_TRUE(FakeWonder::ShouldShowFakeWonder);
    // From the globe through the first level, as a new player goes; the lesson waits there for the win.
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "special0") << "the first level of all comes first";
    // Its coins, won away from the city's road, are on the top bar once the map is back; it pays no star.
    Frames(60 * 5);
    EXPECT_EQ(TextOf("wallet/body/number"), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
    EXPECT_EQ(TextOf("stars/number"), "0");
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "paris1");
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");
    // The button names the city's chapter of the story; its one number is the city's, and counts nothing.
    EXPECT_EQ(TextOf("mapFlow/storyLabel/label"), "Chapter 1");
    // The first win's star and coins have flown to the top bar before the lesson points at what stars are for.
    EXPECT_EQ(TextOf("stars/number"), "1");
    EXPECT_EQ(TextOf("wallet/body/number"), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
    const std::string wonders = TextOf("mapFlow/stars/bar/label");
    // The spotlight holds every other tap; the story button lies in its hole.
    Tap("mapFlow/CaptainQuest");
    AwaitSeen("StoryModal/restore");
    EXPECT_EQ(TextOf("StoryWonderCard/title"), "Le Marais") << "the story lists only the stand-in";
    EXPECT_FALSE(Sees("StoryWonderCard/number")) << "the stand-in is none of the city's numbered wonders";
    EXPECT_EQ(TextOf("StoryModal/progress/label"), wonders) << "the story and its button count the same wonders";
    // The card's gift button shows a gift: on a face of the box's own gold only its red ribbon stood out, a "T".
    Frames(30);
    EXPECT_GT(ShareStandingOut(*driver, "StoryWonderCard/reward/icon"), 0.4f);
    // Its restoration is the lesson's gift, which spends no star: the card and the header say so, and ask for none.
    EXPECT_TRUE(Sees("StoryWonderCard/gifted"));
    EXPECT_FALSE(Sees("StoryWonderCard/bronze"));
    EXPECT_EQ(TextOf("StoryModal/giftHeader"),
              "A gift before the city's wonders: restoring this quarter costs no stars.");
    EXPECT_FALSE(Sees("StoryModal/restoreHeader"));
    EXPECT_TRUE(Sees("TutorialFakeWonderReveal/storyModal/hand"));
    Tap("StoryModal/restore");
    // The HUD stays away from the closing of the story until the fireworks are over, and then comes back. Without its
    // bars the view keeps within the map's picture: nothing beyond the map's end shows where they stood.
    auto& hud = Resolve<GenericHudManager>();
    const MapCamera& camera = *System<Scene>().Top().GetInChildren<MapCamera>();
    int framesWithHud = 0, frames = 0;
    float beyond = 0;
    Await(
        "the reveal's end",
        [&] {
            framesWithHud += hud.IsHudVisible() || hud.GetBottomBarController()->IsShown;
            // Once the story has gone and the bars have slid away.
            if (IsOpen(ModalsType::Story)) frames = 0;
            if (++frames > 30) {
                const Rect seen = camera.VisibleRect(), map = camera.GetBoundaries();
                beyond = std::max({beyond, map.y - seen.y, seen.Max().y - map.Max().y});
            }
            return !FakeWonder::ShouldShowFakeWonder;
        },
        60 * 15);
    EXPECT_EQ(framesWithHud, 0);
    EXPECT_LE(beyond, 1) << "the view reached " << beyond << " units beyond the map's end";
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("FakeWonderReveal"); });
    EXPECT_TRUE(Me().IsNuxStepCompleted("FakeWonderReveal"));
    EXPECT_FALSE(Sees("TutorialFakeWonderReveal/storyModal/hand"));
    AwaitSeen("mapFlow/CaptainQuest");
    EXPECT_TRUE(hud.IsHudVisible());
    // As the card said: the star is still there, and the city's wonders are still all to restore.
    EXPECT_EQ(TextOf("stars/number"), "1");
    EXPECT_EQ(Me().GetTiersCurrenciesBalance().Classic, 1);
    EXPECT_EQ(TextOf("mapFlow/stars/bar/label"), wonders);
}

TEST_F(TutorialTest, TheStoryButtonIsPointedAtOnlyOnTheCityMapAndTheGlobesPopupsStayUsable) {
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "special0") << "the first level of all comes first";
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "paris1");
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");

    // The back key leads to the globe, where the veil goes and the globe's own pop-ups open and close as ever.
    Back();
    Await("the globe", [this] { return Screen() == ScreenType::MainScreen && GlobeHelper::IsIntroFinished; });
    Settle();
    EXPECT_FALSE(Sees("TutorialFakeWonderReveal/storyButton"));
    Back();
    EXPECT_TRUE(IsOpen(ModalsType::GenericModal)) << "the question before leaving the game";
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
    Resolve<PassportManager>().ShowPassportModal();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::Passport));
    Back();
    EXPECT_FALSE(IsOpen(ModalsType::Passport));
    EXPECT_FALSE(Sees("TutorialFakeWonderReveal/storyButton"));

    // Back on the map the lesson points at the story button again, and goes on from there.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");
    Tap("mapFlow/CaptainQuest");
    AwaitSeen("StoryModal/restore");
    EXPECT_FALSE(Sees("TutorialFakeWonderReveal/storyButton"));
    EXPECT_TRUE(Sees("TutorialFakeWonderReveal/storyModal/hand"));
}

class StoryBubbleTest : public TutorialWindowTest {};

// The bubble that speaks of the story button stands above it, as near its column as the window lets it, and its tail
// leaves the bubble towards the button and leans its way, in a tall, a small and a wide window; in the wide one the
// button lay below and to the right of the bubble, and the tail leaned to the left.
TEST_P(StoryBubbleTest, TheTailPointsAtTheStoryButtonInEveryWindow) {
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "special0");
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "paris1");
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");
    Pass(1);
    const Node& tail = *driver->FindVisible("TutorialFakeWonderReveal/storyButton/note/tail").at(0);
    const auto button = driver->Bounds("mapFlow/CaptainQuest");
    ASSERT_TRUE(button);
    // The tail is drawn from its base, at the bubble's edge, to its tip, the middle of its far side.
    const Rect drawn = tail.LocalRect();
    const Vec2 base = Screen::FromWorld(tail, tail.ToWorld(Vec3(drawn.Center().x, drawn.Max().y, 0)));
    const Vec2 tip = Screen::FromWorld(tail, tail.ToWorld(Vec3(drawn.Center().x, drawn.y, 0)));
    const Vec2 points = glm::normalize(tip - base), towards = glm::normalize(button->Center() - base);
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(points, towards), -1.0f, 1.0f)));
    EXPECT_LT(off, 30) << "the tail from " << base.x << ", " << base.y << " to " << tip.x << ", " << tip.y
                       << " and the button at " << button->Center().x << ", " << button->Center().y;
    // The bubble covers the base whole, so that no corner of it sticks out beside the tip and points elsewhere.
    const Rect bubble = Screen::BoundsOf(*tail.Parent());
    for (const float side : {drawn.x, drawn.Max().x}) {
        const Vec2 corner = Screen::FromWorld(tail, tail.ToWorld(Vec3(side, drawn.Max().y, 0)));
        EXPECT_TRUE(bubble.Contains(corner)) << "a corner of the base at " << corner.x << ", " << corner.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, StoryBubbleTest,
                         testing::Values(std::array{540, 960}, std::array{400, 700}, std::array{1280, 720}));

class GoalsArrowTest : public TutorialWindowTest {
protected:
    /// Plays the first level's lesson on to its tap on the goals.
    void OpenTheGoalsLesson() {
        driver->level.Open(App().Context(), "paris1");
        HearOutDialog();
        Await("the lesson's move", [this] { return !Board().AllowedToMoveTiles().empty(); });
        driver->level.Touch(driver->level.PickMove());
        Await("the lesson's tap", [this] { return Sees("TutorialPrefabR/match3/tutorialTap"); });
    }
};

// The first level's lesson on its goals points its arrow up at them from under their panel, close by and never over
// it, however far it bobs: in the wide window, where the panel stands larger in the column beside the board, the
// arrow stood on the goal's count.
TEST_P(GoalsArrowTest, TheArrowPointsAtTheGoalsWithoutCoveringTheirCount) {
    OpenTheGoalsLesson();
    Frames(3);
    const auto goals = driver->Bounds("LevelCanvas/goals");
    ASSERT_TRUE(goals);
    const float height = static_cast<float>(GetParam()[1]);
    float nearest = height, farthest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const std::vector<Node*> arrows = driver->FindVisible("TutorialPrefabR/match3/arrow/arrowUp");
        ASSERT_EQ(arrows.size(), 1u);
        // The screen's y grows upwards: the arrow's top is its tip.
        const Rect arrow = Screen::BoundsOf(*arrows.front());
        ASSERT_FALSE(arrow.Overlaps(*goals)) << "the arrow from " << arrow.y << " to " << arrow.Max().y
                                             << " and the goals down to " << goals->y << " at frame " << frame;
        EXPECT_GT(arrow.Center().x, goals->x);
        EXPECT_LT(arrow.Center().x, goals->Max().x);
        nearest = std::min(nearest, goals->y - arrow.Max().y);
        farthest = std::max(farthest, goals->y - arrow.Max().y);
        Frames(1);
    }
    EXPECT_GT(nearest, 0);
    EXPECT_LT(farthest, height * 0.05f) << "the arrow's tip stands as far as " << farthest << " under the goals";
}

// The bubble reads with its arrow: right under it, with the arrow over its width for the tail to point at, inside the
// window and over none of the board's cells nor the panels. In a wide window, where the goals stand in the column
// beside the board, it stood over the board's top rows, far to the right of the arrow.
TEST_P(GoalsArrowTest, TheBubbleStandsUnderItsArrowClearOfTheBoardInEveryLanguage) {
    OpenTheGoalsLesson();
    const std::vector<Node*> arrows = driver->FindVisible("TutorialPrefabR/match3/arrow/arrowUp");
    const std::vector<Node*> bubbles = driver->FindVisible("TutorialPrefabR/match3/bubble");
    ASSERT_EQ(arrows.size(), 1u);
    ASSERT_EQ(bubbles.size(), 1u);
    Text& label = bubbles.front()->Find("label")->Require<Text>();
    const std::vector<std::pair<std::string, Rect>> held = BoardAndPanels();
    const float height = static_cast<float>(GetParam()[1]);
    const Rect window = Rect::FromMinMax({0, 0}, Screen::Size());
    // Some languages take a line more than English, which the bubble gains towards its arrow.
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        label.SetText(texts.getLocalizedText("TUTORIAL_LEVEL1_GOALS"));
        Frames(20);
        const Rect arrow = Screen::BoundsOf(*arrows.front()), bubble = Screen::BoundsOf(*bubbles.front());
        // The screen's y grows upwards: the arrow's lower edge is its back.
        EXPECT_LT(bubble.Max().y, arrow.y) << code << ": the bubble's top and the arrow's back";
        EXPECT_LT(arrow.y - bubble.Max().y, height * 0.06f) << code << ": the bubble's top and the arrow's back";
        EXPECT_GT(arrow.Center().x, bubble.x) << code;
        EXPECT_LT(arrow.Center().x, bubble.Max().x) << code;
        EXPECT_TRUE(window.Contains(bubble.Min()) && window.Contains(bubble.Max()))
            << code << ": the bubble from " << bubble.x << ", " << bubble.y << " to " << bubble.Max().x << ", "
            << bubble.Max().y;
        for (const auto& [what, rect] : held)
            EXPECT_FALSE(rect.Overlaps(bubble))
                << code << ": the bubble covers " << what << " at " << rect.x << ", " << rect.y;
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, GoalsArrowTest,
                         testing::Values(std::array{540, 960}, std::array{400, 700}, std::array{1280, 720}));

// What comes while the lesson points at the story button, or at the story's footer, opens neither under the veil nor
// over the story, and is not lost: once the reveal is over it opens, one pop-up at a time. The passport waits its turn
// as an event's pop-up does, the settings come from a promotion's link; the store's link, for a pop-up that opens at
// once, is left as while any lesson holds the pop-ups back. The lessons are switched off as the reveal ends, for the
// next one leads straight into the second level, and closes what waits as it does.
TEST_F(TutorialTest, WhatComesWhileTheStoryIsPointedAtOpensAfterTheRevealOneAtATime) {
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "special0") << "the first level of all comes first";
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "paris1");
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");
    const std::array asked{ModalsType::Store, ModalsType::SettingsModal, ModalsType::Passport};
    const auto open = [&] {
        std::vector<int> shown;
        for (const ModalsType type : asked)
            if (IsOpen(type)) shown.push_back(ToUnderlying(type));
        return shown;
    };
    Resolve<PassportManager>().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Delayed);
    for (int frame = 0; frame < 30; ++frame, Frames()) {
        ASSERT_THAT(open(), testing::IsEmpty()) << "under the veil at frame " << frame;
        ASSERT_TRUE(Sees("TutorialFakeWonderReveal/storyButton")) << "the button was let go of at frame " << frame;
    }
    Tap("mapFlow/CaptainQuest");
    AwaitSeen("StoryModal/restore");
    AwaitSeen("TutorialFakeWonderReveal/storyModal/hand");
    EXPECT_TRUE(Resolve<IModalsManager>().IsShowingModal(typeid(PassportModalController), true))
        << "the passport no longer waits";
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_store");
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://promo?action=OpenSettingsModal");
    for (int frame = 0; frame < 30; ++frame, Frames()) {
        ASSERT_TRUE(IsOpen(ModalsType::Story)) << "closed at frame " << frame;
        ASSERT_THAT(open(), testing::IsEmpty()) << "over the story at frame " << frame;
    }
    Tap("StoryModal/restore");
    struct LessonsBackOn {
        ~LessonsBackOn() { PlayerProfileLocal::SetTutorialEnabled(true); }
    } lessonsBackOn;
    Await(
        "the reveal's end",
        [&] {
            EXPECT_THAT(open(), testing::IsEmpty()) << "during the reveal";
            return !FakeWonder::ShouldShowFakeWonder;
        },
        60 * 15);
    PlayerProfileLocal::SetTutorialEnabled(false);
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("FakeWonderReveal"); });
    std::vector<int> seen;
    for (int frame = 0; frame < DefaultPatience && seen.size() < 2; ++frame, Frames()) {
        if (!Resolve<IModalsManager>().IsShowingAModal(false)) continue;
        const std::vector<int> shown = open();
        ASSERT_LE(shown.size(), 1u) << "one at a time, at frame " << frame;
        if (shown.size() == 1) seen.push_back(shown.front());
        Back();
    }
    EXPECT_THAT(seen, testing::UnorderedElementsAre(ToUnderlying(ModalsType::SettingsModal),
                                                    ToUnderlying(ModalsType::Passport)));
    Pass(2);
    EXPECT_THAT(open(), testing::IsEmpty()) << "each opens once";
}

// A locked city's map is only looked at, without the HUD and so without the story button: the lesson leaves it alone,
// and its back button leads out as ever.
TEST_F(TutorialTest, TheStoryButtonIsNotPointedAtOnALockedCitysMap) {
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "special0") << "the first level of all comes first";
    EXPECT_EQ(driver->road.PlayLevel()["level"].AsString(), "paris1");
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");
    Back();
    Await("the globe", [this] { return Screen() == ScreenType::MainScreen && GlobeHelper::IsIntroFinished; });
    Settle();
    SafeMapOpener(App().Context()).OpenMapScreen("newyork");
    Await("the download", [this] { return Sees("CityLoadingModal/go"); });
    Tap("CityLoadingModal/go");
    Await("New York's map", [this] { return Screen() == ScreenType::MapScreen; });
    Settle();
    (void)TakeErrors();
    ASSERT_TRUE(Resolve<GenericHudManager>().IsInPreviewMode());
    EXPECT_FALSE(Sees("TutorialFakeWonderReveal/storyButton"));
    Tap("previewBack");
    Settle();
    EXPECT_EQ(Screen(), ScreenType::MainScreen);
    EXPECT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "paris");

    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    AwaitSeen("TutorialFakeWonderReveal/tutorialTarget");
    Tap("mapFlow/CaptainQuest");
    AwaitSeen("StoryModal/restore");
}

TEST_F(TutorialTest, TheCaptainsWordOnTheCardsHoldsBackAPopupThatComesMeanwhile) {
    Win(1, 4);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialTradingCards1/intro1/tutorialTap");
    Resolve<PassportManager>().ShowPassportModal();
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Passport)) << "his bubble would lie over it";
    Tap("TutorialTradingCards1/intro1/tutorialTap");
    AwaitSeen("TutorialTradingCards1/intro2/tutorialTap");
    Tap("TutorialTradingCards1/intro2/tutorialTap");
    Await("the passport", [this] { return IsOpen(ModalsType::Passport); });
    EXPECT_FALSE(Sees("TutorialTradingCards1/intro2"));

    // Heard once, the word is not said again at the next start, though the fifth level is still to be won.
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Frames(120);
    EXPECT_FALSE(Sees("TutorialTradingCards1/intro1"));
}

TEST_F(TutorialTest, TheCaptainsWalkToTheFirstCardIsTakenOnceThoughTheCardIsStillToBeWon) {
    // "Tap the card to meet them!": a tap beside the card is held, and the one on it ends the lesson and opens the
    // card.
    const TradingCardManager* cards = AwaitTheCardLessonsTap();
    const TradingCardController* card = cards ? cards->GetTCController("paris_pepper") : nullptr;
    ASSERT_TRUE(card && card->ScreenArea()) << "the card is on the map";
    const Rect area = *card->ScreenArea();
    driver->Tap(Vec2(area.Center().x, area.Max().y + 300));
    Frames(30);
    EXPECT_TRUE(Sees("TutorialTradingCards2/intro4")) << "the lesson waits for the card";
    EXPECT_FALSE(IsOpen(ModalsType::TradingCardStart));
    ASSERT_TRUE(Resolve<IModalsManager>().HasModalInQueue()) << "the lesson holds back the pop-ups of the visit";
    driver->Tap(area.Center());
    // The card's, which the tap asked for, comes before them.
    Await("the card's pop-up", [this] { return IsOpen(ModalsType::TradingCardStart); });
    EXPECT_TRUE(Resolve<IModalsManager>().HasModalInQueue());
    EXPECT_FALSE(Sees("TutorialTradingCards2/intro4"));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    ASSERT_EQ(Resolve<ILocationManager>().GetLevelStage("paris6"), 0) << "the sixth level is still to be won";

    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Frames(120);
    EXPECT_FALSE(Sees("TutorialTradingCards2/intro1"));
}

TEST_F(TutorialTest, TheCaptainSpeaksOfTheCardsOnAMapThatShowsItsLevelsAndItsHudThoughAPopupWaits) {
    Win(1, 4);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialTradingCards1/intro1/tutorialTap");
    ASSERT_TRUE(Resolve<IModalsManager>().HasModalInQueue()) << "the news that arrive with the visit wait";
    bool markers = false;
    System<Scene>().Top().ForEachInTree([&](Node& node) {
        if (node.Get<LevelMarkerController>() && node.IsActiveInTree()) markers = true;
    });
    EXPECT_TRUE(markers);
    EXPECT_TRUE(Resolve<GenericHudManager>().IsHudVisible());
    Tap("TutorialTradingCards1/intro1/tutorialTap");
    AwaitSeen("TutorialTradingCards1/intro2/tutorialTap");
    Tap("TutorialTradingCards1/intro2/tutorialTap");
    Await("the news", [this] { return Resolve<IModalsManager>().IsShowingAModal(false); });
}

// The selfie's dialog after the ninety-first level passes over when the selfie is switched off, or once the level after
// it is won.
struct SelfieDialogCase {
    const char* name;
    int lastWon;
    bool switchedOff;
};

class SelfieDialogPassesOver : public TutorialTest, public testing::WithParamInterface<SelfieDialogCase> {};

TEST_P(SelfieDialogPassesOver, WithoutBeingShown) {
    Win(1, GetParam().lastWon);
    Restart();
    // The switch is the first record, whatever its uid.
    if (GetParam().switchedOff) ServeConfig("ArtSelfieConfig", "{main: {IsEnabled: false}}", true);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    Pass(10);
    EXPECT_FALSE(Sees("TutorialSelfieModalIntro/dialog"));
    EXPECT_TRUE(Me().HasCompletedTutorialStep("SelfieModalIntro"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfieDialogPassesOver,
                         testing::Values(SelfieDialogCase{"SwitchedOff", 91, true},
                                         SelfieDialogCase{"NextLevelWon", 92, false}),
                         [](const testing::TestParamInfo<SelfieDialogCase>& info) { return info.param.name; });

TEST_F(TutorialTest, LateInTheFirstCityTheCaptainsDialogOpensTheArtSelfie) {
    Win(1, 91);
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    AwaitSeen("TutorialSelfieModalIntro/dialog/sb1");
    EXPECT_FALSE(Sees("TutorialSelfieModalIntro/dialog/sb2"));
    Tap("TutorialSelfieModalIntro/dialog/tutorialTap");
    AwaitSeen("TutorialSelfieModalIntro/dialog/sb2");
    EXPECT_FALSE(Sees("TutorialSelfieModalIntro/dialog/sb1"));
    Tap("TutorialSelfieModalIntro/dialog/tutorialTap");
    Await("the art selfie", [this] { return Resolve<IModalsManager>().IsShowingModal(ModalsType::ArtSelfie); });
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("SelfieModalIntro"); });
    EXPECT_FALSE(Sees("TutorialSelfieModalIntro/dialog"));

    // In a later run the lesson is done with.
    Restart();
    ShowMap();
    Pass(30);
    EXPECT_FALSE(Sees("TutorialSelfieModalIntro/dialog"));
}

TEST_F(TutorialTest, InsideItsLevelTheMenusLessonOpensTheMenuAndPointsAtTheVibrations) {
    Win(1, 11);
    driver->level.Open(App().Context(), "paris12");
    AwaitSeen("TutorialSettings/intro1/tutorialTap");
    EXPECT_FALSE(Sees("exitMenu/endGame"));
    // The first bubble speaks of the level's menu: the arrow rides on its button, and the captain stands clear of it.
    Pass(1);
    const std::vector<Node*> onMenu = driver->FindVisible("menu/arrow");
    ASSERT_EQ(onMenu.size(), 1u) << "the arrow on the level's menu button";
    const Rect ring = onMenu.front()->Find("ring")->WorldRect();
    EXPECT_LT(glm::distance(ring.Center(), onMenu.front()->Parent()->WorldRect().Center()), 2.0f);
    for (const char* part : {"TutorialSettings/intro1/captain", "TutorialSettings/intro1/bubble"})
        EXPECT_FALSE(driver->FindVisible(part).at(0)->WorldRect().Overlaps(ring)) << part;
    Tap("TutorialSettings/intro1/tutorialTap");
    AwaitSeen("TutorialSettings/intro2/tutorialTap");
    EXPECT_TRUE(Sees("exitMenu/endGame")) << "the lesson opened the level's menu";
    EXPECT_TRUE(Sees("settings/vibration/arrow")) << "the arrow rides on the vibrations' switch";
    EXPECT_FALSE(Sees("menu/arrow"));
    Tap("TutorialSettings/intro2/tutorialTap");
    Await("the lesson's end", [this] { return Me().HasCompletedTutorialStep("SettingsIntro"); });
    EXPECT_FALSE(Sees("arrow/ring"));
}

TEST_F(TutorialTest, TheMapsLessonWaitsForALifeBeforeItLeadsIntoItsLevel) {
    Win(1, 1);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    auto& lives = Resolve<LivesManager>();
    while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
    ShowMap();
    Pass(2);
    EXPECT_FALSE(Sees("TutorialFirstLevelIntro/intro1")) << "a level it opened would cost a life the player lacks";

    lives.AddLife({.Hidden = true});
    AwaitSeen("TutorialFirstLevelIntro/intro1/tutorialTap");
    EXPECT_EQ(lives.GetNumberOfLives(), 1);
}

TEST_F(TutorialTest, TheMapTopsUpShovelsBeforeTheEighthLevelOncePerRun) {
    Win(1, 7);
    const struct {
        int held, after;
    } cases[] = {{1, 3}, {5, 5}, {0, 3}};
    for (const auto& [held, after] : cases) {
        SCOPED_TRACE(held);
        Inventory& items = Resolve<IPlayerManager>().PlayerInventory();
        items.AddBooster("shovel", held - items.GetBoosterAmount("shovel"));
        Restart();
        Inventory& restarted = Resolve<IPlayerManager>().PlayerInventory();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        ShowMap();
        EXPECT_EQ(restarted.GetBoosterAmount("shovel"), after);
        restarted.AddBooster("shovel", 1 - restarted.GetBoosterAmount("shovel"));
        ShowMap();
        EXPECT_EQ(restarted.GetBoosterAmount("shovel"), 1) << "a second arrival finds the top-up spent";
    }
}

TEST_F(TutorialTest, ALessonThatIsNoLongerNeededIsCompletedWithoutRunning) {
    Win(1, 3);
    Restart();
    Pass(2);
    for (const std::string_view lesson :
         {"Paris1BoardLesson", "FakeWonderReveal", "FirstLevelIntro", "ThirdLevelIntro", "SecondLevelHint"}) {
        EXPECT_TRUE(Me().HasCompletedTutorialStep(lesson)) << lesson;
        EXPECT_FALSE(Me().IsNuxStepCompleted(lesson)) << lesson << " was reported as played";
    }
    EXPECT_FALSE(Me().HasCompletedTutorialStep("Level4Hint")) << "the fourth level is still to be won";
    EXPECT_FALSE(FakeWonder::ShouldShowFakeWonder) << "the stand-in wonder goes with its lesson";
}

TEST_F(TutorialTest, TheTeamsLessonWaitsOnTheMapUntilAWondersShowHasEnded) {
    Win(1, 13);
    Me().CompleteTutorialStep("BoostersIntro");
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    auto* map = dynamic_cast<MapScreenController*>(Resolve<IScreensManager>().GetCurrentController());
    ASSERT_TRUE(map);
    auto& wonders = Resolve<MapPlaceableManager>();
    const std::vector<MapPlaceablePtr> parisWonders = wonders.GetPlaceablesByLocation("paris");
    ASSERT_FALSE(parisWonders.empty());
    wonders.PlaceableInaugurationStarted();
    Frames();
    // The show queues its reward; meanwhile the level that opens the lesson is won.
    wonders.PlaceableInaugurationEnded(parisWonders.front());
    WinParis(Resolve<ILocationManager>(), Me(), 14, 14);
    Await("the wonder's reward", [this] { return IsOpen(ModalsType::CurrenciesRewardModal); }, 1200);
    EXPECT_FALSE(Sees("TutorialSocialIntro/dialog"));
    // The reward, and what follows it, close as the player closes them.
    for (int frame = 0; frame < 3600 && map->IsShowRunning(); ++frame, Frames()) {
        if (!Resolve<IModalsManager>().IsShowingAModal(false)) continue;
        EXPECT_FALSE(Sees("TutorialSocialIntro/dialog"));
        Back();
    }
    ASSERT_FALSE(map->IsShowRunning());
    AwaitSeen("TutorialSocialIntro/dialog", 1800);
}

// What is asked for while the teams' lesson speaks opens neither under its bubble nor with its pop-ups, and once it is
// over opens one at a time: the settings of a promotion's link, and the passport, which waits its turn as an event's
// pop-up does. The store's link, for a pop-up that opens at once, is left as while any lesson holds the pop-ups back.
TEST_F(TutorialTest, WhatIsAskedForWhileTheTeamsLessonSpeaksOpensOnceItIsOverOneAtATime) {
    Win(1, 14);
    Me().CompleteTutorialStep("BoostersIntro");
    AwaitTheTeamsLessonOnTheMap();
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=open_store");
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://promo?action=OpenSettingsModal");
    Resolve<PassportManager>().ShowPassportModal(PassportTab::Events, nullptr, "", ShowMode::Delayed);
    const std::array asked{ModalsType::Store, ModalsType::SettingsModal, ModalsType::Passport};
    const auto open = [&](std::span<const ModalsType> types) {
        std::vector<int> shown;
        for (const ModalsType type : types)
            if (IsOpen(type)) shown.push_back(ToUnderlying(type));
        return shown;
    };
    for (int frame = 0; frame < 30; ++frame, Frames())
        ASSERT_THAT(open(asked), testing::IsEmpty()) << "under the captain's bubble at frame " << frame;
    Tap("TutorialSocialIntro/dialog/tutorialTap");
    for (const ModalsType own : {ModalsType::ChangeName, ModalsType::Social}) {
        Await("the lesson's pop-up", [&] { return IsOpen(own); });
        for (int frame = 0; frame < 30; ++frame, Frames()) {
            ASSERT_TRUE(IsOpen(own)) << "closed at frame " << frame;
            ASSERT_THAT(open(asked), testing::IsEmpty()) << "with the lesson's pop-up at frame " << frame;
        }
        Back();
    }
    std::vector<int> seen;
    for (int frame = 0; frame < DefaultPatience && seen.size() < 2; ++frame, Frames()) {
        if (!Resolve<IModalsManager>().IsShowingAModal(false)) continue;
        const std::vector<int> shown = open(std::array{ModalsType::ChangeName, ModalsType::Social, ModalsType::Store,
                                                       ModalsType::SettingsModal, ModalsType::Passport});
        ASSERT_EQ(shown.size(), 1u) << "one at a time, at frame " << frame;
        seen.push_back(shown.front());
        Back();
    }
    EXPECT_THAT(seen, testing::UnorderedElementsAre(ToUnderlying(ModalsType::SettingsModal),
                                                    ToUnderlying(ModalsType::Passport)));
    Pass(2);
    EXPECT_FALSE(Resolve<IModalsManager>().IsShowingAModal(true)) << "each opens once";
}

// A lesson takes the stage from the HUD's own bubbles: the race's count of missing wins closes as the first of two
// lessons back to back begins, so that one bubble at a time shows, above its lesson's veil.
class LessonsOverTheRaceTest : public RaceDays<TutorialTest> {};

TEST_F(LessonsOverTheRaceTest, TwoLessonsBackToBackLeaveOneBubbleAboveTheVeil) {
    using namespace std::chrono;
    ShowMapToARacer();
    RaceEvent* race = &JoinedRace();
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
    Frames();
    Settle();
    // Three wins short of the goal in the lead: the race's button opens its bubble when the map shows it.
    const int goal = race->GetCurrentRaceScoreGoal();
    race->DebugSetScore(goal - 3);
    race->UpdateRemoteData(Standings(goal - 3, {0, 0, 0, 0}));
    Resolve<IUIWalletManager>().CurrenciesVisualizationEndedEvent();
    Win(1, 1);
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    const Node* raceBubble =
        Resolve<GenericHudManager>().GetNode().Find("safe/items/right/races/RaceEventHudWorldRace/bubble");
    ASSERT_TRUE(raceBubble);
    const std::array<const char*, 2> lessons{"TutorialFirstLevelIntro/intro1/bubble",
                                             "TutorialFirstLevelIntro/intro2/bubble"};
    std::array<bool, 2> heard{};
    for (int frame = 0; frame < 3600 && !Me().HasCompletedTutorialStep("FirstLevelIntro"); ++frame) {
        Frames();
        int shown = 0;
        for (size_t i = 0; i < lessons.size(); ++i) {
            if (!Sees(lessons[i])) continue;
            ++shown;
            heard[i] = true;
        }
        ASSERT_LE(shown, 1) << "two lessons' bubbles at once, at frame " << frame;
        if (shown) EXPECT_LT(raceBubble->Scale().x, 0.5f) << "the race's bubble beside a lesson's, at frame " << frame;
        // Each is heard out once it has shown a moment.
        for (const char* tap :
             {"TutorialFirstLevelIntro/intro1/tutorialTap", "TutorialFirstLevelIntro/intro2/tutorialTap"}) {
            if (frame % 90 == 89 && Sees(tap)) driver->Tap(tap);
        }
    }
    EXPECT_TRUE(heard[0] && heard[1]);
    Settle();
}

// After the tenth level, or the eleventh: a player may win more levels before restoring Notre-Dame.
class LouvrePlansTest : public TutorialTest, public testing::WithParamInterface<int> {};

TEST_P(LouvrePlansTest, AreAskedForOnlyOnceNotreDameIsRestored) {
    Win(1, GetParam());
    Restart();
    Resolve<IPlayerManager>().SetCurrentLocation("paris");
    ShowMap();
    auto* map = dynamic_cast<MapScreenController*>(Resolve<IScreensManager>().GetCurrentController());
    ASSERT_TRUE(map);
    // The tenth win makes Notre-Dame ready; until its opening the next wonder is not the Louvre.
    Pass(5);
    EXPECT_FALSE(Sees("TutorialBlueprint/bubble")) << "the Louvre's plans while Notre-Dame is still to restore";

    auto& wonders = Resolve<MapPlaceableManager>();
    wonders.StartConstruction("paris_notredame", false);
    // The opening's reward, and what follows it, close as the player closes them; the lesson waits for the end.
    Frames();
    for (int frame = 0; frame < 3600 && map->IsShowRunning(); ++frame, Frames()) {
        if (!Resolve<IModalsManager>().IsShowingAModal(false)) continue;
        EXPECT_FALSE(Sees("TutorialBlueprint/bubble"));
        Back();
    }
    ASSERT_FALSE(map->IsShowRunning());
    EXPECT_EQ(wonders.GetCurrentPlaceableOnLocation("paris")->Uid(), "paris_louvre");
    AwaitSeen("TutorialBlueprint/bubble", 1800);
}

INSTANTIATE_TEST_SUITE_P(AfterLevels, LouvrePlansTest, testing::Values(10, 11));

// A player who won the twentieth level before restoring Notre-Dame has the Louvre's stories open already.
TEST_F(TutorialTest, TheLouvresPlansAreNotAskedForOnceItsStoriesAreOpen) {
    ASSERT_NO_FATAL_FAILURE(
        RestoreNotreDame(20, [this] { Resolve<POIManager>().GetEntity("paris_louvre")->Unlock(); }));
    ASSERT_EQ(Resolve<MapPlaceableManager>().GetCurrentPlaceableOnLocation("paris")->Uid(), "paris_louvre");
    Pass(10);
    EXPECT_FALSE(Sees("TutorialBlueprint/bubble"));
    EXPECT_TRUE(Me().HasCompletedTutorialStep("BlueprintIntro")) << "passed over without running";
}

TEST_F(TutorialTest, NothingIsTaughtWithTheTutorialSwitchedOff) {
    PlayerProfileLocal::SetTutorialEnabled(false);
    Restart();
    Pass(20);
    EXPECT_FALSE(Sees("tutorialTap"));
    driver->level.Open(App().Context(), "paris1");
    Pass(2);
    EXPECT_TRUE(Board().AllowedToMoveTiles().empty());
    EXPECT_FALSE(Lessons().IsLevelBusyWithTutorial("paris1", 0));
    PlayerProfileLocal::SetTutorialEnabled(true);
}

}  // namespace
}  // namespace QFN
