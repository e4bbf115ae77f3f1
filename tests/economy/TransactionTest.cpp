#include <gtest/gtest.h>

#include "economy/wallet/Transaction.h"

namespace QFN {
namespace {

TEST(TransactionTest, BuildersSetOrAddAndTheTypeNamesWhatWasSet) {
    const Transaction fresh;
    EXPECT_EQ(fresh.TransactionType, TransactionType::None);
    EXPECT_TRUE(fresh.Tag.empty());
    EXPECT_TRUE(fresh.IsBlockingModalsDisplay);
    EXPECT_TRUE(fresh.VisualOptions.IsShowFlyingIcons);
    EXPECT_FALSE(fresh.VisualOptions.IsShowFloatingIcons);
    EXPECT_TRUE(fresh.VisualOptions.IsShowWalletBarIncrement);

    EXPECT_EQ(Transaction().Spend("regular", 5).Spend("regular", 7).GetSpendCurrencies().GetOr("regular"), 7);
    EXPECT_EQ(Transaction().Spend("regular", 5).AppendSpent({{"regular", 7}}).GetSpendCurrencies().GetOr("regular"),
              12);

    const std::pair<Transaction, int> types[] = {
        {Transaction().Spend("regular", 1), 2},
        {Transaction().Spend("regular", 1).Earn("bomb", 1), 6},
        {Transaction().Earn("bomb", 1).Buy("premium", 1), 12},
        {Transaction().Earn(CurrencyDictionary()), 4},
        {Transaction().AppendEarned({{"bomb", 1}}), 0},
    };
    for (const auto& [transaction, type] : types) EXPECT_EQ(ToUnderlying(transaction.TransactionType), type);

    Transaction reward = Transaction().Earn("bomb", 9).Earn("shovel", 1);
    reward.Earn(OrderedMap<std::string, int>{{"bomb", 2}});
    EXPECT_EQ(reward.GetEarnedCurrencies(), (CurrencyDictionary{{"bomb", 2}, {"shovel", 1}}))
        << "a reward sets its own amounts and keeps the others";
}

TEST(TransactionTest, ADeltaIsTheNetChangeAndMergingNeverBlocksForALoss) {
    Transaction spend = Transaction().Spend("regular", 100).Earn("bomb", 3).AddTag("Quest").SetExtraData("event1");
    TransactionDelta delta = spend.ToDelta();
    EXPECT_EQ(delta.CurrenciesDelta, (CurrencyDictionary{{"bomb", 3}, {"regular", -100}}));
    EXPECT_EQ(delta.GameEventUid, "event1");
    EXPECT_FALSE(delta.IsHidden);
    EXPECT_TRUE(spend.SetIsShowFlyingIcons(false).ToDelta().CurrenciesDelta.ContainsIncome());
    EXPECT_FALSE(spend.ToDelta().IsHidden) << "one option off is not hidden";
    EXPECT_TRUE(spend.SetIsHidden(true).ToDelta().IsHidden);
    EXPECT_TRUE(Transaction().SetIsHidden(false).VisualOptions.IsShowFloatingIcons)
        << "not hidden shows more than the default";

    const auto blocking = [](CurrencyDictionary amounts) {
        return TransactionDelta{.IsBlockingModalsDisplayDuringFlyAnimation = true, .CurrenciesDelta = amounts};
    };
    const std::tuple<CurrencyDictionary, CurrencyDictionary, CurrencyDictionary, bool> merges[] = {
        {{{"regular", -50}}, {{"regular", 20}}, {{"regular", -30}}, false},
        {{{"regular", 10}}, {{"premium", 1}}, {{"regular", 10}, {"premium", 1}}, true},
    };
    for (const auto& [first, second, sum, blocks] : merges) {
        TransactionDelta merged = blocking(first);
        merged.AddOther(blocking(second));
        EXPECT_EQ(merged.CurrenciesDelta, sum);
        EXPECT_EQ(merged.IsBlockingModalsDisplayDuringFlyAnimation, blocks);
    }

    const Transaction sum = Transaction().Earn("regular", 5).AddTag("Quest").SetIsHidden(true) +
                            Transaction().Spend("regular", 2).SetAnalyticsData("a", "b", "c");
    EXPECT_EQ(sum.Balance.GetValueFor("regular"), 3);
    EXPECT_TRUE(sum.Tag.empty());
    EXPECT_TRUE(sum.Category.empty());
    EXPECT_EQ(sum.TransactionType, TransactionType::None);
    EXPECT_FALSE(sum.VisualOptions.IsHidden());
}

TEST(TransactionTest, OnlyWhatWasSpentCanBeInsufficient) {
    Balance balance;
    balance.EarnedDictionary = {{"premium", 5}, {"art", -4}};
    balance.SpentDictionary = {{"premium", 8}, {"regular", 0}};
    EXPECT_EQ(balance.GetInsufficient(), (CurrencyDictionary{{"premium", -3}}));
    EXPECT_EQ(balance.GetCurrenciesDelta(), (CurrencyDictionary{{"premium", -3}, {"art", -4}, {"regular", 0}}));
    EXPECT_EQ(balance.ToString(), "\nSpent:\npremium:8 regular:0 \nEarned:\npremium:5 art:-4 \nBought:\n");
}

}  // namespace
}  // namespace QFN
