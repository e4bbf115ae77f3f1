/*
 * Checks the prize wheel from the bottom up: first the weighted list and the prize amounts, then
 * whole wheels run by the game's services. The lower tests pass in a scripted random source, so
 * they can fix each draw and read back the bounds asked for. The wheel tests start the game
 * through a fixture, load a small YAML config, and move the server time to change what a roll
 * costs. The last fixture loads no config of its own and checks the wheels the game starts with.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "economy/lives/LivesManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Answers the values it is given, in turn, each clamped into the asked range; notes the ranges asked for.
class ScriptedRandom : public IRandomService {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : values(std::move(values)) {}
    int Next(int min, int max) override {
        // Noted before the answer is clamped, so tests see the exact bounds the caller passed,
        // with max exclusive.
        asked.emplace_back(min, max);
        // The script wraps round when it runs out. An empty script answers min, which suits tests
        // that look only at the bounds.
        const int value = values.empty() ? min : values[next++ % values.size()];
        // The inner max keeps the clamp's upper bound from falling below its lower one, which
        // std::clamp does not allow. For 0 to 5 the largest answer is 4.
        return std::clamp(value, min, std::max(min, max - 1));
    }
    // Ignored, so that seeding cannot disturb the script.
    void SetSeed(int) override {}

    std::vector<int> values;
    size_t next = 0;
    std::vector<std::pair<int, int>> asked;
};

// Passes no random source, so entries built here serve for picking by weight, not for drawing an
// amount from a range.
PrizeProbability Entry(GachaPrizeType type, int weight, std::vector<int> range = {}, std::string extraUid = "") {
    return PrizeProbability::Create(type, weight, 0, std::move(range), "", std::move(extraUid), nullptr);
}

TEST(ProbWeightedListTest, TheFirstItemOfTheWalkTakesTheExtraChance) {
    // Weights 3 and 1 draw r from 0 to 4: 0 to 3 pick the first, 4 the second.
    for (const auto& [r, expected] : std::vector<std::pair<int, int>>{{0, 1}, {3, 1}, {4, 2}}) {
        auto random = std::make_shared<ScriptedRandom>(std::vector{r});
        ProbWeightedList<PrizeProbability> list(&PrizeProbability::WeightPredicate, random);
        list.Add(Entry(GachaPrizeType::Regular, 3), 1);
        list.Add(Entry(GachaPrizeType::Premium, 1), 2);
        const auto drawn = list.GetRandom(static_cast<int>(GachaPrizeType::All));
        ASSERT_TRUE(drawn);
        // The two weights differ, so the weight alone tells which entry was drawn.
        EXPECT_EQ(drawn->Weight, expected == 1 ? 3 : 1) << "r = " << r;
        // One draw per pick: the weights total 4 and the exclusive bound is 5, which gives five
        // values of r for a total of 4.
        EXPECT_THAT(random->asked, ElementsAre(std::pair{0, 5}));
    }
}

TEST(ProbWeightedListTest, AMaskDrawsOnlyAmongItsCategories) {
    auto random = std::make_shared<ScriptedRandom>();
    ProbWeightedList<PrizeProbability> list(&PrizeProbability::WeightPredicate, random);
    EXPECT_FALSE(list.GetRandom(1)) << "empty";
    // Both weights are 0, so the ranges 7 and 8 serve as labels that show which entry comes back.
    list.Add(Entry(GachaPrizeType::Premium, 0, {7}), 2);
    list.Add(Entry(GachaPrizeType::Premium, 0, {8}), 2);
    EXPECT_FALSE(list.GetRandom(static_cast<int>(GachaPrizeType::Regular)));
    EXPECT_EQ(list.GetRandom(static_cast<int>(GachaPrizeType::All))->Range(0), 7) << "all weights 0: the first";
    EXPECT_EQ(list.GetTotalWeight(2), 0);
    EXPECT_EQ(list.Count(), 2);
}

// The step grows with the amount: below 100 nothing is cut, 157 drops to a multiple of 10, 1234
// and 56789 to a multiple of 100, and 123456 to a multiple of 1000.
TEST(PrizeProbabilityTest, CoinAmountsAreRoundedDownToRoundNumbers) {
    for (const auto& [n, expected] : std::vector<std::pair<int, int>>{
             {57, 57}, {157, 150}, {999, 990}, {1234, 1200}, {56789, 56700}, {123456, 123000}, {0, 0}}) {
        ScriptedRandom random({n});
        EXPECT_EQ(PrizeProbability::GenerateRandomRegularCount(0, 1000000, random), expected) << n;
    }
}

TEST(PrizeProbabilityTest, AmountBoundsFollowTheTypeAndTheRange) {
    struct Case {
        GachaPrizeType type;
        std::vector<int> range;
        std::string extraUid;
        std::pair<int, int> asked;
    };
    // Ranges include their upper end, so the bound asked for is one higher: 100 to 199 asks for
    // 100 to 200. For Other, the premium uid with four numbers reads the second pair, 20 and 40,
    // while a range of one number falls back to 5 to 10.
    for (const auto& [type, range, extraUid, asked] : std::vector<Case>{
             {GachaPrizeType::Regular, {100, 199}, "", {100, 200}},
             {GachaPrizeType::Premium, {1, 3}, "", {1, 4}},
             {GachaPrizeType::Other, {3, 4}, "pack_regular", {3, 5}},
             {GachaPrizeType::Other, {3, 4, 20, 40}, "pack_premium", {20, 41}},
             {GachaPrizeType::Other, {3}, "pack", {5, 11}},
         }) {
        auto random = std::make_shared<ScriptedRandom>();
        PrizeProbability entry = PrizeProbability::Create(type, 1, 1, range, "", extraUid, random);
        entry.GetRandomValue();
        EXPECT_THAT(random->asked, ElementsAre(asked)) << ToString(type) << " " << range.size();
    }
    // With no random source behind the entry, a Life prize has to reach 0 without drawing.
    EXPECT_EQ(Entry(GachaPrizeType::Life, 1).GetRandomValue(), 0);
}

// In the first wheel only the third record should be used: the first asks for level 2 and the
// second has a false predicate. Weight and WinWeight differ so that a test can tell which of them
// reaches the prize.
constexpr auto Wheels = R"yaml(
GachaConfig:
  out_of_moves:
    FreeRollTimer: 600
    SpinPriceFb: {Currencies: [{Key: regular, Value: 100}]}
    PrizesConfigFb:
      - {PlayerLevel: 2, Slots: [{Moves: [1, 1]}]}
      - {PlayerLevel: 1, Predicate: "false", Slots: [{Life: [1, 1]}]}
      - {PlayerLevel: 1, Predicate: "true", Slots: [{Regular: [{Range: [100, 199], Weight: 1, WinWeight: 7}]},
                                                   {Premium: [{Range: [1, 3], Weight: 1, WinWeight: 2}]},
                                                   {Booster: [{Key: shovel, Value: [1, 3]}]}]}
  free_spin:
    FreeRollTimer: 60
    PrizesConfigFb:
      - {PlayerLevel: 1, Slots: [{Premium: [{Range: [1, 3], Weight: 1}]}, {}]}
)yaml";

class GachaManagerTest : public GameFixture {
protected:
    // The game must be started before the manager is resolved. The config member is already set
    // here, because member initializers run before the constructor body.
    GachaManagerTest() {
        Start();
        Wheel().SetupGachaConfigs(*config, UpdatedConfigs::All());
    }

    GachaManager& Wheel() { return Resolve<GachaManager>(); }
    QFN::Player& Player() { return Resolve<IPlayerManager>().Player(); }
    void SetNow(double time) { Resolve<TimeManager>().SetLastServerTimeStamp(time); }
    double Now() { return Resolve<TimeManager>().CurrentTimeStamp(); }
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    // Empty means that no price is offered, which is how a free roll shows itself.
    std::optional<int64_t> PriceNow() {
        const auto price = Wheel().GetRollPrice(GachaType::OutOfMoves);
        if (!price) return std::nullopt;
        return price->Currencies.GetOr("regular");
    }

    std::shared_ptr<TestConfig> config = TestConfig::Of(Wheels);
};

// The expected prices fit the whole part of 100 * left / 600, plus 1: 600 seconds left give 101,
// 300 give 51, and 5 give 0 + 1 = 1.
TEST_F(GachaManagerTest, APaidRollCostsTheShareOfTheTimerThatIsLeft) {
    SetNow(1'000'000);
    EXPECT_EQ(Wheel().GetFreeRollTimeLeft(GachaType::OutOfMoves), 0) << "a new player's wheels are free";
    EXPECT_FALSE(PriceNow());

    Wheel().Roll(GachaType::OutOfMoves);
    EXPECT_EQ(PriceNow(), 101);
    SetNow(Now() + 300);
    EXPECT_EQ(PriceNow(), 51);
    // Rolling with 300 seconds left must not start the timer again, or the time left would jump
    // back to 600.
    Wheel().Roll(GachaType::OutOfMoves);
    EXPECT_NEAR(Wheel().GetFreeRollTimeLeft(GachaType::OutOfMoves), 300, 0.1) << "a roll while time is left";
    SetNow(Now() + 295);
    EXPECT_EQ(PriceNow(), 1);
    EXPECT_FALSE(Wheel().GetRollPrice(GachaType::FreeSpin)) << "the store wheel is never sold";

    // A reset makes the wheel free at once, and the next roll then starts a full timer.
    Wheel().ResetRoll(GachaType::OutOfMoves);
    EXPECT_FALSE(PriceNow());
    Wheel().Roll(GachaType::OutOfMoves);
    EXPECT_NEAR(Wheel().GetFreeRollTimeLeft(GachaType::OutOfMoves), 600, 0.1);
}

TEST_F(GachaManagerTest, AnUnusualTimerIsReportedOncePerRun) {
    const auto analytics = RecordedAnalytics::Add();
    SetNow(1'000'000);
    // Written straight into the player's state, since a roll would set at most the configured 600
    // seconds.
    Player().Gacha().FreeRollAvailableTimestamp[static_cast<int>(GachaType::OutOfMoves)] = Now() + 700;
    EXPECT_NEAR(Wheel().GetFreeRollTimeLeft(GachaType::OutOfMoves), 700, 0.1) << "returned unchanged";
    // The second read is what tests the single report: it still sees a timer above 600 but must
    // add no event.
    EXPECT_GT(Wheel().GetFreeRollTimeLeft(GachaType::OutOfMoves), 600);
    int reports = 0;
    for (const auto& event : analytics->events)
        if (event.starts_with("unusual_gacha_timer ")) {
            ++reports;
            EXPECT_THAT(event, HasSubstr(R"("time_remaining":"700")"));
            EXPECT_THAT(event, HasSubstr(R"("config_free_roll_timer":"600")"));
        }
    EXPECT_EQ(reports, 1);
}

TEST_F(GachaManagerTest, AWheelDrawsSlotBySlotFromTheFirstRecordOfLevelOneWhosePredicateHolds) {
    const auto prizes = Wheel().GetPrizes(GachaType::OutOfMoves, 3).Items();
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_EQ(prizes[0].Type, GachaPrizeType::Regular);
    // Amounts from 100 to 199 are cut to a multiple of 10, so the highest possible is 190.
    EXPECT_EQ(prizes[0].Value % 10, 0);
    EXPECT_GE(prizes[0].Value, 100);
    EXPECT_LE(prizes[0].Value, 190);
    EXPECT_EQ(prizes[0].Weight, 7) << "the win weight";
    EXPECT_EQ(prizes[1].Type, GachaPrizeType::Premium);
    EXPECT_EQ(prizes[2].Type, GachaPrizeType::Booster);
    EXPECT_EQ(prizes[2].TypeData, "shovel");
    EXPECT_EQ(Wheel().GetPrizeNameLocalizedId(prizes[2]), "BOOSTER_SHOVEL_NAME");
    EXPECT_EQ(Wheel().GetPrizeNameLocalizedId(prizes[0]), "RESOURCE_REGULAR_NAME");
}

TEST_F(GachaManagerTest, ASlotThatYieldsNothingEndsTheDrawShort) {
    // Slot 1 has no entries, so the draw keeps trying it until its 30th attempt.
    const auto prizes = Wheel().GetPrizes(GachaType::FreeSpin, 8).Items();
    // Eight prizes were asked for and one came back, so a caller must go by the size of the
    // result, not by the number it requested.
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].Type, GachaPrizeType::Premium);
}

TEST_F(GachaManagerTest, ClaimsCreditEachKindOfPrize) {
    // Balances are read first and compared by difference, so the test does not depend on what a
    // new player starts with.
    const int64_t coins = Coins();
    Prize regular{.Type = GachaPrizeType::Regular, .Value = 150};
    Wheel().ClaimPrize(&regular, "oom_free", "paris1", "GachaSpin_OutOfMoves");
    EXPECT_EQ(Coins(), coins + 150);

    IInventory& inventory = Player().Inventory();
    const int moves = inventory.GetItemCount("extra_moves_5"), shovels = inventory.GetBoosterAmount("shovel");
    Prize movesPrize{.Type = GachaPrizeType::Moves}, booster{.Type = GachaPrizeType::Booster, .TypeData = "shovel"};
    Wheel().ClaimPrize(&movesPrize, "oom_free", "paris1", "GachaSpin_OutOfMoves");
    Wheel().ClaimPrize(&booster, "oom_free", "paris1", "GachaSpin_OutOfMoves");
    EXPECT_EQ(inventory.GetItemCount("extra_moves_5"), moves + 1);
    EXPECT_EQ(inventory.GetBoosterAmount("shovel"), shovels + 1) << "a booster of value 0 gives one";

    auto& lives = Resolve<ILivesManager>();
    const int full = lives.MaxLives();
    // Lives must be full beforehand, otherwise one more life would not show that the prize passes
    // the cap.
    ASSERT_EQ(lives.GetNumberOfLives(), full);
    Prize life{.Type = GachaPrizeType::Life};
    Wheel().ClaimPrize(&life, "oom_free", "paris1", "GachaSpin_OutOfMoves");
    EXPECT_EQ(lives.GetNumberOfLives(), full + 1) << "beyond the cap";

    Prize other{.Type = GachaPrizeType::Other, .Value = 5};
    Wheel().ClaimPrize(&other, "oom_free", "paris1", "GachaSpin_OutOfMoves");
    Wheel().ClaimPrize(nullptr, "oom_free", "paris1", "GachaSpin_OutOfMoves");
    // Exactly one error for the two claims: the unhandled type is reported, while the null prize
    // is ignored silently.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unhandled gacha prize type: Other")));
    // Still only the first 150, so the value 5 of the unhandled prize was not paid out as coins.
    EXPECT_EQ(Coins(), coins + 150);
}

class ShippedWheelsTest : public GameFixture {
protected:
    ShippedWheelsTest() { Start(); }
};

TEST_F(ShippedWheelsTest, EachServedWheelFillsItsEightSlots) {
    auto& wheel = Resolve<GachaManager>();
    for (const GachaType type : {GachaType::OutOfMoves, GachaType::FreeSpin}) {
        const auto prizes = wheel.GetPrizes(type, 8).Items();
        EXPECT_EQ(prizes.size(), 8u) << ToString(type);
        for (const Prize& prize : prizes)
            if (prize.Type == GachaPrizeType::Booster) EXPECT_FALSE(wheel.GetPrizeNameLocalizedId(prize).empty());
    }
    // Covers both the draws and the name lookups above, neither of which may log an error.
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace QFN
