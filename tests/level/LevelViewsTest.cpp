#include "board/render/fx/BoardEffects.h"
#include "config/IConfig.h"
#include "config_records/ScoreRecords.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Layout.h"
#include "level/ScoreMultiplierProvider.h"
#include "level/screen/GoalPanel.h"
#include "level/views/ItemsListPanel.h"
#include "support/EveryLanguage.h"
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

/// What a label's lines cover, in the world.
Rect InkOf(Node& label) {
    Text& text = label.Require<Text>();
    const Rect bounds = text.Bounds();
    return Rect::FromMinMax(Vec2(label.ToWorld(bounds.Min())), Vec2(label.ToWorld(bounds.Max())));
}

// A stage's name stands inside its card with a margin on either side in every language, where the longest, the
// Russian "Обычный" and "Пройдено", ran from one edge of the card to the other.
TEST_F(LevelViewsTest, EachStagesNameKeepsClearOfItsCardsEdgesInEveryLanguage) {
    Node& modal = Asset<Template>("StartLevelModal")->Instantiate(&Node::Create("popups"));
    Layout::Flush();
    constexpr float Margin = 10;
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const char* stage : {"good", "better", "best", "complete"}) {
            Node& tier = *modal.Find(stage);
            Node& name = *tier.Find("name");
            name.Require<Text>().SetText(texts.getLocalizedText("STAGE_NAME_" + ToUpper(stage)));
            Layout::Flush();
            const Rect card = tier.WorldRect(), ink = InkOf(name);
            EXPECT_GE(ink.x - card.x, Margin) << code << ' ' << stage;
            EXPECT_GE(card.Max().x - ink.Max().x, Margin) << code << ' ' << stage;
            EXPECT_EQ(name.Require<Text>().Lines().size(), 1u) << code << ' ' << stage;
        }
    });
}

// The moves' title stands inside its plate with a margin on either side in every language, where the Spanish
// "Movimientos" ran from one edge of the plate to the other.
TEST_F(LevelViewsTest, TheMovesTitleKeepsClearOfItsPlatesEdgesInEveryLanguage) {
    Node& panel = Asset<Template>("LevelMovesPanel")->Instantiate(&Node::Create("hud"));
    Node& title = *panel.Find("title");
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        title.Require<Text>().SetText(texts.getLocalizedText("LEVEL_MOVES"));
        Layout::Flush();
        const Rect plate = panel.Find("plate")->WorldRect(), ink = InkOf(title);
        EXPECT_GE(ink.x - plate.x, 24) << code;
        EXPECT_GE(plate.Max().x - ink.Max().x, 24) << code;
    });
}

// The name of the first place over its picture reads at most a little smaller than the ribbon's size in every
// language, where the Russian "Первый взгляд на Париж" shrank to half of it and read 7 pixels high in a wide window.
TEST_F(LevelViewsTest, TheFirstPlacesNameReadsLargeOnItsRibbonInEveryLanguage) {
    Node& view = Asset<Template>("HelpingHands")->Instantiate(&Node::Create("level"));
    Text& title = view.Find("ribbon/title")->Require<Text>();
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        title.SetText(texts.getLocalizedText("SPECIAL0_NAME"));
        Layout::Flush();
        EXPECT_GE(title.ShownFontSize(), 0.7f * title.fontSize) << code << ' ' << title.GetText();
        EXPECT_FALSE(title.CheckFit().overflows) << code;
    });
}

// The card level's buttons under its picture read on one line in every language, where the Russian "Играть дальше"
// took two that ran up to the top edge of its button.
TEST_F(LevelViewsTest, ThePicturesButtonsReadOnOneLineInEveryLanguage) {
    Node& view = Asset<Template>("HelpingHands")->Instantiate(&Node::Create("level"));
    Layout::Flush();
    const struct {
        const char* Button;
        const char* TextId;
    } buttons[] = {{"knowMore", "HELPING_HANDS_KNOW_MORE"}, {"keepPlaying", "HELPING_HANDS_KEEP_PLAYING"}};
    InEveryLanguage([&](LocalizationManager& texts, std::string_view code) {
        for (const auto& [button, textId] : buttons) {
            Node& face = *view.Find(button);
            Text& label = face.GetInChildren<Text>(true)->GetNode().Require<Text>();
            label.SetText(texts.getLocalizedText(textId));
            Layout::Flush();
            EXPECT_EQ(label.Lines().size(), 1u) << code << ' ' << button << ' ' << label.GetText();
            EXPECT_FALSE(label.CheckFit().overflows) << code << ' ' << button;
        }
    });
}

}  // namespace
}  // namespace QFN
