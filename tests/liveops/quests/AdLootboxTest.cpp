/*
 * Follows the ad lootbox from counting won levels to its pop-up and the prize. Win lowers the
 * remaining count, Announce opens the pop-up with a prize already rolled, and the test then either
 * closes it or reveals and collects the prize. Both ways out start the count again at three, but
 * only collecting credits anything.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "economy/wallet/WalletManager.h"
#include "liveops/quests/AdLootbox.h"
#include "support/PopupFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class AdLootboxTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<LocationManager>().InitStateOfLocation("paris");
    }
    AdLootboxManager& Lootbox() { return Resolve<AdLootboxManager>(); }
    void Win(int first, int last) {
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), first, last);
    }
    // The rolled uid may name a wallet value or a booster, so both amounts are added and a test
    // need not know which store holds the prize.
    int64_t Owned(std::string_view uid) {
        const auto& wallet = Resolve<WalletManager>().Balance();
        return wallet.GetValueFor(std::string(uid)) + Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount(uid);
    }
    void Announce() {
        Lootbox().ShowAnnouncement();
        Settle();
        ASSERT_TRUE(IsOpen(ModalsType::AdLootbox));
    }
};

TEST_F(AdLootboxTest, CountsTheWonLevelsUntilTheConfiguredRun) {
    EXPECT_EQ(Lootbox().GetRemainingNumberOfLevelsToPass(), 3);
    Win(1, 2);
    EXPECT_EQ(Lootbox().GetRemainingNumberOfLevelsToPass(), 1);
    EXPECT_FALSE(Lootbox().IsNumberOfMatchesEnough());
    Win(3, 3);
    EXPECT_TRUE(Lootbox().IsNumberOfMatchesEnough());
    Win(4, 4);
    // The count is not held at zero: three wins use up the run of three, and a fourth gives -1.
    EXPECT_EQ(Lootbox().GetRemainingNumberOfLevelsToPass(), -1);
}

TEST_F(AdLootboxTest, ClosingWithoutTheVideoCreditsNothingAndStartsTheCountAgain) {
    Win(1, 3);
    Announce();
    ASSERT_EQ(Lootbox().Reward().size(), 1u);
    // The pair is copied out of the reward, so uid and amount stay usable after the pop-up has
    // closed.
    const auto [uid, amount] = *Lootbox().Reward().begin();
    const int64_t before = Owned(uid);
    Tap("AdLootboxModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::AdLootbox));
    EXPECT_EQ(Owned(uid), before);
    EXPECT_EQ(Lootbox().GetRemainingNumberOfLevelsToPass(), 3);
}

TEST_F(AdLootboxTest, TheRolledPrizeIsCreditedWhenThePlayerTakesIt) {
    Win(1, 3);
    Announce();
    const auto [uid, amount] = *Lootbox().Reward().begin();
    EXPECT_THAT(uid, testing::AnyOf("regular", "shovel", "life_inf"));
    // Both ends of the range count, so 50 and 150 are valid amounts.
    if (uid == "regular") EXPECT_THAT(amount, testing::AllOf(testing::Ge(50), testing::Le(150)));
    if (uid == "shovel") EXPECT_EQ(amount, 1);
    const int64_t before = Owned(uid);

    // As a video that played to its end leaves it.
    Popup<AdLootboxController>(ModalsType::AdLootbox).ShowReward();
    Settle();
    EXPECT_FALSE(Sees("AdLootboxModal/close"));
    EXPECT_FALSE(Sees("AdLootboxModal/pitch")) << "the offer to watch gives way to the prize";
    EXPECT_FALSE(Sees("AdLootboxModal/teaser/box"));
    // The prize's own box stands clear of the title's ribbon, and the prize's screen holds its box and its button.
    const auto ribbon = driver->Bounds("AdLootboxModal/ribbon"), box = driver->Bounds("AdLootboxModal/reward/box"),
               screen = driver->Bounds("AdLootboxModal/reward"), burst = driver->Bounds("AdLootboxModal/reward/burst"),
               collect = driver->Bounds("AdLootboxModal/reward/collect");
    // Each Bounds result may be empty, so all are checked before they are dereferenced below.
    ASSERT_TRUE(ribbon && box && screen && burst && collect);
    EXPECT_FALSE(box->Overlaps(*ribbon));
    // The far corner is moved in by one on both axes, so a part ending flush with the screen still
    // counts as inside: a corner at (100, 80) is tested as (99, 79).
    for (const Rect& part : {*burst, *collect})
        EXPECT_TRUE(screen->Contains(part.Min()) && screen->Contains(part.Max() - Vec2(1, 1)));
    Tap("AdLootboxModal/reward/collect");
    EXPECT_FALSE(IsOpen(ModalsType::AdLootbox));
    // Owned reads only wallet values and booster amounts, so the gain is not compared for
    // "life_inf".
    if (uid != "life_inf") EXPECT_EQ(Owned(uid), before + amount);
    EXPECT_EQ(Lootbox().GetRemainingNumberOfLevelsToPass(), 3);
}

}  // namespace
}  // namespace QFN
