#include "board/render/fx/BoardEffects.h"
#include "config/IConfig.h"
#include "config_records/ScoreRecords.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "level/ScoreMultiplierProvider.h"
#include "level/screen/GoalPanel.h"
#include "level/views/ItemsListPanel.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

using LevelViewsTest = PopupFixture;

TEST_F(LevelViewsTest, TheFloatingScoreRoundsItsMultiplierHalfToEvenAndHidesOne) {
    auto& score = Asset<Template>("ScoreTextFX")->Instantiate<Match3::ScoreTextFleeting>(&Node::Create("board"));
    auto& times = *score.GetNode().Find("tag/times");
    const struct {
        float Multiplier;
        bool Shown;
        std::string Text;
    } cases[] = {{2.5f, true, "x2"}, {3.5f, true, "x4"}, {1.6f, true, "x2"}, {1.0f, false, ""}};
    for (const auto& [multiplier, shown, text] : cases) {
        score.SetScore(60, multiplier);
        EXPECT_EQ(score.GetNode().Find("tag/score")->Require<Text>().GetText(), "60");
        EXPECT_EQ(times.IsActive(), shown) << multiplier;
        if (shown) EXPECT_EQ(times.Require<Text>().GetText(), text) << multiplier;
    }
}

TEST_F(LevelViewsTest, TheLastStageScoresAsTheBest) {
    const auto& multipliers = Resolve<ScoreMultiplierProvider>();
    const auto record = Resolve<IConfig>().Get<PBConfig::GoalScoreConfig>().Find("default");
    ASSERT_TRUE(record && record->ScoreMultipliers);
    const PBConfig::ScoreMultipliers& configured = *record->ScoreMultipliers;
    ASSERT_NE(configured.BestScoreMult, configured.BetterScoreMult);
    EXPECT_FLOAT_EQ(multipliers.GetScoreStageMult(Stage::Good), configured.GoodScoreMult);
    EXPECT_FLOAT_EQ(multipliers.GetScoreStageMult(Stage::Better), configured.BetterScoreMult);
    EXPECT_FLOAT_EQ(multipliers.GetScoreStageMult(Stage::Best), configured.BestScoreMult);
    EXPECT_FLOAT_EQ(multipliers.GetScoreStageMult(Stage::Complete), configured.BestScoreMult);
}

TEST_F(LevelViewsTest, AGoalListMarksWhatIsDoneAndKeepsTheGrassOpenWhileABushStands) {
    using Match3::GoalType;
    auto& list = Asset<Template>("ItemsListWithStatus")->Instantiate<ItemsListPanelWithStatus>(&Node::Create("card"));
    const struct {
        GoalType Type;
        int Left, Total;
        std::string Row, Number;  // no number: the check mark shows
    } cases[] = {{GoalType::Red, 0, 20, "row1", ""},
                 {GoalType::Bush, 3, 6, "row1", "3 left"},
                 {GoalType::Backgrounds, 0, 12, "row2", "0 left"},
                 {GoalType::Petal, 0, 8, "row2", ""}};
    std::vector<GoalViewData> goals;
    for (const auto& goal : cases)
        goals.push_back(
            {.Type = goal.Type, .Sprite = Asset<Sprite>("goal_Red"), .TotalCount = goal.Total, .LeftCount = goal.Left});
    list.Setup(goals);

    std::vector<const Node*> items;
    for (const char* row : {"row1", "row2"})
        for (const Node* item : list.GetNode().Find(row)->Children()) items.push_back(item);
    ASSERT_EQ(items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& goal = cases[i];
        const Node& item = *items[i];
        EXPECT_EQ(item.Parent()->name, goal.Row) << i;
        const Node& number = *item.Find("number");
        EXPECT_EQ(number.IsActive(), !goal.Number.empty()) << i;
        EXPECT_EQ(item.Find("done")->IsActive(), goal.Number.empty()) << i;
        if (!goal.Number.empty()) EXPECT_EQ(number.Require<Text>().GetText(), goal.Number) << i;
    }
    EXPECT_TRUE(list.GetNode().Find("row2")->IsActive());
}

}  // namespace
}  // namespace QFN
