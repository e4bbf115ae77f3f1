// The weekend tour as a player goes through it: from the HUD menu to its pop-up, from there to a tour level and back
// with the level's letter shown in the word, and at the end to the sight and the reward.
#include "account/player/IPlayerManager.h"
#include "drive/Driver.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "liveops/daily/DailyEventManager.h"
#include "support/GameFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensManager.h"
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
        driver->Await("the map", [this] { return Screen() == ScreenType::MapScreen && !IsShowing(); }, 7200);
    }
    ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    bool IsShowing() { return Resolve<IModalsManager>().IsShowingAModal(true); }
    bool IsOpen(ModalsType type) { return Resolve<IModalsManager>().IsShowingModal(type); }
    DailyEventManager& Tours() { return Resolve<DailyEventManager>(); }
    DailyEventRecord& Record() { return Tours().DailyEvent()->Record(); }
    /// By the HUD's menu, as a player opens it.
    void OpenFromTheMenu() {
        driver->Await("the HUD", [this] { return !driver->FindVisible("bottomBar/menu").empty(); }, 7200);
        driver->Frames(30);
        driver->Tap("bottomBar/menu");
        driver->Await("the menu", [this] { return !driver->FindVisible("MenuModal/dailyEvent").empty(); });
        driver->Frames(30);
        driver->Tap("MenuModal/dailyEvent");
        driver->Await("the tour", [this] { return !driver->FindVisible("DailyEventModal/cta").empty(); }, 3600);
        driver->Frames(60);
    }

    std::optional<Driver> driver;
};

TEST_F(DailyTourRoad, FromTheMenuToATourLevelAndBackToItsLetterThenToTheSightAndTheReward) {
    OpenFromTheMenu();
    ASSERT_TRUE(Tours().DailyEvent());
    ASSERT_EQ(Record().State(), DailyEventRecordState::InProgress);
    const std::string first = Record().GetLocationUidForAnyUnlockedLevel();

    // Its call-to-action opens the first tour level's start, which the road plays.
    driver->Tap("DailyEventModal/cta");
    driver->Await("the level's start", [this] { return IsOpen(ModalsType::LevelStart); }, 3600);
    const Data played = driver->Execute("play-level");
    ASSERT_TRUE(played["ok"].AsBool()) << played.ToJson();
    ASSERT_EQ(played["level"].AsString(), first);
    ASSERT_TRUE(played["won"].AsBool());
    // Back on the map the tour showed itself and revealed the letter, and the road closed it.
    EXPECT_EQ(Record().LevelProgress.front().State(), DailyEventLevelState::Collected);
    EXPECT_TRUE(Record().IsCharacterCompleted(Record().LevelProgress.front().Char()));

    // Every letter found: the sight, and then the reward.
    for (int i = 0; i < Record().LevelCount(); ++i) Record().UpdateProgressState(i, DailyEventLevelState::Collected);
    ASSERT_EQ(Record().State(), DailyEventRecordState::Completed);
    OpenFromTheMenu();
    driver->Tap("DailyEventModal/cta");
    driver->Await("the sight", [this] { return Screen() == ScreenType::POIScreen; }, 3600);
    EXPECT_EQ(Record().State(), DailyEventRecordState::POIVisited);

    const int64_t coins = Resolve<WalletManager>().Balance().GetValueFor("regular");
    Tours().ShowDailyEventModal(false, "", true, ShowMode::Immediate);
    driver->Await("the tour", [this] { return !driver->FindVisible("DailyEventModal/cta").empty(); }, 3600);
    driver->Frames(60);
    driver->Tap("DailyEventModal/cta");
    driver->Await("the reward", [this] { return IsOpen(ModalsType::CurrenciesRewardModal); }, 3600);
    EXPECT_EQ(Record().State(), DailyEventRecordState::EventIsOverPlayerSuccess);
    EXPECT_EQ(Resolve<WalletManager>().Balance().GetValueFor("regular"),
              coins + Record().EventConfig().Reward.GetOr("regular"));
}

}  // namespace
}  // namespace QFN
