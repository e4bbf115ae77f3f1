/*
 * Checks how currency amounts travel from a transaction into a player's stored totals. Chained
 * builder calls fill a transaction's balance, type and display options, and ToDelta nets these
 * into the change to show. The wallet test loads a saved record, applies a balance to it, and
 * writes the totals back, so its steps depend on that order. Spent, earned and bought amounts stay
 * apart in a balance and are netted only when a value is asked for.
 */
#include <gtest/gtest.h>

#include "economy/wallet/Transaction.h"
#include "economy/wallet/Wallets.h"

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

    // Spend replaces the amount already set for a currency, so 5 then 7 leaves 7, while
    // AppendSpent adds to it and gives 12.
    EXPECT_EQ(Transaction().Spend("regular", 5).Spend("regular", 7).GetSpendCurrencies().GetOr("regular"), 7);
    EXPECT_EQ(Transaction().Spend("regular", 5).AppendSpent({{"regular", 7}}).GetSpendCurrencies().GetOr("regular"),
              12);

    // The type combines one bit per kind of call: Spend gives 2, Earn 4 and Buy 8, so Spend with
    // Earn is 6 and Earn with Buy is 12. The call counts, not the amounts: Earn with an empty
    // dictionary still gives 4, while AppendEarned leaves 0.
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
    // One positive entry is enough for income, here bomb 3 beside regular -100. The setter changes
    // spend itself, so the checks below see the flying icons already off.
    EXPECT_TRUE(spend.SetIsShowFlyingIcons(false).ToDelta().CurrenciesDelta.ContainsIncome());
    EXPECT_FALSE(spend.ToDelta().IsHidden) << "one option off is not hidden";
    EXPECT_TRUE(spend.SetIsHidden(true).ToDelta().IsHidden);
    EXPECT_TRUE(Transaction().SetIsHidden(false).VisualOptions.IsShowFloatingIcons)
        << "not hidden shows more than the default";

    // Both deltas ask for blocking, so a false result must come from the amounts: -50 and 20 net
    // to -30, and the flag drops.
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

    // Adding two transactions carries over only the amounts, 5 - 2 = 3. Tag, analytics data, type
    // and hidden state fall back to their defaults.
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
    // Premium is short by 3, as 5 earned less 8 spent is -3. Art nets to -4 but has no spent
    // entry, so it is not reported, and regular at 0 appears only in the full delta.
    balance.EarnedDictionary = {{"premium", 5}, {"art", -4}};
    balance.SpentDictionary = {{"premium", 8}, {"regular", 0}};
    EXPECT_EQ(balance.GetInsufficient(), (CurrencyDictionary{{"premium", -3}}));
    EXPECT_EQ(balance.GetCurrenciesDelta(), (CurrencyDictionary{{"premium", -3}, {"art", -4}, {"regular", 0}}));
    EXPECT_EQ(balance.ToString(), "\nSpent:\npremium:8 regular:0 \nEarned:\npremium:5 art:-4 \nBought:\n");
}

TEST(WalletsTest, SavedTotalsComeBackAsTheyWereAndGoBackWithOnlyTheirChanges) {
    PBGame::PBWallet record;
    record.WalletCurrency["regular"] = {.Bought = 10, .Earned = 500, .Spent = 120};
    record.WalletCurrency["old_coin"] = {.Earned = 7};  // no longer a currency of the game
    record.WalletResource["art"] = {.Exchanged = 4, .Earned = 6};
    // Loading also writes to the record, adding a zero entry for each known currency or resource
    // it lacks.
    WalletsAggregator wallets(record);

    EXPECT_EQ(wallets.GetValueFor("regular"), 390);
    EXPECT_EQ(wallets.GetValueFor("art"), 10);
    EXPECT_EQ(wallets.GetBalance().GetBought("art"), 4) << "an exchange counts as bought";
    EXPECT_EQ(wallets.GetWalletByType(WalletType::CurrencyWallet).GetValueFor("old_coin"), 7);
    EXPECT_EQ(record.WalletCurrency.size(), 5u) << "the four currencies and the old one";
    EXPECT_EQ(record.WalletResource.size(), 6u);
    EXPECT_EQ(record.WalletCurrency.at("premium").Earned, 0);

    // The wallets take the 90 regular for themselves and return only the rest.
    const Balance items = wallets.SplitBalanceByWallets(Transaction().Spend("regular", 90).Earn("bomb", 2).Balance);
    EXPECT_EQ(items.GetEarned("bomb"), 2) << "what no wallet holds is handed on";
    EXPECT_TRUE(items.SpentDictionary.empty());
    wallets.SaveWallet(record);
    // The 90 is added to the stored 120. Keeping the three totals separate matters, since writing
    // back the net value would lose them.
    EXPECT_EQ(record.WalletCurrency.at("regular").Spent, 210);
    EXPECT_EQ(record.WalletCurrency.at("regular").Earned, 500);
    EXPECT_EQ(record.WalletCurrency.at("regular").Bought, 10);
    EXPECT_EQ(record.WalletCurrency.at("old_coin").Earned, 7);
    EXPECT_EQ(record.WalletResource.at("art").Exchanged, 4);
    EXPECT_FALSE(record.WalletCurrency.contains("bomb"));
}

}  // namespace
}  // namespace QFN
