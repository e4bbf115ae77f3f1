#include "core/screens/IScreensManager.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

using RoadTest = PopupFixture;

/// A new player gets from the globe to a level's board by taps alone, and nothing on the way logs an error.
TEST_F(RoadTest, ANewPlayerTapsFromTheGlobeIntoTheFirstLevel) {
    const auto arrivedAt = [this](ScreenType screen) {
        const auto& screens = Resolve<IScreensManager>();
        return screens.GetCurrentScreenType() == screen && !screens.IsTransitionInProgress();
    };
    ASSERT_TRUE(arrivedAt(ScreenType::MainScreen));
    Tap("play");
    Await("the map of Paris", [&] { return arrivedAt(ScreenType::MapScreen) && Sees("level_marker_paris1_0"); });
    Tap("level_marker_paris1_0");
    Await("the pop-up that starts the level", [&] { return Sees("StartLevelModal/play"); });
    Tap("StartLevelModal/play");
    Await("the level", [&] { return arrivedAt(ScreenType::LevelScreen); });
}

}  // namespace
}  // namespace QFN
