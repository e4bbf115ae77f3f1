/*
 * Checks how free booster periods are added up, capped and ended, and how the level under way
 * outlasts them. The set-up pins the server's clock to a whole second and keeps it in Now, and End
 * turns a stored end time into seconds from there. The tests set periods through the boosters
 * manager or the inventory, let time pass where they need it, and read both sides back.
 */
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "level/boosters/BoostersManager.h"
#include "net/TimeManager.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

/// The timed free boosters, on the server's clock of the running game.
class InfiniteBoostersTest : public PopupFixture {
protected:
    // The base set-up has to run first, because the clock is resolved straight after it.
    void SetUp() override {
        PopupFixture::SetUp();
        // A whole second, so that the periods end on whole seconds too.
        Now = static_cast<int64_t>(Resolve<TimeManager>().CurrentTimeStamp());
        Resolve<TimeManager>().SetLastServerTimeStamp(static_cast<double>(Now));
    }

    [[nodiscard]] BoostersManager& Boosters() { return Resolve<BoostersManager>(); }
    [[nodiscard]] Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }
    /// Seconds from the start of the test to the end of the booster's period, or 0 without one.
    [[nodiscard]] int64_t End(const std::string& booster) {
        // A missing entry reads as 0 and is returned as 0, not as a large negative difference from
        // Now.
        const int64_t end = Items().InfiniteBoostersTimeStamps().GetOr(booster);
        return end ? end - Now : 0;
    }

    int64_t Now = 0;
};

TEST_F(InfiniteBoostersTest, APeriodIsExtendedFromItsEndAndNeverReachesBeyondADay) {
    // The second call counts from the end of the first: 10 and 30 minutes make 40, or 2400
    // seconds.
    Boosters().SetInfiniteBoosterTimePeriod("bomb", 10);
    Boosters().SetInfiniteBoosterTimePeriod("bomb", 30);
    EXPECT_EQ(End("bomb"), 40 * 60);
    EXPECT_EQ(Boosters().GetMinutesLeft("bomb_inf"), 40);
    EXPECT_EQ(Boosters().GetMinutesLeft("bomb"), 0) << "only the item's uid counts minutes";

    // 2000 minutes would be 120000 seconds, and the end is cut to 86400, one day.
    Boosters().SetInfiniteBoosterTimePeriod("linecrush", 2000);
    EXPECT_EQ(End("linecrush"), 86400);
    Boosters().SetInfiniteBoosterTimePeriod("lightningstrike", 1440);
    // The stored end is pushed 59 seconds past the day by hand. Adding 0 minutes then runs the cap
    // again, which leaves this part of a minute alone.
    Items().InfiniteBoostersTimeStamps()["lightningstrike"] += 59;
    Boosters().SetInfiniteBoosterTimePeriod("lightningstrike", 0);
    EXPECT_EQ(End("lightningstrike"), 86400 + 59) << "a day and less than a minute is kept";

    Boosters().SetInfiniteBoosterTimePeriod("shovel", 0);
    EXPECT_EQ(End("shovel"), 0);
    EXPECT_FALSE(Boosters().IsInfiniteBoosterActive("shovel"));
}

TEST_F(InfiniteBoostersTest, MinutesOfAnInfiniteItemInTheInventoryBecomeAPeriod) {
    // The amount is taken as minutes and turned into time at once, so the item's own count stays
    // at 0.
    Items().AddItem(InventoryItems::INF_ROCKET, 45);
    EXPECT_EQ(Items().GetItemCount(InventoryItems::INF_ROCKET), 0);
    EXPECT_EQ(End("linecrush"), 45 * 60);
    EXPECT_TRUE(Boosters().IsInfiniteBoosterActive("linecrush"));
}

TEST_F(InfiniteBoostersTest, APeriodThatEndsDuringALevelKeepsTheBoosterFreeUntilTheLevelEnds) {
    std::vector<std::string> ended;
    Object listener;
    Boosters().InfiniteBoosterStateChangeEvent.Add(&listener,
                                                   [&](const std::string& booster) { ended.push_back(booster); });
    Boosters().SetInfiniteBoosterTimePeriod("bomb", 1);
    Boosters().EquipInfiniteBooster("bomb");
    ASSERT_TRUE(Items().IsEquippedAutoBooster("bomb"));
    // The flag is set here by hand from the equipped boosters, with no level opened. It is what
    // the end of the period meets two waits later, after 61 seconds.
    Boosters().GameStarted = Boosters().StartedLevelWithBoosters(Items().EquippedAutoBoosters());
    ASSERT_TRUE(Boosters().GameStarted);

    Pass(59);
    EXPECT_TRUE(ended.empty());
    Pass(2);
    EXPECT_EQ(ended, std::vector<std::string>{"bomb"});
    EXPECT_FALSE(Items().IsEquippedAutoBooster("bomb"));
    EXPECT_TRUE(Boosters().IsInfiniteBoosterActive("bomb")) << "the level under way keeps it";
    Boosters().SpendEquippedAutoBoosters("bomb");
    EXPECT_EQ(Items().GetBoosterAmount("bomb"), 0) << "and it costs nothing";

    // The clean-up ends what the level had kept: the booster stops being free and the flag is
    // cleared.
    Boosters().OnLevelEndCleanup();
    EXPECT_FALSE(Boosters().IsInfiniteBoosterActive("bomb"));
    EXPECT_FALSE(Boosters().GameStarted);
}

}  // namespace
}  // namespace QFN
