/*
 * Plays the super boost from the locked panel to the colour bomb it sends. Progress is added to
 * the meter directly, and the ring on the panel follows it later, so the cases let time pass
 * between adding and looking. PassLevels(9) followed by paris10 gives a level on which the boost
 * is unlocked.
 */
#include "core/events/IEventDispatcher.h"
#include "level/boosters/SuperBoostSystem.h"
#include "level/views/SuperBoostPanelController.h"
#include "match3/model/Grid.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

class SuperBoostPanelTest : public LevelFixture {
protected:
    [[nodiscard]] SuperBoostPanelController& Panel() { return InLevel<SuperBoostPanelController>(); }
    [[nodiscard]] SuperBoostSystem& Meter() { return InLevel<SuperBoostSystem>(); }
    [[nodiscard]] int ColorBombs() {
        int count = 0;
        // The condition adds 0 or 1, and a cell without a tile adds 0.
        for (Match3::Cell& cell : Attempt().Grid().Cells())
            count += cell.Tile && cell.Tile->Speciality == Match3::TileSpeciality::ColorBomb;
        return count;
    }
};

TEST_F(SuperBoostPanelTest, LockedUntilItsLevelIsPassed) {
    Open("paris3");
    EXPECT_TRUE(Panel().IsBoostLocked());
    EXPECT_TRUE(Sees("superBoost/locked"));
    EXPECT_FALSE(Sees("superBoost/use"));
}

TEST_F(SuperBoostPanelTest, StarsFillTheRingAndAFullRingSendsAColourBomb) {
    PassLevels(9);
    Open("paris10");
    ASSERT_FALSE(Panel().IsBoostLocked());
    EXPECT_FLOAT_EQ(Panel().Fill(), 0);

    Meter().AddProgress(0.4f, {0, 0});
    Pass(0.5);
    EXPECT_FLOAT_EQ(Panel().Fill(), 0) << "the ring waits for its star";
    Pass(1.5);
    EXPECT_NEAR(Panel().Fill(), 0.4f, 0.01f);

    // The board may already hold colour bombs, so the count is compared with the one taken before
    // the boost.
    const int before = ColorBombs();
    Meter().AddProgress(0.6f, {0, 0});
    Pass(4);
    ASSERT_TRUE(Meter().AllowedToUse);
    Shot("super-boost-ready");
    Tap("superBoost/use");
    // The boost changes the board over several frames; the count and the input lock are read once
    // it has come to rest.
    Finger().AwaitRest();
    EXPECT_EQ(ColorBombs(), before + 1);
    EXPECT_FALSE(Meter().AllowedToUse);
    EXPECT_FALSE(Attempt().IsInputLocked());
}

TEST_F(SuperBoostPanelTest, TheMeterCountsAsFullFromItsThresholdAndIsReadyOnceTheRingHasFilled) {
    PassLevels(9);
    Open("paris10");
    int increases = 0;
    Object listener;
    Meter().OnProgressIncreasedEvent.Add(&listener, [&] { ++increases; });

    // 0.97 + 0.005 stays at 0.975, while 0.95 + 0.04 = 0.99 further down counts as 1, so the
    // threshold lies between those sums.
    Meter().AddProgress(0.97f, {0, 0});
    Meter().AddProgress(0.005f, {0, 0});
    EXPECT_FLOAT_EQ(Meter().CurrentProgress(), 0.975f) << "below the threshold it keeps filling";
    EXPECT_FALSE(Attempt().IsInputLocked());

    Meter().ResetProgress();
    Meter().AddProgress(0.95f, {0, 0});
    Meter().AddProgress(0.04f, {0, 0});
    EXPECT_FLOAT_EQ(Meter().CurrentProgress(), 1);
    EXPECT_TRUE(Attempt().IsInputLocked());
    // Four calls added progress. ResetProgress in between raised no increase.
    EXPECT_EQ(increases, 4);
    Meter().AddProgress(0.5f, {0, 0});
    EXPECT_EQ(increases, 4) << "a full meter takes nothing more";

    // The ring fills the last 0.05 at half a meter a second, and then waits 0.65 s.
    Pass(0.7);
    EXPECT_FALSE(Meter().AllowedToUse);
    Pass(0.1);
    EXPECT_TRUE(Meter().AllowedToUse);
    Resolve<IEventDispatcher>().TriggerEvent(SuperBoostProgressSetterEvent(0.2f));
    EXPECT_FLOAT_EQ(Meter().CurrentProgress(), 1) << "a ready meter ignores the tutorial";
    Tap("superBoost/use");
    Finger().AwaitRest();
}

}  // namespace
}  // namespace QFN
