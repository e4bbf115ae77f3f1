// The weekend tour as a player goes through it: from its pop-up to a tour level and back
// with the level's letter shown in the word, and at the end to the sight and the reward.
#include "account/player/IPlayerManager.h"
#include "core/screens/IScreensManager.h"
#include "drive/Driver.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "liveops/daily/DailyEventManager.h"
#include "support/EveryLanguage.h"
#include "support/RoadFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class DailyTourRoad : public GameFixture {
protected:
    void SetUp() override {
        Start();
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 40);
        driver.reset();
        Quit();
        Launch();
        // A Saturday, inside the tour's window, for the device and the built-in server alike.
        using namespace std::chrono;
        Runtime::Current().ShiftDate(static_cast<double>(ToUnixTimeSeconds(sys_days{2026y / 12 / 26} + hours{12})) -
                                     Time::UnixNow());
        Start();
        driver.emplace(*game);
        // The map that follows the fortieth win shows the next ten levels first, and leads to the next of them.
        const Data next = driver->Execute("play-level");
        ASSERT_TRUE(next["ok"].AsBool()) << next.ToJson();
        driver->Await("the map", [this] { return Screen() == ScreenType::MapScreen && ClearTheWay(); }, 7200);
    }
    ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    bool IsShowing() { return Resolve<IModalsManager>().IsShowingAModal(true); }
    bool IsOpen(ModalsType type) { return Resolve<IModalsManager>().IsShowingModal(type); }
    DailyEventManager& Tours() { return Resolve<DailyEventManager>(); }
    DailyEventRecord& Record() { return Tours().DailyEvent()->Record(); }
    /// Opens the prize of an event's milestone, and closes what it brings, as the player would. True once clear.
    bool ClearTheWay() { return QFN::ClearTheWay(*driver, Resolve<IModalsManager>()); }
    /// As the tour's button does, wherever the player is.
    void Show() {
        Tours().ShowDailyEventModal(false, "", true, ShowMode::Immediate);
        driver->Await("the tour", [this] { return !driver->FindVisible("DailyEventModal/cta").empty(); }, 3600);
        driver->Frames(60);
    }

    std::optional<Driver> driver;
};

TEST_F(DailyTourRoad, FromThePopupToATourLevelAndBackToItsLetterThenToTheSightAndTheReward) {
    Show();
    ASSERT_TRUE(Tours().DailyEvent());
    ASSERT_EQ(Record().State(), DailyEventRecordState::InProgress);
    const std::string first = Record().GetLocationUidForAnyUnlockedLevel();

    // Its call-to-action opens the first tour level's start, which the road plays; each attempt deals a new board, so
    // a lost one is played again from the pop-up, whose letters a loss before any win leaves as they were.
    bool won = false;
    for (int attempt = 0; attempt < 4 && !won; ++attempt) {
        if (attempt > 0) {
            driver->Await("the way back to the map", [this] { return ClearTheWay(); }, 7200);
            Show();
        }
        driver->Tap("DailyEventModal/cta");
        driver->Frames(120);
        const Data played = driver->Execute("play-level");
        ASSERT_TRUE(played["ok"].AsBool()) << played.ToJson();
        ASSERT_EQ(played["level"].AsString(), first);
        won = played["won"].AsBool();
    }
    ASSERT_TRUE(won);
    // The win unlocked the letter; the pop-up, when it shows next, reveals it in the word.
    ASSERT_TRUE(IsWon(Record().LevelProgress.front().State()));
    driver->Await("the way back to the map", [this] { return ClearTheWay(); }, 7200);
    if (Record().LevelProgress.front().State() != DailyEventLevelState::Collected) Show();
    EXPECT_EQ(Record().LevelProgress.front().State(), DailyEventLevelState::Collected);
    EXPECT_TRUE(Record().IsCharacterCompleted(Record().LevelProgress.front().Char()));

    // Every letter found: the sight, and then the reward.
    for (int i = 0; i < Record().LevelCount(); ++i) Record().UpdateProgressState(i, DailyEventLevelState::Collected);
    ASSERT_EQ(Record().State(), DailyEventRecordState::Completed);
    Show();
    driver->Tap("DailyEventModal/cta");
    driver->Await("the sight", [this] { return Screen() == ScreenType::POIScreen; }, 3600);
    EXPECT_EQ(Record().State(), DailyEventRecordState::POIVisited);

    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    Show();
    driver->Tap("DailyEventModal/cta");
    driver->Await("the reward", [this] { return IsOpen(ModalsType::CurrenciesRewardModal); }, 3600);
    EXPECT_EQ(Record().State(), DailyEventRecordState::EventIsOverPlayerSuccess);
    EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"),
              coins + Record().EventConfig().Reward.GetOr("regular"));
}

TEST_F(DailyTourRoad, ATourInProgressPointsThePlayerToItOnceTheMapIsClear) {
    EXPECT_TRUE(driver->FindVisible("DailyEventWidget/speech").empty());
    Show();
    ASSERT_EQ(Record().State(), DailyEventRecordState::InProgress);
    // Closed by the player, the pop-up leaves the map to them, with the widget's bubble that calls them to the tour.
    driver->Await("the close button", [this] { return !driver->FindVisible("DailyEventModal/close").empty(); }, 600);
    driver->Tap("DailyEventModal/close");
    driver->Await("the bubble", [this] { return !driver->FindVisible("DailyEventWidget/speech").empty(); }, 600);
    EXPECT_FALSE(IsShowing());
    driver->Frames(60);
    // It stands beside the tour's button, and its tail points at the button, where it pointed down at the wonder card
    // below, in every language, however many lines its words take.
    Node& speech = *driver->FindVisible("DailyEventWidget/speech").at(0);
    const Rect button = Screen::BoundsOf(*driver->FindVisible("DailyEventWidget/content/face").at(0));
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        speech.Find("label")->Require<Text>().SetText(texts.getLocalizedText("DAILY_EVENT_PLAY_SUGGESTION"));
        Layout::Flush();
        const Rect body = Screen::BoundsOf(speech);
        const Rect tail = Screen::BoundsOf(*speech.Find("tail"));
        EXPECT_GE(tail.Center().x, body.Max().x - tail.width / 2) << code << " the tail stands on the button's side";
        EXPECT_LE(tail.Max().x, button.Center().x) << code;
        EXPECT_NEAR(tail.Center().y, button.Center().y, button.height / 4)
            << code << " the tail points past the button";
    });
}

}  // namespace
}  // namespace QFN
