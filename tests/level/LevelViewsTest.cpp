#include "config/IConfig.h"
#include "config/pb/ScoreRecords.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "level/ScoreMultiplierProvider.h"
#include "match3/render/fx/BoardEffects.h"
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

}  // namespace
}  // namespace QFN
