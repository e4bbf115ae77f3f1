/*
 * Turns the quest configs and the quest manager's live states into the lists of objectives that
 * views show. `Cache` groups the configs by city and by category, at `Init` and again whenever the
 * quest table changes. A query starts from one of these groups, filters it by live quest state,
 * sorts it and, for some categories, cuts it. A query also resets `_wlRelatedQuest`, so a caller
 * that wants the chosen WL quest must read it before asking for another category.
 */
#include "liveops/quests/QuestsSorter.h"

#include "account/player/IPlayerManager.h"
#include "liveops/quests/QuestManager.h"

namespace QFN {
namespace {

constexpr size_t CaptainsQuests = 3;
constexpr size_t OtherObjectives = 5;
constexpr auto EldersAchievement = "elder_achievement";

using Objectives = std::vector<FBConfig::QuestObjectiveConfig>;

void AppendObjectives(Objectives& list, const FBConfig::QuestConfig& quest) {
    list.insert(list.end(), quest.ObjectivesFb().begin(), quest.ObjectivesFb().end());
}

}  // namespace

void QuestsSorter::Init(QuestManager& questManager, IPlayerManager& playerManager, IConfig& config) {
    _questManager = &questManager;
    _playerManager = &playerManager;
    // The cache is filled by hand here, because the signal below only tells of later updates.
    // Removing the handler before adding it keeps a repeated `Init` from subscribing twice.
    Cache(config, UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Remove(this, &QuestsSorter::Cache);
    IConfig::OnConfigUpdated.Add(this, &QuestsSorter::Cache);
}

void QuestsSorter::Cache(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::QuestConfig>()) return;
    _questConfigs = config.Get<FBConfig::QuestConfig>();
    // The groups hold copies of the configs, so they are rebuilt from nothing; otherwise each
    // update would append the same quests again.
    _questsByLocation.clear();
    _questsByCategory.clear();
    for (const auto& [uid, quest] : _questConfigs) {
        const std::string location = quest.Location();
        const std::string category = quest.Category();
        // A quest without a city is filed under a stand-alone key instead of an empty one, and
        // `GetOtherObjectives` looks it up by that same key.
        _questsByLocation[location.empty() ? EMPTY_LOCATION : location].push_back(quest);
        _questsByCategory[category.empty() ? EMPTY_CATEGORY : category].push_back(quest);
    }
    // Whatever the config holds for LP is replaced by an empty list, so `GetCaptainsObjectives`
    // finds nothing to show.
    _questsByCategory.insert_or_assign("LP", {});
}

// An unknown city gives a reference to a shared empty list, so callers need no null check. A
// reference to a real list must not be kept across `Cache`, which clears the map.
const std::vector<FBConfig::QuestConfig>& QuestsSorter::ByLocation(std::string_view location) const {
    static const std::vector<FBConfig::QuestConfig> none;
    const auto* quests = _questsByLocation.Find(location);
    return quests ? *quests : none;
}

std::vector<FBConfig::QuestObjectiveConfig> QuestsSorter::GetListOfObjectivesByCategory(QuestCategory questCategory) {
    _wlRelatedQuest = {};
    switch (questCategory) {
        case QuestCategory::WL: return GetSpecialObjectives();
        case QuestCategory::LP: return GetCaptainsObjectives();
        case QuestCategory::WC: return GetOtherObjectives();
    }
    return {};
}

Objectives QuestsSorter::GetSpecialObjectives() {
    // A config that the quest manager has no quest for is left out.
    std::vector<FBConfig::QuestConfig> quests;
    for (const auto& quest : ByLocation(_playerManager->CurrentLocationUid())) {
        if (quest.Category() != "WL" || !_questManager->HasQuest(quest.Uid())) continue;
        if (!_questManager->GetQuest(quest.Uid())->IsFinished(true)) quests.push_back(quest);
    }
    // The lowest priority number wins, and between equal numbers the quest that comes first in the
    // config order.
    std::ranges::stable_sort(quests, {}, &FBConfig::QuestConfig::Priority);
    if (quests.empty()) return {};
    _wlRelatedQuest = quests.front();
    Objectives objectives;
    // The quest stays chosen even if none of its objectives is in progress or done, so the list
    // can be empty while `WlRelatedQuest` names a quest.
    for (const auto& objective : _wlRelatedQuest.ObjectivesFb()) {
        if (ShouldWeShowOtherObjective(objective)) objectives.push_back(objective);
    }
    return objectives;
}

Objectives QuestsSorter::GetCaptainsObjectives() {
    std::vector<FBConfig::QuestConfig> quests;
    if (const auto* captains = _questsByCategory.Find("LP")) {
        for (const auto& quest : *captains) {
            if (_questManager->HasQuest(quest.Uid()) && !_questManager->GetQuest(quest.Uid())->IsFinished(false))
                quests.push_back(quest);
        }
    }
    std::ranges::stable_sort(quests, {}, &FBConfig::QuestConfig::Priority);
    // The cut counts quests, not objectives: three quests with two objectives each give six
    // entries, which are then sorted together by state.
    quests.resize(std::min(quests.size(), CaptainsQuests));
    Objectives objectives;
    for (const auto& quest : quests) AppendObjectives(objectives, quest);
    std::ranges::stable_sort(objectives, {},
                             [this](const auto& each) { return GetProgressPriorityForObjective(each); });
    return objectives;
}

Objectives QuestsSorter::GetOtherObjectives() {
    std::vector<FBConfig::QuestConfig> quests;
    for (const auto& quest : ByLocation(_playerManager->CurrentLocationUid())) {
        if (quest.Category() == "WC") quests.push_back(quest);
    }
    const auto& cityless = ByLocation(EMPTY_LOCATION);
    // Of the quests without a city, only this one joins the city's own WC quests.
    const auto elder = std::ranges::find_if(cityless, [](const FBConfig::QuestConfig& quest) {
        return quest.Category() == "WC" && quest.Uid() == EldersAchievement;
    });
    if (elder != cityless.end()) quests.push_back(*elder);

    Objectives objectives;
    for (const auto& quest : quests) AppendObjectives(objectives, quest);
    // Hidden objectives go before the cut to five, so that they take no places from those that can
    // be shown.
    std::erase_if(objectives, [this](const auto& each) { return !ShouldWeShowOtherObjective(each); });
    // The higher objective state comes first. Within one state the lower quest priority number
    // does, and a full tie keeps the order in which the quests were gathered.
    std::ranges::stable_sort(objectives, [this](const auto& a, const auto& b) {
        const int progressA = GetProgressPriorityForObjective(a), progressB = GetProgressPriorityForObjective(b);
        if (progressA != progressB) return progressA < progressB;
        return GetQuestPriorityForObjective(a) < GetQuestPriorityForObjective(b);
    });
    objectives.resize(std::min(objectives.size(), OtherObjectives));
    return objectives;
}

// The category's list is built anew for this, with the same effect on `_wlRelatedQuest` as a
// direct query. The times follow the order of that list but skip entries, so their positions do
// not match the objectives' positions.
std::vector<int> QuestsSorter::GetExpirationTimingsOfActualQuestsByCategory(QuestCategory questCategory) {
    std::vector<int> timings;
    for (const auto& objective : GetListOfObjectivesByCategory(questCategory)) {
        Quest* quest = _questManager->GetQuest(objective.QuestId());
        if (!quest || quest->GetObjectiveState(objective.Uid()) != ObjectiveState::InProgress ||
            !quest->IsObjectiveExpirable(objective.Uid()))
            continue;
        timings.push_back(quest->GetObjectiveRemainingTime(objective.Uid()));
    }
    return timings;
}

// Reads the city's quests directly instead of running a query, so the WL quest chosen last stays
// as it is.
bool QuestsSorter::IsThereAnyWaitingForClaimSpecialQuests() {
    for (const auto& quest : ByLocation(_playerManager->CurrentLocationUid())) {
        if (quest.Category() != "WL" || !_questManager->HasQuest(quest.Uid())) continue;
        if (_questManager->GetQuest(quest.Uid())->IsAnyObjectiveInState(ObjectiveState::Done)) return true;
    }
    return false;
}

bool QuestsSorter::ShouldWeShowOtherObjective(const FBConfig::QuestObjectiveConfig& objective) const {
    // As for the city's main quest, a config that the quest manager has no quest for is left out.
    if (!_questManager->HasQuest(objective.QuestId())) return false;
    Quest* quest = _questManager->GetQuest(objective.QuestId());
    const ObjectiveState state = quest->GetObjectiveState(objective.Uid());
    return state == ObjectiveState::InProgress || state == ObjectiveState::Done;
}

// Differs from `ShouldWeShowOtherObjective` in that an inactive objective is shown too.
bool QuestsSorter::ShouldWeShowSpecialObjective(const FBConfig::QuestObjectiveConfig& objective) const {
    Quest* quest = _questManager->GetQuest(objective.QuestId());
    if (!quest) return false;
    const ObjectiveState state = quest->GetObjectiveState(objective.Uid());
    return state == ObjectiveState::Inactive || state == ObjectiveState::InProgress || state == ObjectiveState::Done;
}

int QuestsSorter::GetProgressPriorityForObjective(const FBConfig::QuestObjectiveConfig& objective) const {
    Quest* quest = _questManager->GetQuest(objective.QuestId());
    // Sorting is ascending, so the state's number is negated to bring higher states to the front:
    // states 1 and 2 become -1 and -2, and -2 sorts first.
    return quest ? -static_cast<int>(quest->GetObjectiveState(objective.Uid())) : 0;
}

int QuestsSorter::GetQuestPriorityForObjective(const FBConfig::QuestObjectiveConfig& objective) const {
    return _questConfigs.Find(objective.QuestId()).Priority();
}

// An empty uid, an unknown quest and a category that does not parse all fall back to WL, so the
// caller always gets a usable category.
QuestCategory QuestsSorter::GetCategoryByQuestUid(std::string_view questUid) const {
    const auto quest = questUid.empty() ? FBConfig::QuestConfig{} : _questConfigs.Find(questUid);
    if (!quest) return QuestCategory::WL;
    return ParseEnum<QuestCategory>(quest.Category(), true).value_or(QuestCategory::WL);
}

void QuestsSorter::Refresh() { _questManager->QuestsConditionsRefresh(); }

}  // namespace QFN
