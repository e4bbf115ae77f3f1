/*
 * Draws the debug screen's quest rows and forces quest progress through them. The quests panel
 * picks configs by city, looks up the live quest for each and gives every row a callback that
 * redraws the whole list. Finishing goes through one static routine that changes the quest, then
 * its wonder, then the levels of its city. The evaluation panels pass their subject through the
 * debug screen: a row stores its config there and opens the next panel, which reads it back to
 * fill its own rows.
 */
#include "app/debug/DebugQuestPanels.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "app/debug/DebugMatch3PanelController.h"
#include "app/debug/DebugScreenController.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

// A row may leave a text unassigned; the value is then dropped, so callers need no check of their
// own.
void SetText(const Ref<Text>& text, std::string_view value) {
    if (text) text->SetText(value);
}

// Switches the button's whole node, so the label and image on it come and go with the button. An
// unassigned button is skipped.
void Show(const Ref<Button>& button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

/// The number in a level's uid: 12 for "paris12".
std::optional<int> LevelNumber(std::string_view levelUid) {
    // All digits are joined, wherever they stand: "paris12" gives 12, but "zone2level5" gives 25.
    // The result is the level's number only while the rest of the uid holds no digit.
    std::string digits;
    for (const char c : levelUid)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A uid without digits and a number too large for an int both give nothing, which lets the
    // caller skip the levels instead of winning them up to 0.
    if (digits.empty() || error != std::errc{}) return std::nullopt;
    return number;
}

/// The related level of the quest's last objective that names one.
std::string RelatedLevelOf(Quest& quest) {
    std::string level;
    // The order of the objectives decides, not the larger number: "paris7" followed by "paris3"
    // gives "paris3", and a finish then wins levels only up to 3. The result is empty when no
    // objective names a level.
    for (const auto& objective : quest.GetObjectives())
        if (!objective.RelatedLevel().empty()) level = objective.RelatedLevel();
    return level;
}

/// Makes one row under the container for each item.
template <class Row, class Items, class SetupRow>
void FillRows(const Asset<Template>& rowTemplate, const Ref<Node>& container, const Items& items, SetupRow setup) {
    if (!container) return;
    // The old rows go before the template is checked, so a panel without a template ends up empty
    // rather than showing stale rows.
    container->DestroyChildren();
    if (!rowTemplate) return;
    // The row already stands under the container when setup gets it, so setup can write to its
    // texts and bind its buttons.
    for (const auto& item : items) setup(rowTemplate->template Instantiate<Row>(container.Get()), item);
}

}  // namespace

// --- DebugQuestsItem -----------------------------------------------------------------------------------------------

void DebugQuestsItem::Describe(TypeBuilder<DebugQuestsItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_questUid, _questLocation, _questState, _relatedLevelText, _finishButton, _unfinishButton,
                _1minuteToExpireButton, FinishThisQuest, UnFinishQuest, Set1MinuteExpiration);
}

void DebugQuestsItem::OnStart() {
    // Each handler is bound only where the row has that button, so a row laid out without one
    // still starts.
    if (_finishButton) ReplaceOnClick(_finishButton.Get(), this, &DebugQuestsItem::FinishThisQuest);
    if (_unfinishButton) ReplaceOnClick(_unfinishButton.Get(), this, &DebugQuestsItem::UnFinishQuest);
    if (_1minuteToExpireButton)
        ReplaceOnClick(_1minuteToExpireButton.Get(), this, &DebugQuestsItem::Set1MinuteExpiration);
}

// The quest and the placeable manager are kept as bare pointers and not owned, so both must
// outlive the row. The row draws itself once here; after a forced change it calls the callback
// instead, and the panel makes new rows.
void DebugQuestsItem::SetupItem(Quest* quest, MapPlaceableManager* mapPlaceableManager,
                                DebugScreenController& debugScreenController, std::function<void()> refresh) {
    _quest = quest;
    _mapPlaceableManager = mapPlaceableManager;
    _debugScreenController = &debugScreenController;
    _refresh = std::move(refresh);
    Refresh();
}

void DebugQuestsItem::Refresh() const {
    if (!_quest) return;
    SetText(_questUid, _quest->QuestUid());
    SetText(_questState, ToString(_quest->GetState()));
    SetText(_questLocation, _quest->GetLocation());
    const bool finished = _quest->IsFinished(true);
    // One flag decides both buttons, so a row offers either finish or unfinish and not both at
    // once.
    Show(_finishButton, !finished);
    Show(_unfinishButton, finished);
    const auto running = _quest->GetObjectiveInProgress();
    // Needs an objective in progress with a duration above 0, as otherwise there is no expiry to
    // bring closer.
    Show(_1minuteToExpireButton, running && running.Duration() > 0);
    // Shows the same level that a finish would take its number from, so the row tells in advance
    // how far the levels will be won.
    SetText(_relatedLevelText, RelatedLevelOf(*_quest));
}

void DebugQuestsItem::FinishThisQuest() {
    if (!_quest || !_debugScreenController) return;
    // Walks back along the required quests and stops at the first one already finished, without
    // looking behind it. With a chain of three where only the oldest is finished, forcing the
    // newest finishes the middle one and then the newest.
    for (Quest* required = _quest->GetRequiredQuest(); required && !required->IsFinished(true);
         required = required->GetRequiredQuest())
        FinishQuestByRef(*required, _mapPlaceableManager, *_debugScreenController);
    FinishQuestByRef(*_quest, _mapPlaceableManager, *_debugScreenController);
    // The panel's redraw destroys the rows in the container, this one among them, so the call has
    // to stay the last step.
    if (_refresh) _refresh();
}

// The wonder and the levels are handled apart: a quest without a placeable can still win levels,
// and one without a location or a level number can still inaugurate its wonder. Required quests
// are left to the caller.
void DebugQuestsItem::FinishQuestByRef(Quest& quest, MapPlaceableManager* mapPlaceableManager,
                                       DebugScreenController& debugScreenController) {
    quest.ForceFinish();
    const std::string placeable = quest.GetPlaceable();
    if (mapPlaceableManager && !placeable.empty()) {
        if (const auto wonder = mapPlaceableManager->GetPlaceable(placeable)) {
            mapPlaceableManager->GenerateInstantFinishedPlaceablePB(placeable);
            // The saved record must say so too, or the next update takes the state back to waiting.
            wonder->State = MapPlaceableState::Inaugurated;
            wonder->Inaugurate();
            mapPlaceableManager->UpdateAllPlaceables();
        }
    }
    const std::string location = quest.GetLocation();
    // A quest in "paris" whose related level is "paris12" passes "paris", 1 and 12. The number
    // comes from the level's uid but is applied to the quest's location, so the two must belong to
    // the same city.
    if (const auto number = LevelNumber(RelatedLevelOf(quest)); !location.empty() && number)
        DebugMatch3PanelController::ChangeStageOnLocationUpTo(location, 1, *number, debugScreenController);
}

// Takes back this quest and its wonder only. Levels won and required quests finished by
// FinishThisQuest are not touched here.
void DebugQuestsItem::UnFinishQuest() {
    if (!_quest) return;
    _quest->ForceReset();
    const std::string placeable = _quest->GetPlaceable();
    if (_mapPlaceableManager && !placeable.empty()) {
        if (const auto wonder = _mapPlaceableManager->GetPlaceable(placeable)) {
            // Undoes the inauguration of a finish; the update then moves the wonder on as far as the levels allow.
            if (_debugScreenController && _debugScreenController->playerManager) {
                const auto& placeables = _debugScreenController->playerManager->Player().Placeables();
                // Cleared before the update below, which goes by the saved record as well as by
                // the wonder's state.
                if (const auto record = placeables.GetOr(placeable)) record->Inaugurated = false;
            }
            wonder->State = MapPlaceableState::LockedByLevel;
            _mapPlaceableManager->UpdateAllPlaceables();
        }
    }
    if (_refresh) _refresh();
}

void DebugQuestsItem::Set1MinuteExpiration() {
    if (!_quest) return;
    const auto running = _quest->GetObjectiveInProgress();
    if (!running) return;
    const std::string uid = running.Uid();
    const double createdAt = _quest->GetObjectiveCreationTime(uid);
    // Moving the start back shortens the remaining time by the same amount. Created at 1000 with
    // 600 seconds left, the objective gets the start 1000 - 600 + 60 = 460, which is 540 earlier
    // and leaves 60. With less than a minute left the start moves forward instead: 20 left puts it
    // 40 later, so the objective gains time.
    _quest->ForceSetObjectiveCreationTime(uid, createdAt - _quest->GetObjectiveRemainingTime(uid) + 60);
    if (_refresh) _refresh();
}

// --- DebugQuestsObjectiveItem --------------------------------------------------------------------------------------

void DebugQuestsObjectiveItem::Describe(TypeBuilder<DebugQuestsObjectiveItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_objectiveName, _doneAndClaimButton, SetStateToClaim);
}

// The config comes by value and is moved in, so the row keeps its own copy and does not depend on
// the caller's list. The manager is only pointed to and must outlive the row.
void DebugQuestsObjectiveItem::SetupItem(QuestManager* questManager, FBConfig::QuestObjectiveConfig config,
                                         std::function<void()> refresh) {
    _questManager = questManager;
    _questObjectiveConfig = std::move(config);
    _refresh = std::move(refresh);
    SetText(_objectiveName, _questObjectiveConfig.Uid());
    if (_doneAndClaimButton)
        ReplaceOnClick(_doneAndClaimButton.Get(), this, &DebugQuestsObjectiveItem::SetStateToClaim);
}

void DebugQuestsObjectiveItem::SetStateToClaim() {
    if (_refresh) _refresh();
}

// --- DebugQuestEvaluationObject ------------------------------------------------------------------------------------

void DebugQuestEvaluationObject::Describe(TypeBuilder<DebugQuestEvaluationObject>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_uidText, _conditionText, _conditionMetText, _showMoreButton, ShowObjectivesPanel, ShowActionsPanel);
}

// One row class serves three kinds of subject, and the type of the config picks the overload. Each
// overload stores only its own config, which is the one that its button later hands to the screen.
void DebugQuestEvaluationObject::Setup(QuestManager* questManager, FBConfig::QuestConfig questConfig) {
    _questManager = questManager;
    _questConfig = std::move(questConfig);
    SetText(_uidText, "Quest Uid: " + _questConfig.Uid());
    SetText(_conditionText, "Enable Condition: " + _questConfig.EnableCondition());
    // Without a manager the condition counts as not met, so the row also reads False when nothing
    // could be evaluated.
    const bool met = _questManager && _questManager->IsQuestEnableConditionSatisfied(_questConfig);
    SetText(_conditionMetText, met ? "Enable Condition Result: True" : "Enable Condition Result: False");
    if (!_showMoreButton) return;
    Show(_showMoreButton, true);
    if (auto* label = _showMoreButton->GetNode().GetInChildren<Text>()) label->SetText("Objectives");
    // A quest in progress turns the button's image green; any other keeps the colour that the
    // template gave it.
    if (_questManager && _questManager->IsQuestInProgress(_questConfig.Uid()))
        if (auto* face = _showMoreButton->GetNode().Get<Image>()) face->color = Color{0, 1, 0, 1};
    ReplaceOnClick(_showMoreButton.Get(), this, &DebugQuestEvaluationObject::ShowObjectivesPanel);
}

void DebugQuestEvaluationObject::Setup(QuestManager* questManager, FBConfig::QuestObjectiveConfig objectiveConfig) {
    _questManager = questManager;
    _questObjectiveConfig = std::move(objectiveConfig);
    SetText(_uidText, "Objective Uid: " + _questObjectiveConfig.Uid());
    SetText(_conditionText, "Complete Condition: " + _questObjectiveConfig.CompleteCondition());
    // The complete condition is shown as text but not evaluated here, so the result line is
    // emptied instead of keeping what the template says.
    SetText(_conditionMetText, "");
    // Without actions the next panel would have no rows, so the button is hidden and gets neither
    // label nor handler.
    const bool hasActions = _questObjectiveConfig.ActionsLength() > 0;
    Show(_showMoreButton, hasActions);
    if (!hasActions) return;
    if (auto* label = _showMoreButton->GetNode().GetInChildren<Text>()) label->SetText("Actions");
    ReplaceOnClick(_showMoreButton.Get(), this, &DebugQuestEvaluationObject::ShowActionsPanel);
}

void DebugQuestEvaluationObject::Setup(QuestManager* questManager, FBConfig::ObjectiveAction objectiveAction) {
    _questManager = questManager;
    _objectiveAction = std::move(objectiveAction);
    SetText(_uidText, "Action Uid: " + _objectiveAction.Uid());
    SetText(_conditionText, "Condition: " + _objectiveAction.Condition());
    SetText(_conditionMetText, "");
    // An action is the last step of the chain from quest to objective to action, so there is
    // nothing further to open.
    Show(_showMoreButton, false);
}

void DebugQuestEvaluationObject::ShowObjectivesPanel() {
    if (!debugScreenController) return;
    // Must be stored before ShowPanel, because the objectives panel fills its rows from
    // LastQuestConfig when it is initialised.
    debugScreenController->LastQuestConfig = _questConfig;
    debugScreenController->ShowPanel("quest objectives");
}

void DebugQuestEvaluationObject::ShowActionsPanel() {
    if (!debugScreenController) return;
    // The same hand-over one step further: set after ShowPanel, it could leave the actions panel
    // listing the objective chosen before.
    debugScreenController->LastQuestObjective = _questObjectiveConfig;
    debugScreenController->ShowPanel("quest actions");
}

// --- DebugQuestObjectiveObject -------------------------------------------------------------------------------------

void DebugQuestObjectiveObject::Describe(TypeBuilder<DebugQuestObjectiveObject>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_uidText, _completeConditionText, _completeConditionResult);
    type.Optional({"_completeConditionResult"});
}

void DebugQuestObjectiveObject::Setup(QuestManager* questManager, FBConfig::QuestObjectiveConfig objectiveConfig) {
    _questManager = questManager;
    // Despite its name, _questConfig holds an objective's config here.
    _questConfig = std::move(objectiveConfig);
    SetText(_uidText, _questConfig.Uid());
    SetText(_completeConditionText, _questConfig.CompleteCondition());
}

// --- The evaluation panels -----------------------------------------------------------------------------------------

void DebugQuestObjectivesPanelController::Describe(TypeBuilder<DebugQuestObjectivesPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_rowTemplate, _container);
}

void DebugQuestObjectivesPanelController::SetupScrollview() {
    // Takes a copy, so this panel keeps its quest even when the screen is later handed another
    // one.
    _questConfigFetch = Screen().LastQuestConfig;
    FillRows<DebugQuestEvaluationObject>(_rowTemplate, _container, _questConfigFetch.ObjectivesFb(),
                                         [this](DebugQuestEvaluationObject& row, const auto& objective) {
                                             // The row needs the screen for its button: without it
                                             // ShowActionsPanel returns without opening anything.
                                             row.debugScreenController = &Screen();
                                             row.Setup(Screen().questManager.Get(), objective);
                                         });
}

void DebugQuestActionPanelController::Describe(TypeBuilder<DebugQuestActionPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_rowTemplate, _container);
}

void DebugQuestActionPanelController::SetupScrollView() {
    _questObjectiveFetch = Screen().LastQuestObjective;
    FillRows<DebugQuestEvaluationObject>(_rowTemplate, _container, _questObjectiveFetch.Actions(),
                                         [this](DebugQuestEvaluationObject& row, const auto& action) {
                                             row.debugScreenController = &Screen();
                                             // The action type picks the overload that hides the
                                             // button, so these rows lead nowhere further.
                                             row.Setup(Screen().questManager.Get(), action);
                                         });
}

void DebugQuestsEvaluationPanelController::Describe(TypeBuilder<DebugQuestsEvaluationPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_rowTemplate, _tabTemplate, _container, _categoryTabsContainer);
}

void DebugQuestsEvaluationPanelController::OnInit() {
    // The categories have to be gathered first, because SetupTabs makes one tab for each of them.
    GetAvailableCategories();
    SetupTabs();
    SetupScrollview();
}

void DebugQuestsEvaluationPanelController::GetAvailableCategories() {
    _categories.clear();
    if (!_categories.empty()) _activeCategory = _categories.front();
}

void DebugQuestsEvaluationPanelController::SetupTabs() {
    if (!_categoryTabsContainer) return;
    _categoryTabsContainer->DestroyChildren();
    if (!_tabTemplate) return;
    for (const std::string& category : _categories) {
        Node& tab = _tabTemplate->Instantiate(_categoryTabsContainer.Get());
        tab.name = category;
        if (auto* label = tab.GetInChildren<Text>()) label->SetText(category);
        // The handler holds its own copy of the category, since the loop's reference is long gone
        // when the click comes.
        if (auto* button = tab.Get<Button>())
            ReplaceOnClick(button, this, [this, category] { CategoryClicked(category); });
    }
}

void DebugQuestsEvaluationPanelController::CategoryClicked(const std::string& category) {
    // A click on the tab that is already open changes nothing and spares a rebuild of the rows.
    if (category == _activeCategory) return;
    _activeCategory = category;
    SetupScrollview();
}

void DebugQuestsEvaluationPanelController::SetupScrollview() {
    if (_container) _container->DestroyChildren();
}

// --- DebugQuestsPanelController ------------------------------------------------------------------------------------

void DebugQuestsPanelController::Describe(TypeBuilder<DebugQuestsPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_locationDropList, _rowTemplate, _container, _scrollRect, _finishAll, FinishAllHandler);
    // The scroll view may be left unassigned, as OnStart then looks for one among the panel's
    // children.
    type.Optional({"_scrollRect"});
}

void DebugQuestsPanelController::OnStart() {
    if (!_scrollRect) _scrollRect = GetNode().GetInChildren<ScrollView>(true);
    if (_finishAll) ReplaceOnClick(_finishAll.Get(), this, &DebugQuestsPanelController::FinishAllHandler);
}

void DebugQuestsPanelController::OnInit() {
    _locationConfig = Screen().config->Get<FBConfig::LocationConfig>().Values();
    // The selector's options and GetLocationUid both go by positions in this list, so its order
    // must not change once the options are set. The sort is stable, which keeps cities of equal
    // order in the config's sequence.
    std::ranges::stable_sort(_locationConfig, std::less{}, &FBConfig::LocationConfig::CityOrder);
    if (_locationDropList) {
        std::vector<std::string> options = _locationDropList->Options();
        // Takes the first place and shifts each city by one: the city at index 2 of the sorted
        // list becomes option 3. This relies on the selector bringing no options of its own.
        options.emplace_back("Special");
        for (const auto& city : _locationConfig) options.push_back(city.Uid());
        _locationDropList->SetOptions(std::move(options));
        _locationDropList->onValueChanged.Add(this, &DebugQuestsPanelController::LocationOptionChangingHandler);
    }
    // Draws the list without waiting for a choice; the index starts at 0, so a new panel opens on
    // the special quests.
    Refresh();
}

void DebugQuestsPanelController::LocationOptionChangingHandler(int value) {
    _selectedLocationIndex = value;
    Refresh();
}

// Takes off the place of "Special": with three cities, 1 to 3 give the list's entries 0 to 2,
// while 0, 4 and negative indexes give an empty uid.
std::string DebugQuestsPanelController::GetLocationUid(int index) const {
    return index >= 1 && index <= std::ssize(_locationConfig) ? _locationConfig[index - 1].Uid() : "";
}

void DebugQuestsPanelController::Refresh() {
    std::vector<FBConfig::QuestConfig> quests;
    const auto all = Screen().config->Get<FBConfig::QuestConfig>();
    // The "Special" option goes by the quest's category alone and ignores its location, so such a
    // quest can also turn up in its city's list.
    if (_selectedLocationIndex < 1) {
        for (const auto& [uid, quest] : all)
            if (quest.Category() == "LP") quests.push_back(quest);
        std::ranges::stable_sort(quests, std::less{}, &FBConfig::QuestConfig::Priority);
    } else {
        _selectedLocation = GetLocationUid(_selectedLocationIndex);
        for (const auto& [uid, quest] : all)
            if (quest.Location() == _selectedLocation) quests.push_back(quest);
        // Category decides before priority: a quest of category "a" with priority 9 comes before
        // one of category "b" with priority 1.
        std::ranges::stable_sort(quests, [](const FBConfig::QuestConfig& a, const FBConfig::QuestConfig& b) {
            return std::pair(a.Category(), a.Priority()) < std::pair(b.Category(), b.Priority());
        });
    }
    QuestManager* manager = Screen().questManager.Get();
    std::vector<Quest*> rows;
    // Only quests that the manager knows get a row; a config without a live quest is left out, and
    // without a manager the list is empty.
    for (const auto& config : quests)
        if (Quest* quest = manager ? manager->GetQuest(config.Uid()) : nullptr) rows.push_back(quest);
    FillRows<DebugQuestsItem>(_rowTemplate, _container, rows, [this](DebugQuestsItem& row, Quest* quest) {
        // A row redraws the whole list and not just itself, because finishing one quest can also
        // finish the quests that it waits for, whose rows would then be out of date.
        row.SetupItem(quest, Screen().mapPlaceableManager.Get(), Screen(), Bind(this, [this] { Refresh(); }));
    });
}

void DebugQuestsPanelController::FinishAllHandler() {
    QuestManager* manager = Screen().questManager.Get();
    if (!manager) return;
    const auto cities = Screen().config->Get<FBConfig::LocationConfig>();
    // A quest whose location is not in the city table gets -1 and so sorts before the cities of
    // order 0 and up.
    const auto orderOf = [&cities](const std::string& city) {
        const auto found = cities.Find(city);
        return found ? found.CityOrder() : -1;
    };
    std::vector<FBConfig::QuestConfig> quests = Screen().config->Get<FBConfig::QuestConfig>().Values();
    // City order outweighs the rest: a quest in the city of order 1 comes before one in the city
    // of order 2, whatever their categories and priorities.
    std::ranges::stable_sort(quests, [&](const FBConfig::QuestConfig& a, const FBConfig::QuestConfig& b) {
        return std::tuple(orderOf(a.Location()), a.Category(), a.Priority()) <
               std::tuple(orderOf(b.Location()), b.Category(), b.Priority());
    });
    for (const auto& config : quests) {
        Quest* quest = manager->GetQuest(config.Uid());
        if (!quest) continue;
        // The sort knows nothing of requirements, so a quest may come up before one that it waits
        // for. The walk finishes those first, as the row's button does, and stops at one already
        // finished.
        for (Quest* required = quest->GetRequiredQuest(); required && !required->IsFinished(true);
             required = required->GetRequiredQuest())
            DebugQuestsItem::FinishQuestByRef(*required, Screen().mapPlaceableManager.Get(), Screen());
        // Runs for quests already finished too, so their wonders and levels are forced along with
        // the rest.
        DebugQuestsItem::FinishQuestByRef(*quest, Screen().mapPlaceableManager.Get(), Screen());
    }
}

}  // namespace QFN
