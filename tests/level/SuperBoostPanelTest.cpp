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

    const int before = ColorBombs();
    Meter().AddProgress(0.6f, {0, 0});
    Pass(4);
    ASSERT_TRUE(Meter().AllowedToUse);
    Shot("super-boost-ready");
    Tap("superBoost/use");
    Finger().AwaitRest();
    EXPECT_EQ(ColorBombs(), before + 1);
    EXPECT_FALSE(Meter().AllowedToUse);
    EXPECT_FALSE(Attempt().IsInputLocked());
}

}  // namespace
}  // namespace QFN
