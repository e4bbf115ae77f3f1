#include "board/render/LevelHolder.h"
#include "level/popups/LevelStartDescription.h"
#include "level/screen/GoalPanel.h"
#include "match3/model/BoardPicture.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

using namespace Match3;

class LevelStartDescriptionTest : public LevelFixture {
protected:
    void ShowCard() {
        auto& card = Popup<LevelStartDescriptionController>(ModalsType::LevelDescription);
        card.Setup(Controller().Context(), InLevel<LevelHolder>().level, [this] { ++closed; });
        card.ShowModal();
        Pass(0.6);
    }

    int closed = 0;
};

TEST_F(LevelStartDescriptionTest, TheCardNamesTheLevelAndItsGoalsAndGoesByItself) {
    Open("paris3", Stage::Better);
    ShowCard();
    ASSERT_TRUE(IsOpen(ModalsType::LevelDescription));
    Shot("level-description");
    EXPECT_EQ(TextOf("LevelStartDescriptionPanel/title"), "Level 3");
    EXPECT_TRUE(Sees("LevelStartDescriptionPanel/better"));
    EXPECT_TRUE(Sees("LevelStartDescriptionPanel/silverStar"));
    EXPECT_FALSE(Sees("LevelStartDescriptionPanel/best"));
    EXPECT_FALSE(Sees("LevelStartDescriptionPanel/score")) << "the level has no score to reach";
    EXPECT_EQ(driver->FindVisible("LevelStartDescriptionPanel/goals/row1/item").size(),
              InLevel<GoalViewHelper>().GetGoalsViewData().size());

    Pass(2);
    EXPECT_FALSE(IsOpen(ModalsType::LevelDescription));
    EXPECT_EQ(closed, 1);
}

// Goals past the second take a second row, and the paper under the goals grows to hold it.
TEST_F(LevelStartDescriptionTest, AThirdGoalTakesASecondRowThatThePaperHolds) {
    Open("newyork35");
    ASSERT_GT(InLevel<GoalViewHelper>().GetGoalsViewData().size(), 2U);
    ShowCard();
    Shot("level-description-two-rows");
    EXPECT_EQ(driver->FindVisible("LevelStartDescriptionPanel/goals/row1/item").size(), 2U);
    EXPECT_FALSE(driver->FindVisible("LevelStartDescriptionPanel/goals/row2/item").empty());
    const auto paper = driver->Bounds("LevelStartDescriptionPanel/paper"),
               first = driver->Bounds("LevelStartDescriptionPanel/goals/row1"),
               second = driver->Bounds("LevelStartDescriptionPanel/goals/row2");
    ASSERT_TRUE(paper && first && second);
    EXPECT_FALSE(first->Overlaps(*second));
    // The rows are wider than the paper, and their items stand in the middle: only the heights must fit.
    for (const Rect& row : {*first, *second})
        EXPECT_TRUE(row.y >= paper->y && row.y + row.height <= paper->y + paper->height);
    if (const auto score = driver->Bounds("LevelStartDescriptionPanel/score");
        score && Sees("LevelStartDescriptionPanel/score"))
        EXPECT_FALSE(score->Overlaps(*first));
}

// The card at a level's start has a dialog of its own only for some levels; one that has none must leave the level's
// start dialog to be spoken once the board is revealed, and spoken once.
TEST_F(LevelStartDescriptionTest, AFirstPlayOfALevelSpeaksItsStartDialogOnceAfterTheCard) {
    Open("paris1");
    driver->Await("the level's start dialog", [&] { return IsOpen(ModalsType::DialogModal); }, 600);
    Settle();
    EXPECT_EQ(TextOf("DialogModal/message0/bubble/label"),
              "Bienvenue à Paris! The city of light has lost a little of its shine.");
    EXPECT_EQ(HearOutDialog(), 3);
    Pass(2);
    EXPECT_FALSE(IsOpen(ModalsType::DialogModal)) << "the dialog was opened more than once";
    EXPECT_FALSE(IsOpen(ModalsType::LevelDescription));
}

TEST_F(LevelStartDescriptionTest, AnnouncesATickingBombWithItsMovesWithinBounds) {
    const std::vector<std::pair<int, int>> counters = {{3, 5}, {12, 12}, {99, 50}};
    for (const auto& [onTile, announced] : counters) {
        Grid grid = ParseBoardPicture("R G / G R");
        Tile& tile = *grid.MutableTile({0, 0});
        tile.State = tile.State | TileState::TickingMod;
        tile.SetParam(TileParamEnum::TickingCount, onTile);
        const TickingBombOnLevel found = TryFindTickingBombOnLevel(grid);
        EXPECT_TRUE(found.Found);
        EXPECT_EQ(found.Moves, announced) << onTile;
    }
    EXPECT_FALSE(TryFindTickingBombOnLevel(ParseBoardPicture("R G / G R")).Found);
}

}  // namespace
}  // namespace QFN
