/*
 * Checks the weighted draw on fixed fractions and over many random rolls, then the popup that
 * gives a booster as a reward. The popup draws its booster in Setup, grants it when shown, and
 * runs the caller's action only when play is tapped.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "level/start/StartLevelAdReward.h"
#include "liveops/quests/GachaRandomizer.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

TEST(GachaRandomizer, ChoosesTheFirstRunningTotalThatReachesTheFraction) {
    struct Case {
        std::vector<int> weights;
        float fraction;
        int index;
    };
    for (const auto& [weights, fraction, index] : std::vector<Case>{
             {{1, 3}, 0.24f, 0},
             {{1, 3}, 0.26f, 1},
             {{0, 5, 5}, 0, 0},
             {{0, 5, 5}, 0.01f, 1},
             {{0, 5, 5}, 0.51f, 2},
             {{5, 0, 5}, 0.5f, 0},
             {{5, 0, 5}, 0.51f, 2},
             {{0, 0}, 0.7f, 0},
             {{}, 0.7f, 0},
         }) {
        EXPECT_EQ(GachaRandomizer::RollWithWeight(weights, fraction), index) << fraction;
    }
}

TEST(GachaRandomizer, DrawsInProportionToTheWeights) {
    int second = 0;
    // Each roll returns 0 or 1, so the sum counts the draws of the second entry. About 3000 of
    // 4000 are expected, and the tolerance of 0.03 is over four standard deviations.
    for (int roll = 0; roll < 4000; ++roll) second += GachaRandomizer::RollWithWeight({1, 3});
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
}

class StartLevelAdRewardTest : public PopupFixture {
protected:
    StartLevelAdRewardController& Reward() {
        return Popup<StartLevelAdRewardController>(ModalsType::StartLevelAdReward);
    }
    int Count(std::string_view uid) { return Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount(uid); }
};

TEST_F(StartLevelAdRewardTest, ShowingGrantsTheDrawnBoosterAndPlayRunsTheOpenersAction) {
    int played = 0;
    Reward().Setup(Stage::Better, [&played] { ++played; });
    const std::string uid = Reward().BoosterUid();
    // One of the boosters that the shipped video reward draws from, whichever the draws before it leave.
    EXPECT_THAT(uid, testing::AnyOf("linecrush", "bomb", "lightningstrike"));
    // The booster is known since Setup but not yet granted, so this count is the one before the
    // reward.
    const int before = Count(uid);
    Reward().ShowModal(ShowMode::Immediate);
    Settle();
    EXPECT_EQ(Count(uid), before + 1);
    EXPECT_EQ(Resolve<IPlayerManager>().PlayerInventory().BonusBooster, uid);
    EXPECT_THAT(TextOf("StartLevelAdReward/subtitle"), testing::StartsWith("1 "));
    Tap("StartLevelAdReward/play");
    EXPECT_FALSE(IsOpen(ModalsType::StartLevelAdReward));
    EXPECT_EQ(played, 1);

    // Closed instead, it keeps the booster that it granted.
    Reward().Setup(Stage::Good, [&played] { ++played; });
    Reward().ShowModal(ShowMode::Immediate);
    Settle();
    Tap("StartLevelAdReward/close");
    // Still 1 from the first showing: closing does not run the action.
    EXPECT_EQ(played, 1);
}

}  // namespace
}  // namespace QFN
