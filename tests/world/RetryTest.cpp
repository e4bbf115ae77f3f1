#include <gmock/gmock.h>

#include "core/util/NumberFormatExtension.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "economy/wallet/WalletManager.h"
#include "engine/text/Text.h"
#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensManager.h"
#include "ui/hud/GenericHudManager.h"

namespace QFN {
namespace {

/// A level lost for good comes back to the start-level pop-up, as a retry with the level's goals.
class RetryTest : public LevelFixture {
protected:
    void LoseForGood() {
        OpenBoard({.Picture = "G Y B G Y / Y B G Y B / B G Y B G / G Y B R G / Y R R B Y",
                   .Goals = {{Match3::GoalType::Red, 50}},
                   .Moves = 1});
        Move();
        Settle();
        if (IsOpen(ModalsType::LevelOutOfMoves)) Tap("OutOfMovesPanel/close");
        if (IsOpen(ModalsType::OutOfMovesBoosterOfferModal)) Tap("OutOfMovesBoosterOfferModal/close");
        Pass(3);
        Settle();
    }
    /// What the map says of itself on arrival; it is not the pop-up's.
    void TakeMapErrors() {
        for (const std::string& error : TakeErrors()) {
            EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("AudioSettings duplicate key error"),
                                              testing::HasSubstr("is the first level in LevelConfig")));
        }
    }
};

TEST_F(RetryTest, ALostLevelOffersARetryWithItsGoalsAndItsCloseLeaves) {
    LoseForGood();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(TextOf("StartLevelModal/play/label"), "Try again");
    EXPECT_EQ(TextOf("StartLevelModal/ribbon/title"), "Level 3");
    EXPECT_THAT(TextOf("StartLevelModal/goals/row1/item/number"), testing::MatchesRegex("[1-9][0-9]* left"))
        << "what is left of the goal";
    EXPECT_FALSE(Sees("StartLevelModal/tiers"));
    Shot("retry");

    // On the map the level's start form comes back.
    Tap("StartLevelModal/close");
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapScreen);
    EXPECT_EQ(TextOf("StartLevelModal/play/label"), "Play");
    TakeMapErrors();
}

TEST_F(RetryTest, TryAgainPlaysTheLevelOnceMore) {
    LoseForGood();
    ASSERT_TRUE(IsOpen(ModalsType::LevelStart));
    Tap("StartLevelModal/play");
    Finger().AwaitRest();
    EXPECT_FALSE(IsOpen(ModalsType::LevelStart));
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::LevelScreen);
    EXPECT_FALSE(Attempt().HasWon());
}

// Back on the map after a loss and its pop-ups, the top bar tells the lives and coins that the player has: a surplus
// that a gift gave beyond the cap beside a full heart, no countdown while the lives are full, and the coins' balance.
TEST_F(RetryTest, AfterALossTheTopBarShowsTheLivesWithinTheirCapAndTheCoins) {
    auto& lives = Resolve<LivesManager>();
    lives.AddLife({.Count = 2, .Hidden = true, .IsIgnoreCap = true});
    ASSERT_EQ(lives.GetNumberOfLives(), lives.MaxLives() + 2);
    LoseForGood();
    // The retry, then the level's start form that comes back in its place.
    for (int i = 0; i < 2 && IsOpen(ModalsType::LevelStart); ++i) {
        Tap("StartLevelModal/close");
        Pass(1);
    }
    ASSERT_FALSE(IsOpen(ModalsType::LevelStart));
    Pass(2);
    Settle();
    EXPECT_EQ(lives.GetNumberOfLives(), lives.MaxLives() + 1) << "the loss cost one life";
    EXPECT_LE(lives.GetNumberOfLives(), lives.MaxLivesWithCap());

    auto& bar = *Resolve<GenericHudManager>().GetNode().GetInChildren<TopBarController>(true);
    const Node& heart = bar.Widget(0)->GetNode();
    const auto text = [](const Node& widget, std::string_view name) {
        return widget.Find(name)->Require<Text>().GetText();
    };
    Shot("after-loss");
    EXPECT_TRUE(Sees("heartNumber"));
    EXPECT_EQ(text(heart, "heartNumber"), std::to_string(lives.MaxLives()));
    EXPECT_EQ(text(heart, "surplus/label"), "+1");
    EXPECT_TRUE(heart.Find("full")->IsActive());
    EXPECT_FALSE(heart.Find("timer")->IsActive()) << "no life is missing, so none is on its way";

    auto& coins = dynamic_cast<WalletTopBarWidget&>(*bar.Widget(2));
    EXPECT_TRUE(coins.GetNode().Find("body")->IsActiveInTree());
    EXPECT_EQ(coins.ShownCoins(), ToCurrency(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
    TakeMapErrors();
}

}  // namespace
}  // namespace QFN
