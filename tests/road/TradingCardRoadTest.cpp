// A trading card of Paris as a player meets it: it stands beside the level it belongs to, opens once that level is
// won, is played from its pop-up on its own screen, and then shows its person's place; the road does not wait for it.
#include "account/player/IPlayerManager.h"
#include "core/screens/IScreensManager.h"
#include "drive/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "engine/ui/Canvas.h"
#include "support/RoadFixture.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/map/location/LocationController.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapScreenController.h"

namespace QFN {
namespace {

/// `GetCardState` counts from -1 for None.
int CardState(TradingCardStateType type) { return static_cast<int>(type) - 1; }

class TradingCardRoad : public GameFixture {
protected:
    /// Starts with the first `won` levels of Paris won, on its map.
    void StartWith(int won) {
        Start();
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, won);
        Quit();
        Launch();
        Start();
        driver.emplace(*game);
        driver->Await("the globe", [&] { return !driver->FindVisible("globeFlow/play").empty() || OnMap(); }, 3600);
        if (!OnMap()) driver->Tap("globeFlow/play");
        Calm();
    }
    /// Until the map has stayed clear of pop-ups for a few seconds: some come a while after the map.
    void Calm() {
        int calm = 0;
        driver->Await(
            "a calm map",
            [&] {
                calm = OnMap() && ClearTheWay() && Cards() ? calm + 1 : 0;
                return calm >= 300;
            },
            7200);
    }
    bool OnMap() { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::MapScreen; }
    /// Closes what the map shows on arrival, as the player would. True once clear.
    bool ClearTheWay() { return QFN::ClearTheWay(*driver, Resolve<IModalsManager>()); }
    TradingCardManager* Cards() {
        for (LocationController* map : System<Scene>().Top().GetAllInChildren<LocationController>()) {
            if (auto* cards = map->GetManager<TradingCardManager>()) return cards;
        }
        return nullptr;
    }
    int StateOf(std::string_view card) { return Resolve<ILocationManager>().GetCardState("paris", card); }
    LevelStatePtr Level(std::string_view uid) {
        return Resolve<ILocationManager>().GetLocationByUid("paris")->GetLevelState(uid);
    }
    /// Brings the card's marker into view and taps it.
    void TapCard(std::string_view card, std::string_view level) {
        driver->Await("the card's marker", [&] { return Cards()->GetTCMarker(card) != nullptr; }, 3600);
        auto* screen = dynamic_cast<MapScreenController*>(Resolve<IScreensManager>().GetCurrentController());
        ASSERT_TRUE(screen);
        screen->MoveToLevel(MoveToLevelSettings(std::string(level)));
        driver->Frames(180);
        const Node* marker = Cards()->GetTCMarker(card);
        ASSERT_TRUE(marker && marker->IsActiveInTree());
        driver->Tap(
            System<Renderer>().ViewOf(*marker).ScreenBounds(marker->LocalRect(), marker->WorldMatrix()).Center());
        driver->Await("the card's pop-up", [&] { return !driver->FindVisible("TradingCardsModal/panel").empty(); });
        driver->Frames(60);
    }
    bool Sees(std::string_view name) { return !driver->FindVisible(fmt::format("TradingCardsModal/{}", name)).empty(); }

    std::optional<Driver> driver;
};

/// With the lessons, which lead a new player from the fifth level's win to Pepper's card.
class TradingCardLessonRoad : public TradingCardRoad {
protected:
    TradingCardLessonRoad() { tutorialEnabled = true; }
};

TEST_F(TradingCardLessonRoad, TheLessonAfterTheFifthLevelLeadsToTheCardAndTheRoadGoesOn) {
    Start();
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 4);
    Quit();
    Launch();
    driver.emplace(*game);
    std::vector<std::string> played;
    for (int level = 0; level < 3; ++level) {
        const Data answer = driver->Execute("play-level");
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        played.push_back(answer["level"].AsString());
    }
    // The card's lesson, past the fifth win, holds the road up no longer than the tap on the card, which opens it:
    // its level is played, and then the sixth.
    EXPECT_THAT(played, testing::ElementsAre("paris5", "paris_tc101", "paris6"));
    EXPECT_GT(StateOf("paris_pepper"), CardState(TradingCardStateType::Visible));
}

TEST_F(TradingCardRoad, ACardOpensWithItsLevelIsPlayedAsideAndThenShowsItsPlace) {
    StartWith(5);
    // Pepper has no lock left once the fifth level is won; the next card still waits for its own.
    EXPECT_EQ(StateOf("paris_pepper"), CardState(TradingCardStateType::AvailableToPlay));
    EXPECT_EQ(StateOf("paris_henri"), CardState(TradingCardStateType::Visible));
    EXPECT_TRUE(Resolve<ILockManager>().IsLocked("paris_henri", LockItemType::VIP));
    // The road goes on past the card's level, which is open beside it.
    EXPECT_EQ(Level("paris6")->StateType(), LevelStateType::AvailableToPlay);
    EXPECT_EQ(Level("paris_tc101")->StateType(), LevelStateType::AvailableToPlay);

    TapCard("paris_pepper", "paris5");
    EXPECT_TRUE(Sees("normal"));
    EXPECT_FALSE(Sees("locked"));
    EXPECT_TRUE(Sees("go"));
    driver->Shot(System<FileSystem>().PersistentFolder() / "card-popup.png");
    driver->Tap("TradingCardsModal/go");
    driver->Await(
        "the card's level",
        [&] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::HelpingHands; }, 3600);
    const Data played = driver->Execute("play-level");
    ASSERT_TRUE(played["ok"].AsBool()) << played.ToJson();
    EXPECT_EQ(played["level"].AsString(), "paris_tc101");
    ASSERT_TRUE(played["won"].AsBool());

    EXPECT_EQ(StateOf("paris_pepper"), CardState(TradingCardStateType::Accepted));
    // The card's level has a single stage: it counts among the city's levels at their first star, never at the
    // second or third, which the map's achievements ask of every level of the road.
    EXPECT_EQ(Level("paris_tc101")->Stage, 1);
    EXPECT_TRUE(Level("paris_tc101")->FinishAllStages);
    auto& cities = Resolve<LocationManager>();
    EXPECT_EQ(cities.GetTotalLevelsAtMinStage("paris", 1), 5 + 1);
    EXPECT_EQ(cities.GetTotalLevelsAtMinStage("paris", 2), 0);
    // The driver's count is the road's, by which scripts open the road's next level.
    EXPECT_EQ(driver->State()["levelsWon"].AsInt(), 5);
    EXPECT_FALSE(Resolve<ILockManager>().IsLocked("paris_pepper", LockItemType::POI));
    Calm();
    TapCard("paris_pepper", "paris5");
    EXPECT_TRUE(Sees("poiPart"));
    EXPECT_FALSE(Sees("normal"));
}

TEST_F(TradingCardRoad, APlayerWhoLeavesACardsLevelBeforeItsEndGetsBackToTheMap) {
    StartWith(5);
    TapCard("paris_pepper", "paris5");
    driver->Tap("TradingCardsModal/go");
    driver->Await(
        "the card's level",
        [&] { return Resolve<IScreensManager>().GetCurrentScreenType() == ScreenType::HelpingHands; }, 3600);
    // The picture's end buttons wait there shrunk to nothing until the level is won: the way out is the menu.
    const Data left = driver->Execute("leave");
    ASSERT_TRUE(left["ok"].AsBool()) << left.ToJson();
    EXPECT_NE(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::HelpingHands);
    EXPECT_EQ(Level("paris_tc101")->Stage, 0);
}

TEST_F(TradingCardRoad, ACardStillLockedSaysWhyAndClosesAgain) {
    StartWith(12);
    EXPECT_EQ(StateOf("paris_henri"), CardState(TradingCardStateType::AvailableToPlay));
    EXPECT_EQ(StateOf("paris_colette"), CardState(TradingCardStateType::Visible));
    TapCard("paris_colette", "paris15");
    EXPECT_TRUE(Sees("locked"));
    EXPECT_FALSE(Sees("go"));
    driver->Tap("TradingCardsModal/close");
    driver->Await("the pop-up's exit", [&] { return !Resolve<IModalsManager>().IsShowingAModal(true); }, 600);
}

// A link or a lesson that asks the map to look at a card open to play is taken to the card, far along the road as the
// map may stand: the card is as available as the road's next level.
TEST_F(TradingCardRoad, AFocusOnACardOpenToPlayLooksAtTheCardFromFarAlongTheRoad) {
    StartWith(12);
    ASSERT_EQ(StateOf("paris_pepper"), CardState(TradingCardStateType::AvailableToPlay));
    const Promise<> focused =
        Resolve<SimpleActionController>().ExecuteAction("FocusOnLevel", {{"level", "paris_tc101"}});
    driver->Await("the map's move", [&] { return focused.IsResolved(); }, 1200);
    driver->Frames(60);
    const Node* marker = Cards()->GetTCMarker("paris_pepper");
    ASSERT_TRUE(marker && marker->IsActiveInTree());
    const Rect card = Screen::BoundsOf(*marker);
    const Vec2 screen = Screen::Size();
    EXPECT_TRUE(Rect::FromMinMax(screen * 0.2f, screen * 0.8f).Contains(card.Center()))
        << "the card at " << card.Center().x << ", " << card.Center().y;
}

// The selfie's lesson asks for the third card's level, and while that is not won the map goes to the road's next level
// and opens its start, even with the card open to play and in view.
TEST_F(TradingCardRoad, TheSelfieLessonsMoveToTheThirdCardGoesToTheRoadsNextLevelUntilTheCardIsWon) {
    StartWith(15);
    ASSERT_EQ(StateOf("paris_colette"), CardState(TradingCardStateType::AvailableToPlay));
    auto* map = dynamic_cast<MapScreenController*>(Resolve<IScreensManager>().GetCurrentController());
    ASSERT_TRUE(map);
    map->MoveToLevel(MoveToLevelSettings("paris15"));
    driver->Await("the card's marker", [&] { return Cards()->GetTCMarker("paris_colette") != nullptr; }, 3600);
    map->MoveToLevelAndOpenStartLevelModal(MoveToLevelSettings("paris_tc103").LockByHighestAvailalbeToPlayLevel(), "");
    driver->Await("a start", [&] { return Resolve<IModalsManager>().IsShowingModal(ModalsType::LevelStart); }, 1200);
    EXPECT_FALSE(Resolve<IModalsManager>().IsShowingModal(ModalsType::TradingCardStart));
}

}  // namespace
}  // namespace QFN
