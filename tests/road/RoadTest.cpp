#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/signin/PlatformManager.h"
#include "core/commands/CommandQueues.h"
#include "currency/Currencies.h"
#include "drive/Driver.h"
#include "drive/LevelPlayer.h"
#include "drive/Road.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "liveops/quests/AdLootbox.h"
#include "platform/ads/AdsMediation.h"
#include "support/RoadFixture.h"
#include "util/DateTime.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

/// With the stand-in server, or offline.
class RoadTest : public RoadFixture, public testing::WithParamInterface<bool> {};

TEST_P(RoadTest, ANewPlayerWinsTheFirstLevelsByTouchAndKeepsThemAfterARestart) {
    options.offline = GetParam();
    Launch();
    driver.emplace(*game);
    // The first level of all, on its picture, before the city's road.
    PlayLevel("special0");
    PlayLevel("paris1");
    PlayLevel("paris2");
    Relaunch();
    PlayLevel("paris3");

    const Data state = driver->State();
    EXPECT_EQ(state["screen"].AsString(), "MapScreen");
    EXPECT_EQ(state["levelsWon"].AsInt(), 3);
    EXPECT_EQ(state["rawTextIds"], Data(Data::List{})) << state.ToJson();
    // The stars agree: each first win lit one on its marker, and the top bar counts them.
    driver->Frames(120);
    size_t markerStars = 0;
    for (const char* star : {"earned1", "earned2", "earned3"}) markerStars += driver->FindVisible(star).size();
    EXPECT_EQ(markerStars, 3u);
    // A first win lights the first stage's star, in bronze as that stage pays it.
    for (const Node* star : driver->FindVisible("earned1"))
        EXPECT_EQ(star->Get<Image>()->sprite.Name(), "stage_star_good");
    const std::vector<Node*> counter = driver->FindVisible("stars/number");
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter.front()->Require<Text>().GetText(), "3");
    // The currency icons look for the frames of an animation until one is missing.
    std::vector<std::string> missing;
    std::ranges::copy_if(System<AssetLibrary>().MissedSpritesAndSounds(), back_inserter(missing),
                         [](const std::string& name) { return name.find("_animated_") == name.npos; });
    EXPECT_THAT(missing, testing::IsEmpty());
}

// A kill after the last win of a city may leave the player there; the globe's start then flies on to the next one.
TEST_F(RoadFixture, GoesOnToTheNextCityWhenTheLastOneIsFinished) {
    Start();
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100);
    cities.InitStateOfLocation("newyork");
    ASSERT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "paris");
    Relaunch();
    PlayLevel("newyork1", false);
}

// Out of lives, the road waits for the next one as a player who sets the phone aside, not frame by frame.
TEST_F(RoadFixture, WaitsForALifeInAFewFrames) {
    Start();
    driver.emplace(*game);
    auto& lives = Resolve<LivesManager>();
    while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
    const int64_t refill = lives.RemainingTimeToReFill();
    ASSERT_GT(refill, 60);
    const int64_t before = Time::Frame();
    PlayLevel("paris1");
    // Stepped a sixtieth of a second a frame, the wait alone took 60 frames a second of it.
    EXPECT_LT(Time::Frame() - before, refill * 60 / 10);
}

/// Past the lesson that follows a level's win, by taps: `won` levels of Paris are won before, with the wonder named
/// restored (none when empty), and the next one is played until it is won.
class LessonRoadTest : public RoadFixture,
                       public testing::WithParamInterface<std::tuple<int, const char*, const char*>> {
protected:
    // A remarkable win is filmed and leads to the replay's lesson, as in a window.
    LessonRoadTest() { options.engine.window.filmedHeadless = true; }
};

TEST_P(LessonRoadTest, APlayerTapsThroughTheLessonAfterALevelAndGoesOn) {
    const auto [won, lesson, restored] = GetParam();
    Start();
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, won);
    if (*restored) {
        auto& wonders = Resolve<MapPlaceableManager>();
        wonders.StartConstruction(restored, false);
        wonders.Inaugurate(restored);
    }
    Relaunch();
    const std::string level = fmt::format("paris{}", won + 1), next = fmt::format("paris{}", won + 2);
    bool isWon = false;
    for (int attempt = 0; attempt < 5 && !isWon; ++attempt) {
        const Data answer = driver->Execute("play-level");
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        ASSERT_EQ(answer["level"].AsString(), level);
        isWon = answer["won"].AsBool();
    }
    ASSERT_TRUE(isWon) << "five attempts were lost";
    PlayLevel(next, false);
    const Player& me = Resolve<IPlayerManager>().Player();
    EXPECT_TRUE(me.HasCompletedTutorialStep(lesson));
    EXPECT_TRUE(me.IsNuxStepCompleted(lesson)) << "the lesson was passed over rather than played";
}

// The blueprint's bubble gets the Louvre's plan once Notre-Dame, whose opening follows the tenth win, is restored, and
// the next level holds the menu's lesson, which leaves the level's menu open; the team button's dialog leads to the
// change of name and the teams' pop-up; the captain's dialog late in Paris opens the art selfie.
INSTANTIATE_TEST_SUITE_P(, LessonRoadTest,
                         testing::Values(std::tuple{10, "BlueprintIntro", "paris_notredame"},
                                         std::tuple{13, "SocialHudButtonIntro", ""},
                                         std::tuple{90, "SelfieModalIntro", ""}),
                         [](const auto& info) { return std::string(std::get<1>(info.param)); });

// On a Saturday the weekend tour's pop-up opens on the map after a win, and its lesson speaks over it, holding the
// pop-up's buttons and the back key: the road hears the lesson out, as a player does, and goes on.
TEST_F(RoadFixture, HearsOutALessonThatSpeaksOverAPopupOnTheWayBackFromALevel) {
    Start();
    auto& cities = Resolve<ILocationManager>();
    cities.InitStateOfLocation("paris");
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 40);
    driver.reset();
    Quit();
    Launch();
    // Noon of the coming Saturday, inside the tour's window, for the device and the built-in server alike.
    using namespace std::chrono;
    const sys_days today = floor<days>(sys_seconds(seconds(static_cast<int64_t>(Time::UnixNow()))));
    Runtime::Current().ShiftDate(
        static_cast<double>(ToUnixTimeSeconds(today + (Saturday - weekday(today)) + hours{12})) - Time::UnixNow());
    Start();
    driver.emplace(*game);
    bool isWon = false;
    for (int attempt = 0; attempt < 5 && !isWon; ++attempt) {
        const Data answer = driver->Execute("play-level");
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        ASSERT_EQ(answer["level"].AsString(), "paris41");
        isWon = answer["won"].AsBool();
    }
    ASSERT_TRUE(isWon) << "five attempts were lost";
    PlayLevel("paris42", false);
    Player& me = Resolve<IPlayerManager>().Player();
    EXPECT_TRUE(me.TutorialPersistentData().DailyEventPopupVisited) << "the tour's pop-up and its lesson were missed";
    EXPECT_TRUE(me.HasCompletedTutorialStep("WeekendTutorial"));
}

// The loot box, offered to a player who has paid nothing and won three levels, comes when the player is back on the
// map from a level left. Named, the way home leaves it in front of the player, whose video then opens it; the prize is
// drawn among coins, a shovel and unlimited lives.
TEST_F(RoadFixture, LeavesTheLootBoxOpenOnlyWhenAskedAndItsVideoPaysItsPrize) {
    tutorialEnabled = false;
    Start();
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 6);
    Relaunch();
    // Each attempt deals a new board, and a level may be lost. The box comes back on the map after the third win, or
    // after a later visit: a promotion of the start or an event of the day may come first, one at a time, and the box
    // waits for the next time.
    for (int wins = 0, attempt = 0; wins < 2 && attempt < 8; ++attempt) {
        const Data answer = driver->Execute("play-level");
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        wins += answer["won"].AsBool();
    }
    Data stopped;
    for (int attempt = 0; attempt < 10 && !stopped.AsMap().contains("stoppedAt"); ++attempt) {
        ASSERT_TRUE(
            driver->Execute(fmt::format("level paris{}", driver->State()["levelsWon"].AsInt() + 1))["ok"].AsBool());
        // Played to its end, won or lost, before the way back to the map.
        for (int move = 0; move < 200; ++move) {
            LevelController* level = LevelPlayer::FindController();
            if (!level || level->GameController->GameEnded()) break;
            try {
                driver->level.Move();
            } catch (const DriverError&) {
                driver->Frames(10);
            }
        }
        stopped = driver->Execute("leave AdLootboxModal");
        ASSERT_TRUE(stopped["ok"].AsBool()) << stopped.ToJson();
    }
    ASSERT_EQ(stopped["stoppedAt"], Data("AdLootboxModal")) << stopped.ToJson();
    EXPECT_EQ(Road::FrontPopup(), "AdLootboxModal");
    EXPECT_TRUE(driver->TapPoint("AdLootboxModal/watch").has_value());

    // What the prize adds to: the wallet, or the time of unlimited lives.
    const RewardMap prize = Resolve<AdLootboxManager>().Reward();
    ASSERT_EQ(prize.size(), 1u);
    const auto& [uid, amount] = *prize.begin();
    const auto held = [&, uid = uid] {
        return uid == InventoryItems::INF_LIFE ? Resolve<LivesManager>().RemainingTimeForInfiniteLives() / 60
                                               : Resolve<WalletManager>().GetValueFor(uid);
    };
    const int64_t before = held();
    driver->Tap("AdLootboxModal/watch");
    driver->Await("the film's end", [&] { return !driver->FindVisible("RewardedAdOverlay/done").empty(); }, 3600);
    driver->Tap("RewardedAdOverlay/close");
    driver->Await("the prize", [&] { return driver->TapPoint("AdLootboxModal/reward/collect").has_value(); }, 600);
    driver->Frames(60);
    driver->Tap("AdLootboxModal/reward/collect");
    ASSERT_TRUE(driver->Execute("leave")["ok"].AsBool());
    EXPECT_EQ(Road::FrontPopup(), "");
    EXPECT_GE(held() - before, amount - 1) << uid;
}

// A rewarded film that a random tap opened over the map, with the phone put away and the date moved on meanwhile: the
// way home sees it out and closes it, and the way to the next level does the same.
TEST_F(RoadFixture, SeesOutARewardedFilmOverTheMapAndClosesIt) {
    tutorialEnabled = false;
    Start();
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 6);
    Relaunch();
    ASSERT_TRUE(driver->Execute("leave")["ok"].AsBool());
    auto& sdk = System<AdsMediation>();
    // The game's own handler goes on being told.
    int completed = 0;
    const auto told = sdk.onRewardedCompleted;
    sdk.onRewardedCompleted = [&, told] {
        ++completed;
        if (told) told();
    };
    const auto show = [&] {
        sdk.LoadRewardedVideo();
        driver->Await("a loaded film", [&] { return sdk.IsRewardedVideoReady(); }, 1800);
        sdk.ShowRewardedVideo("test");
        driver->Await("the film", [&] { return !driver->FindVisible("RewardedAdOverlay/film").empty(); });
    };

    for (const char* way : {"leave", "play-level"}) {
        SCOPED_TRACE(way);
        completed = 0;
        show();
        for (const char* step : {"focus 0", "days 3", "focus 1"}) ASSERT_TRUE(driver->Execute(step)["ok"].AsBool());
        const Data answer = driver->Execute(way);
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        EXPECT_TRUE(driver->FindVisible("RewardedAdOverlay").empty());
        EXPECT_FALSE(sdk.IsShowing());
        EXPECT_EQ(completed, 1) << "seen to its end before its close";
    }
    sdk.onRewardedCompleted = told;
}

TEST_F(RoadFixture, ComesBackFromTheMapOfACityThatIsOnlyPreviewed) {
    Start();
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 46);
    Relaunch();
    driver->Await("the globe", [&] { return !driver->FindVisible("globeFlow/play").empty(); });
    driver->Frames(200);
    driver->Drag({400, 220}, {100, 220});  // The list of cities, from the bottom of the screen.
    driver->Frames(60);
    driver->Tap("globeFlow/play");
    driver->Await("the city's pictures", [&] { return driver->TapPoint("CityLoadingModal/go").has_value(); }, 3600);
    driver->Frames(40);
    driver->Tap("CityLoadingModal/go");
    driver->Await("New York's map", [&] { return !driver->FindVisible("previewBack").empty(); }, 3600);
    ASSERT_EQ(Resolve<IPlayerManager>().CurrentLocationUid(), "newyork");
    PlayLevel("paris47", false);
}

TEST(DriverClock, ALaunchOnTheSameFolderGoesOnFromTheDateTheLastOneReached) {
    const TemporaryFolder data;
    GameOptions options;
    options.engine.dataDir = data.path;
    const auto start = [](Driver& driver) {
        AppController& app = driver.GetGame().App();
        driver.Await("the end of the start-up",
                     [&] { return !app.Context().Resolve<ProgressCommandsManager>().IsRunning(); });
        return &app.Context().Resolve<ILivesManager>();
    };
    const Log::Capture log;
    double reached = 0;
    {
        Driver driver(options);
        // As after hours of play stepped faster than they pass; lives are still to come back.
        Runtime::Current().ShiftDate(5 * 3600);
        ILivesManager* lives = start(driver);
        lives->SpendLife(true);
        lives->SpendLife(true);
        driver.Frames(30);
        reached = Time::UnixNow();
    }
    Driver driver(options);
    EXPECT_GE(Time::UnixNow(), reached);
    EXPECT_LT(Time::UnixNow(), reached + 60);
    EXPECT_EQ(start(driver)->GetNumberOfLives(), 3);
    EXPECT_EQ(log.errors, std::vector<std::string>());
}

// A script's first line may open a level: the command waits for the start-up, as the road's commands do, rather than
// ask the lives of a game that has not started.
TEST(DriverLevel, OpensALevelAsTheFirstCommandAfterTheStart) {
    const TemporaryFolder data;
    GameOptions options;
    options.engine.dataDir = data.path;
    Driver driver(options);
    const Data answer = driver.Execute("level paris1");
    EXPECT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
    EXPECT_TRUE(LevelPlayer::FindController()) << "on the level's screen";
}

// A window dragged to another shape during a level: the board is laid out anew inside it, where a game opened in that
// shape lays it. The canvas's own scaling keeps a board inside a window of any shape, at a size that fits the old one;
// only a window much taller than the last shows the difference, as the board grows to the width that it has there.
// A shape that is none is refused.
TEST(DriverSize, LaysTheBoardOutAnewInAWindowResizedDuringALevel) {
    // Where the board's cells lie on the screen, all of them together.
    const auto board = [](Driver& driver) {
        std::optional<Rect> cells;
        for (const Node* cell : driver.FindVisible("BoardCell")) {
            const Rect bounds = System<Renderer>().ViewOf(*cell).ScreenBounds(cell->LocalRect(), cell->WorldMatrix());
            cells = cells ? Rect::FromMinMax(glm::min(cells->Min(), bounds.Min()), glm::max(cells->Max(), bounds.Max()))
                          : bounds;
        }
        return cells;
    };
    const std::array<PixelSize, 3> shapes{PixelSize{960, 540}, PixelSize{540, 1200}, PixelSize{540, 960}};
    // The same level, opened in each shape.
    std::vector<Rect> opened;
    for (const PixelSize shape : shapes) {
        const TemporaryFolder data;
        GameOptions options;
        options.engine.dataDir = data.path;
        options.engine.window.size = shape;
        Driver driver(options);
        ASSERT_TRUE(driver.Execute("level paris1")["ok"].AsBool());
        driver.Frames(120);
        const auto cells = board(driver);
        ASSERT_TRUE(cells);
        opened.push_back(*cells);
    }

    const TemporaryFolder data;
    GameOptions options;
    options.engine.dataDir = data.path;
    Driver driver(options);
    ASSERT_TRUE(driver.Execute("level paris1")["ok"].AsBool());
    driver.Frames(120);
    for (size_t index = 0; index < shapes.size(); ++index) {
        const auto [width, height] = shapes[index];
        const std::string size = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(size);
        const Data answer = driver.Execute("size " + size);
        ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
        driver.Frames(30);
        const auto cells = board(driver);
        ASSERT_TRUE(cells);
        for (const auto& [corner, expected] :
             {std::pair{cells->Min(), opened[index].Min()}, std::pair{cells->Max(), opened[index].Max()}}) {
            EXPECT_NEAR(corner.x, expected.x, 1.0f);
            EXPECT_NEAR(corner.y, expected.y, 1.0f);
        }
        const auto room = driver.Bounds("LevelScreen/board");
        ASSERT_TRUE(room);
        EXPECT_GE(cells->Min().x, room->Min().x - 0.5f);
        EXPECT_GE(cells->Min().y, room->Min().y - 0.5f);
        EXPECT_LE(cells->Max().x, room->Max().x + 0.5f);
        EXPECT_LE(cells->Max().y, room->Max().y + 0.5f);
    }
    EXPECT_FALSE(driver.Execute("size wide")["ok"].AsBool());
}

// The driver's player signs in only to the account that a script names: a sign-in that a tap opens on the way is
// cancelled at the service's question.
TEST(DriverSignIn, IsCancelledUntilTheScriptNamesAnAccount) {
    const TemporaryFolder data;
    GameOptions options;
    options.engine.dataDir = data.path;
    Driver driver(options);
    const auto run = [&](std::string_view command) {
        const Data answer = driver.Execute(command);
        EXPECT_TRUE(answer["ok"].AsBool()) << command << ": " << answer.ToJson();
    };
    const auto isSignedIn = [&] {
        const auto& context = driver.GetGame().App().Context();
        const auto accounts = context.TryResolve<IAccountManager>();
        const PlatformManager* facebook = accounts ? accounts->TryGetPlatformManager(AccountType::Facebook) : nullptr;
        return facebook && facebook->IsLoggedIn();
    };
    // Past the first lessons, which hold the menu: the first level of all and the road's first three.
    for (int level = 0; level < 4; ++level) run("play-level");
    const auto tapFacebookRow = [&] {
        run("leave");
        run("tap bottomBar/menu");
        run("frames 60");
        run("tap MenuModal/facebook");
        run("frames 240");
    };
    tapFacebookRow();
    EXPECT_FALSE(isSignedIn());
    run("leave");
    EXPECT_FALSE(isSignedIn()) << "the road got past the sign-in without signing in";

    run("sign-in ann correct-horse");
    tapFacebookRow();
    driver.Await("the sign-in", isSignedIn, 60 * 60);
}

INSTANTIATE_TEST_SUITE_P(, RoadTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Offline" : "WithTheServer"; });

}  // namespace
}  // namespace QFN
