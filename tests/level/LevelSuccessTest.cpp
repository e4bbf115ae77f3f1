#include "account/level/Level.h"
#include "config/IConfig.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/LevelSuccessController.h"
#include "match3/model/BoardPicture.h"
#include "ui/framework/screens/IScreensManager.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using enum LevelSuccessViewState;

class LevelSuccessTest : public LevelPopupFixture {
protected:
    void Open(std::string_view uid) {
        auto& cities = Resolve<ILocationManager>();
        cities.InitStateOfLocation(cities.GetLocationUidByLevelUid(uid));
        level.SetupRemoteData(
            {Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(uid), cities.GetLevelState(uid), false},
            nullptr, false);
        Modal().Setup(level, 4200, Stage::Good, false);
        Modal().ShowModal();
        Settle();
    }
    /// The pop-up starts the change of screen; the map itself is not this test's concern.
    void ExpectToLeaveFor(std::string_view button, ScreenType screen) {
        driver->Tap(button);
        Frames(2);
        EXPECT_FALSE(IsOpen(ModalsType::LevelSuccess));
        EXPECT_EQ(Resolve<IScreensManager>().GetTransitionTargetScreenType(), screen);
    }
    [[nodiscard]] LevelSuccessController& Modal() { return Popup<LevelSuccessController>(ModalsType::LevelSuccess); }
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
    EXPECT_EQ(driver->FindVisible("LevelSuccessModal/rewards/row1/item").size(),
              level.RewardsDictionary.size() + (level.GetStageCurrency().empty() ? 0 : 1));
    EXPECT_EQ(View().ViewStateField(), None);
    EXPECT_TRUE(Sees("LevelSuccessModal/skip"));
    EXPECT_FALSE(Sees("LevelSuccessModal/go"));

    Pass(5.5);
    EXPECT_FALSE(View().IsWaitingForLeaderboard());
    EXPECT_TRUE(Sees("LevelSuccessModal/go"));
    EXPECT_FALSE(Sees("LevelSuccessModal/skip"));
    ExpectToLeaveFor("LevelSuccessModal/go", ScreenType::MapScreen);
}

TEST_F(LevelSuccessTest, ASkipLeavesAtOnce) {
    Open("paris2");
    ExpectToLeaveFor("LevelSuccessModal/skip", ScreenType::MapScreen);
}

}  // namespace
}  // namespace QFN
