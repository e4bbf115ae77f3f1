/*
 * Clears the map's pop-ups, plays levels and relaunches the game through the driver. `ClearTheWay`
 * is to be called until it returns true, since a call that taps returns false even if that tap
 * closed the last one.
 */
#include "support/RoadFixture.h"

#include "ui/framework/modals/IModalsManager.h"

namespace QFN {

bool ClearTheWay(Driver& driver, IModalsManager& modals) {
    for (const std::string_view name : {"scrim", "claim", "collect", "close"}) {
        if (driver.FindVisible(name).empty()) continue;
        driver.Tap(name);
        driver.Frames(30);
        return false;
    }
    return !modals.IsShowingAModal(true);
}

void RoadFixture::PlayLevel(std::string_view expected, bool mustWin) {
    const Data answer = driver->Execute("play-level");
    ASSERT_TRUE(answer["ok"].AsBool()) << answer.ToJson();
    EXPECT_EQ(answer["level"].AsString(), expected);
    if (mustWin) EXPECT_TRUE(answer["won"].AsBool()) << expected;
}

void RoadFixture::Relaunch() {
    // The driver was built on the old game, so it goes before that game quits.
    driver.reset();
    Quit();
    Launch();
    driver.emplace(*game);
}

}  // namespace QFN
