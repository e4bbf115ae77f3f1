/*
 * Checks how a trading card's price and rewards are summed up and written as text with sprite
 * tags.
 */
#include <gmock/gmock.h>

#include "base/Log.h"
#include "liveops/quests/NotEnoughResourcesTradingView.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

TEST(NotEnoughResourcesTradingView, WritesTheTradeWithTheSpritesOfTheCurrenciesItKnows) {
    const auto config = TestConfig::Of(R"yaml(
TradingCardConfig:
  baker:
    PriceFb: {Currencies: {regular: 300, culture: 2, gems: 5}}
    Reward:
      - Resources: [{Name: art, Count: 1}, {Name: regular, Count: 50}]
      - Resources: [{Name: art, Count: 2}]
)yaml");
    const auto card = config->GetFromDictionary<FBConfig::TradingCardConfig>("baker");
    ASSERT_TRUE(card);
    // Rewards of the same name are added up across the boxes: art 1 + 2 = 3.
    EXPECT_THAT(NotEnoughResourcesTradingView::GetReward(card),
                testing::ElementsAre(testing::Pair("art", 3), testing::Pair("regular", 50)));

    Log::Capture log;
    const auto [price, reward] = NotEnoughResourcesTradingView::Equation(card);
    // Each known currency has its own sprite: 0 for regular, 1 for culture, 2 for art. Gems has
    // none, so it is left out of the text and logged. Price entries simply follow one another,
    // while rewards are joined by a plus sign.
    EXPECT_EQ(price, "300 <sprite=0>2 <sprite=1>");
    EXPECT_EQ(reward, "3 <sprite=2> + 50 <sprite=0> ");
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("Unsupported currency: gems")));
}

}  // namespace
}  // namespace QFN
