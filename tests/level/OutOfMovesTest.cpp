#include "core/events/IEventDispatcher.h"
#include "level/LevelPlayEvents.h"
#include "level/LevelPopupFixture.h"
#include "level/popups/OutOfMovesController.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

using enum OutOfMovesViewContentMode;
using WalletCurrencies::REGULAR_CURRENCY;

/// The pop-up alone, as the level's controller opens it after a first attempt ran out of moves.
class OutOfMovesTest : public LevelPopupFixture {
protected:
    void SetUp() override {
        LevelPopupFixture::SetUp();
        Resolve<IEventDispatcher>().AddListener<MoreMovesAddedEvent>(
            &listener, [this](const MoreMovesAddedEvent& event) { added.push_back(event); });
    }

    void Open(int coins, int packsBought = 0, LevelOutcome outcome = LevelOutcome::OutOfMoves) {
        SetCoins(coins);
        Modal().Setup(outcome, 0, false, false, false, false, packsBought, 0, "", false);
        Modal().ShowModal();
        Settle();
    }
    [[nodiscard]] OutOfMovesController& Modal() { return Popup<OutOfMovesController>(ModalsType::LevelOutOfMoves); }

    Object listener;
    std::vector<MoreMovesAddedEvent> added;
};

TEST_F(OutOfMovesTest, EachPackCostsMoreAndTheLastKnownOneRepeats) {
    const std::vector<std::pair<int, std::string>> packs = {
        {0, "turns_plus_5"}, {1, "turns_plus_5_2"}, {2, "turns_plus_5_3"}, {5, "turns_plus_5_3"}};
    for (const auto& [bought, uid] : packs) {
        Open(1000, bought);
        EXPECT_EQ(Modal().CurrentOffer()->Uid, uid) << bought;
        EXPECT_EQ(Sees("OutOfMovesPanel/extraIcon"), bought > 0) << bought;
        Modal().HideModal();
        Settle();
    }
}

TEST_F(OutOfMovesTest, BuyingSpendsThePriceAndHandsOnTheMovesAndBoosters) {
    Open(1000, 1);
    Tap("OutOfMovesPanel/buy");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_EQ(Coins(), 650);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].DataA, 5);
    EXPECT_EQ(added[0].DataB, "linecrush");
    EXPECT_EQ(added[0].DataC->Currencies.GetOr(REGULAR_CURRENCY), 350);
}

TEST_F(OutOfMovesTest, TooFewCoinsSpendNothingAndLeadBackToTheOffer) {
    Open(150);
    Tap("OutOfMovesPanel/buy");
    EXPECT_TRUE(IsOpen(ModalsType::GenericModal));
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));

    Tap("GenericModal/ok");
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_EQ(Modal().CurrentContentMode(), Gains);
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(added.empty());
}

TEST_F(OutOfMovesTest, OwnedMovesAreUsedBeforeCoins) {
    Items().AddItem(OutOfMovesController::INVENTORY_MOVES_ITEM, 2);
    Open(1000);
    EXPECT_EQ(TextOf("OutOfMovesPanel/buy/owned/label"), "2");
    EXPECT_FALSE(Sees("OutOfMovesPanel/buy/purchaseTitle"));

    Tap("OutOfMovesPanel/buy");
    EXPECT_EQ(Items().GetItemCount(OutOfMovesController::INVENTORY_MOVES_ITEM), 1);
    EXPECT_EQ(Coins(), 1000);
    ASSERT_EQ(added.size(), 1);
    EXPECT_FALSE(added[0].DataC);
}

TEST_F(OutOfMovesTest, ALookAtTheBoardReturnsToThePageItLeft) {
    Open(1000);
    Tap("OutOfMovesPanel/peek");
    EXPECT_EQ(Modal().CurrentContentMode(), ShowMatch3Board);
    EXPECT_TRUE(Sees("OutOfMovesPanel/boardBar"));
    Tap("OutOfMovesPanel/boardBack");
    EXPECT_EQ(Modal().CurrentContentMode(), Gains);
    EXPECT_FALSE(Sees("OutOfMovesPanel/boardBar"));

    // The back key closes the board view, and not the pop-up.
    Tap("OutOfMovesPanel/peek");
    Back();
    EXPECT_EQ(Modal().CurrentContentMode(), Gains);
    EXPECT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));

    Tap("OutOfMovesPanel/peek");
    Tap("OutOfMovesPanel/boardBuy");
    EXPECT_EQ(added.size(), 1);
}

TEST_F(OutOfMovesTest, AFailedShuffleSaysSoAndClosesAtOnce) {
    Open(1000, 0, LevelOutcome::ShuffleFailed);
    EXPECT_EQ(Modal().CurrentContentMode(), ShuffleLost);
    EXPECT_TRUE(Sees("OutOfMovesPanel/shuffle"));
    EXPECT_FALSE(Sees("OutOfMovesPanel/buy"));
    Tap("OutOfMovesPanel/close");
    EXPECT_FALSE(IsOpen(ModalsType::LevelOutOfMoves));
    EXPECT_TRUE(added.empty());
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

/// The whole road: a level that runs out of moves, and is won with moves bought for coins.
class OutOfMovesLevelTest : public LevelFixture {};

TEST_F(OutOfMovesLevelTest, ALossTurnsIntoAWinWithBoughtMoves) {
    auto& wallet = Resolve<WalletManager>();
    wallet.TransactionController().MakeTransaction(
        Transaction().Earn(WalletCurrencies::REGULAR_CURRENCY, 2000).AddTag(TransactionTag::Debug).SetIsHidden(true));
    const int64_t coins = wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    OpenBoard({.Picture = "G Y B G Y / Y B G Y B / B G Y B G / G Y B R G / Y R R B Y",
               .Goals = {{Match3::GoalType::Red, 10}},
               .Moves = 1});
    Move();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::LevelOutOfMoves));
    Shot("out-of-moves");
    Tap("OutOfMovesPanel/peek");
    Shot("out-of-moves-board");
    Tap("OutOfMovesPanel/boardBack");

    Tap("OutOfMovesPanel/buy");
    EXPECT_EQ(wallet.Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY), coins - 200);
    EXPECT_EQ(Attempt().RemainingMoves, 5);
    PlayOut();
    Settle();
    // Each pack is dearer, and the last comes with boosters that finish the level.
    for (int pack = 2; pack <= 3 && IsOpen(ModalsType::LevelOutOfMoves); ++pack) {
        Tap("OutOfMovesPanel/buy");
        PlayOut();
        Settle();
    }
    EXPECT_TRUE(Attempt().HasWon);
    EXPECT_TRUE(IsOpen(ModalsType::LevelSuccess));
    Shot("won-with-bought-moves");
}

}  // namespace
}  // namespace QFN
