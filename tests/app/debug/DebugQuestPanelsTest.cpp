/*
 * Drives the quest tools of the debug screen through their controllers and compares what the rows
 * show with the game state behind them. The fixture brings up the debug screen, and a test then
 * opens a panel by name. The quest list needs a city chosen in its drop-down and a frame to pass
 * before its rows are read. Finishing or unfinishing goes through the row or the panel, and the
 * quest, location and wonder managers are then asked what really changed. Errors logged on the way
 * are collected at the end and matched against the expected text.
 */
#include <gmock/gmock.h>

#include "app/debug/DebugBuildFixture.h"
#include "app/debug/DebugQuestPanels.h"
#include "app/debug/DebugScreenController.h"
#include "config/IConfig.h"
#include "core/AppDefinesConverter.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The debug screen of a debug build, open on its quest tools.
class DebugQuestPanels : public DebugBuildFixture {
protected:
    // The base fixture comes first, because the debug screen is shown inside the app that it sets
    // up.
    void SetUp() override {
        DebugBuildFixture::SetUp();
        ShowDebugScreen();
    }

    /// The rows of a list, and one text of each.
    template <class Row>
    std::vector<Row*> Rows(const Ref<Node>& container) {
        // Children without a Row component are skipped, so an index into the result counts rows
        // and not child nodes. The pointers belong to the nodes: fetch them again after the list
        // is redrawn.
        std::vector<Row*> rows;
        for (Node* child : container->Children())
            if (Row* row = child->Get<Row>()) rows.push_back(row);
        return rows;
    }
    static std::string TextOf(const Ref<Text>& text) { return std::string(text->GetText()); }
    // The uid must be one that the manager knows, since the result is dereferenced at once.
    Quest& QuestOf(std::string_view uid) { return *Resolve<QuestManager>().GetQuest(uid); }
};

TEST_F(DebugQuestPanels, ACitysQuestsAreListedByCategoryThenPriorityAndTheSpecialOnesApart) {
    auto& panel = Open<DebugQuestsPanelController>("quests");
    // The container is read afresh on each call, so the same lambda serves before and after a city
    // is chosen.
    const auto uids = [&] {
        std::vector<std::string> found;
        for (auto* row : Rows<DebugQuestsItem>(panel._container)) found.push_back(TextOf(row->_questUid));
        return found;
    };
    EXPECT_THAT(uids(), IsEmpty()) << "no quest is of the local player";
    const auto& options = panel._locationDropList->Options();
    const auto paris = std::ranges::find(options, "paris");
    // Stops the test before a missing option could be turned into an index one past the end.
    ASSERT_NE(paris, options.end());
    // The drop-down takes an index, which is the distance from the first option: a city in third
    // place gives 2.
    panel._locationDropList->SetValue(static_cast<int>(paris - options.begin()));
    Frames(1);
    // ElementsAre fixes both order and number: thirteen rows, with the six restore quests as the
    // closing group.
    EXPECT_THAT(uids(), ElementsAre("paris_first_steps", "paris_better_stars", "paris_meet_pepper",
                                    "paris_map_all_better", "paris_map_all_best", "paris_sightseer", "paris_express",
                                    "paris_notredame_restore", "paris_louvre_restore", "paris_arcdetriomphe_restore",
                                    "paris_sacrecoeur_restore", "paris_moulin_restore", "paris_eiffel_restore"));
    const auto rows = Rows<DebugQuestsItem>(panel._container);
    EXPECT_EQ(TextOf(rows[0]->_relatedLevelText), "paris8");
    EXPECT_EQ(TextOf(rows[0]->_questLocation), "paris");
    // The two buttons exclude each other: an unfinished quest offers only to be finished.
    EXPECT_TRUE(rows[0]->_finishButton->GetNode().IsActive());
    EXPECT_FALSE(rows[0]->_unfinishButton->GetNode().IsActive());
    EXPECT_FALSE(rows[0]->_1minuteToExpireButton->GetNode().IsActive()) << "no objective has a time limit";
}

TEST_F(DebugQuestPanels, FinishingAQuestFinishesWhatItWaitsForAndWinsItsLevels) {
    auto& panel = Open<DebugQuestsPanelController>("quests");
    const auto& options = panel._locationDropList->Options();
    panel._locationDropList->SetValue(static_cast<int>(std::ranges::find(options, "paris") - options.begin()));
    Frames(1);
    // Row 1 is paris_better_stars in the order that the listing test checks. Only this row is
    // finished by hand, so paris_first_steps can end up finished only as something it waits for.
    Rows<DebugQuestsItem>(panel._container).at(1)->FinishThisQuest();
    Frames(1);
    EXPECT_TRUE(QuestOf("paris_first_steps").IsFinished(true));
    EXPECT_TRUE(QuestOf("paris_better_stars").IsFinished(true));
    // A quest that the chosen one does not wait for has to stay open.
    EXPECT_FALSE(QuestOf("paris_notredame_restore").IsFinished(true));
    LocationManager& cities = Resolve<LocationManager>();
    EXPECT_GE(cities.GetLevelStage("paris8"), 1);
    // Level paris9 stays at stage 0, which shows that only the levels needed are won and not the
    // whole city.
    EXPECT_EQ(cities.GetLevelStage("paris9"), 0);
    // The list is drawn again: the finished quest offers to be unfinished.
    const auto rows = Rows<DebugQuestsItem>(panel._container);
    EXPECT_FALSE(rows.at(1)->_finishButton->GetNode().IsActive());
    EXPECT_TRUE(rows.at(1)->_unfinishButton->GetNode().IsActive());
    // A new player has not been dealt the trading card beside the levels that the quest wins.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::StartsWith("Couldn't find vip state with uid: paris_tc")));
}

TEST_F(DebugQuestPanels, FinishAllBuildsTheWondersAndUnfinishingLocksThemAgain) {
    auto& panel = Open<DebugQuestsPanelController>("quests");
    // No city has been chosen yet, so finishing all must not depend on what the list shows.
    panel.FinishAllHandler();
    for (const char* uid : {"paris_first_steps", "paris_better_stars", "paris_notredame_restore"})
        EXPECT_TRUE(QuestOf(uid).IsFinished(true)) << uid;
    MapPlaceableManager& wonders = Resolve<MapPlaceableManager>();
    EXPECT_TRUE(wonders.GetPlaceable("paris_notredame")->IsInaugurated());
    EXPECT_GE(Resolve<LocationManager>().GetLevelStage("paris10"), 1);

    const auto& options = panel._locationDropList->Options();
    panel._locationDropList->SetValue(static_cast<int>(std::ranges::find(options, "paris") - options.begin()));
    Frames(1);
    const auto rows = Rows<DebugQuestsItem>(panel._container);
    // The row is looked up by uid, which keeps the test free of the place the quest has in the
    // list.
    const auto notreDame = std::ranges::find_if(
        rows, [](DebugQuestsItem* row) { return TextOf(row->_questUid) == "paris_notredame_restore"; });
    ASSERT_NE(notreDame, rows.end());
    (*notreDame)->UnFinishQuest();
    // An ended quest reads every objective as claimed, so resetting them completes it again at once; the wonder goes
    // back all the same.
    EXPECT_TRUE(QuestOf("paris_notredame_restore").IsFinished(true));
    EXPECT_FALSE(wonders.GetPlaceable("paris_notredame")->IsInaugurated());
    EXPECT_NE(wonders.GetPlaceable("paris_notredame")->State, MapPlaceableState::Inaugurated);
    // A new player has not been dealt the trading cards beside the levels that the quests win.
    EXPECT_THAT(TakeErrors(),
                testing::Each(testing::MatchesRegex("Couldn't find vip state with uid: [a-z]+_tc[0-9]+")));
}

TEST_F(DebugQuestPanels, TheEvaluationPanelsListAQuestsObjectivesAndAnObjectivesActions) {
    // The panel is opened by name alone, so the quest to show is left on the screen's controller
    // beforehand. Setting it after Open would be too late for the rows read below.
    DebugScreen().LastQuestConfig = Resolve<IConfig>().Get<FBConfig::QuestConfig>().Find("paris_first_steps");
    auto& objectives = Open<DebugQuestObjectivesPanelController>("quest objectives");
    const auto rows = Rows<DebugQuestEvaluationObject>(objectives._container);
    // An ASSERT, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(rows[0]->_uidText), "Objective Uid: paris_win_3");
    EXPECT_EQ(TextOf(rows[1]->_conditionText), "Complete Condition: locs:GetTotalLevelsAtMinStage('paris', 1) >= 8");
    EXPECT_FALSE(rows[0]->_showMoreButton->GetNode().IsActive()) << "it has no actions";

    // No objective's actions were picked before this panel opens, so it has to come up with no
    // categories, no rows and no tabs.
    auto& evaluation = Open<DebugQuestsEvaluationPanelController>("quest evaluation");
    EXPECT_THAT(evaluation.Categories(), IsEmpty());
    EXPECT_EQ(evaluation._container->ChildCount(), 0);
    EXPECT_EQ(evaluation._categoryTabsContainer->ChildCount(), 0);
}

}  // namespace
}  // namespace QFN
