#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/debug/DebugPanelController.h"
#include "config_tables/CityTables.h"
#include "config_tables/QuestTables.h"
#include "engine/scene/Template.h"

// The debug screen's quest tools: every quest of a city as a row to finish, unfinish or bring close to expiry, and
// the panels that list a quest's conditions, its objectives and an objective's actions.
namespace QFN {

class Button;
class DebugScreenController;
class Dropdown;
class MapPlaceableManager;
class Quest;
class QuestManager;
class ScrollView;
class Text;

/// One quest in the quests panel, with what can be forced on it. Changes the saved game's quest progress directly.
class DebugQuestsItem : public Component {
public:
    static void Describe(TypeBuilder<DebugQuestsItem>& type);

    void SetupItem(Quest* quest, MapPlaceableManager* mapPlaceableManager, DebugScreenController& debugScreenController,
                   std::function<void()> refresh);
    /// Finishes the quests that this one waits for, nearest first, then this one.
    void FinishThisQuest();
    /// Finishes the quest without reward, inaugurates the wonder that it builds and wins its city's levels at stage 1
    /// up to its related level.
    static void FinishQuestByRef(Quest& quest, MapPlaceableManager* mapPlaceableManager,
                                 DebugScreenController& debugScreenController);
    void UnFinishQuest();
    /// Leaves the running objective a minute to go.
    void Set1MinuteExpiration();

    Ref<Text> _questUid, _questLocation, _questState, _relatedLevelText;
    Ref<Button> _finishButton, _unfinishButton, _1minuteToExpireButton;

private:
    void OnStart() override;
    void Refresh() const;

    MapPlaceableManager* _mapPlaceableManager = nullptr;
    std::function<void()> _refresh;
    Quest* _quest = nullptr;
    Ref<DebugScreenController> _debugScreenController;
};

/// One objective with a button that, for now, only redraws the list.
class DebugQuestsObjectiveItem : public Component {
public:
    static void Describe(TypeBuilder<DebugQuestsObjectiveItem>& type);

    void SetupItem(QuestManager* questManager, FBConfig::QuestObjectiveConfig config, std::function<void()> refresh);
    void SetStateToClaim();

    Ref<Text> _objectiveName;
    Ref<Button> _doneAndClaimButton;

private:
    QuestManager* _questManager = nullptr;
    FBConfig::QuestObjectiveConfig _questObjectiveConfig;
    std::function<void()> _refresh;
};

/// A row of the evaluation panels: a quest with its enable condition, an objective with its complete condition, or an
/// action with its condition; a button leads on to the objectives or the actions.
class DebugQuestEvaluationObject : public Component {
public:
    static void Describe(TypeBuilder<DebugQuestEvaluationObject>& type);

    void Setup(QuestManager* questManager, FBConfig::QuestConfig questConfig);
    void Setup(QuestManager* questManager, FBConfig::QuestObjectiveConfig objectiveConfig);
    void Setup(QuestManager* questManager, FBConfig::ObjectiveAction objectiveAction);
    void ShowObjectivesPanel();
    void ShowActionsPanel();

    Ref<Text> _uidText, _conditionText, _conditionMetText;
    Ref<Button> _showMoreButton;
    /// The screen that the button's panels open on; the panel that makes the row sets it.
    Ref<DebugScreenController> debugScreenController;

private:
    QuestManager* _questManager = nullptr;
    FBConfig::QuestConfig _questConfig;
    FBConfig::QuestObjectiveConfig _questObjectiveConfig;
    FBConfig::ObjectiveAction _objectiveAction;
};

/// An objective and its complete condition.
class DebugQuestObjectiveObject : public Component {
public:
    static void Describe(TypeBuilder<DebugQuestObjectiveObject>& type);

    void Setup(QuestManager* questManager, FBConfig::QuestObjectiveConfig objectiveConfig);

    Ref<Text> _uidText, _completeConditionText, _completeConditionResult;

private:
    QuestManager* _questManager = nullptr;
    FBConfig::QuestObjectiveConfig _questConfig;
};

/// The objectives of the quest that the screen was last handed, one evaluation row each.
class DebugQuestObjectivesPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugQuestObjectivesPanelController>& type);

    void OnInit() override { SetupScrollview(); }
    void SetupScrollview();

    Asset<Template> _rowTemplate;
    Ref<Node> _container;

private:
    FBConfig::QuestConfig _questConfigFetch;
};

/// The actions of the objective that the screen was last handed, one evaluation row each.
class DebugQuestActionPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugQuestActionPanelController>& type);

    void OnInit() override { SetupScrollView(); }
    void SetupScrollView();

    Asset<Template> _rowTemplate;
    Ref<Node> _container;

private:
    FBConfig::QuestObjectiveConfig _questObjectiveFetch;
};

/// Quests by category with their enable conditions. No category is offered yet, so it shows no tab and no row.
class DebugQuestsEvaluationPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugQuestsEvaluationPanelController>& type);

    void OnInit() override;
    void CategoryClicked(const std::string& category);
    void SetupScrollview();
    [[nodiscard]] const std::vector<std::string>& Categories() const { return _categories; }

    Asset<Template> _rowTemplate, _tabTemplate;
    Ref<Node> _container, _categoryTabsContainer;

private:
    void GetAvailableCategories();
    void SetupTabs();

    std::string _activeCategory;
    std::vector<std::string> _categories;
};

/// The quests of one city, or the special ones, as rows to force; and every quest of the game finished at once.
class DebugQuestsPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugQuestsPanelController>& type);

    void OnInit() override;
    void LocationOptionChangingHandler(int value);
    void Refresh();
    /// The city at that place of the selector, whose option 0 is "Special".
    [[nodiscard]] std::string GetLocationUid(int index) const;
    void FinishAllHandler();

    Ref<Dropdown> _locationDropList;
    Asset<Template> _rowTemplate;
    Ref<Node> _container;
    Ref<ScrollView> _scrollRect;
    Ref<Button> _finishAll;

private:
    void OnStart() override;

    std::vector<FBConfig::LocationConfig> _locationConfig;
    int _selectedLocationIndex = 0;
    std::string _selectedLocation;
};

}  // namespace QFN
