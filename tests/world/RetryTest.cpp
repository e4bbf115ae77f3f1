#include <gmock/gmock.h>

#include "support/LevelFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensManager.h"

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
    EXPECT_FALSE(Attempt().HasWon);
}

}  // namespace
}  // namespace QFN
