/*
 * Answers questions about one quest from its config and from the states that the two managers
 * keep, and passes claims on to the quest manager. The state questions go through GetObjectives,
 * which supplies the configured objectives, and GetObjectiveState, which asks the manager's
 * completed and expired lists before the progress record. The quest keeps no progress itself, so
 * two quests made from the same config read alike. Both managers must outlive it, as it holds
 * plain pointers to them.
 */
#include "liveops/quests/Quest.h"

#include "economy/wallet/TransactionTag.h"
#include "liveops/quests/QuestManager.h"
#include "log/BDebug.h"

namespace QFN {

Quest::Quest(FBConfig::QuestConfig questConfig, QuestManager& questManager,
             PlayerObjectivesManager& playerObjectivesManager)
    : _questManager(&questManager),
      _playerObjectivesManager(&playerObjectivesManager),
      _questConfig(std::move(questConfig)) {
    InternalDataValidation();
}

void Quest::InternalDataValidation() {
    if (!_questConfig) {
        BDebug::LogError(LogCat::Quest, "QuestConfig is missing");
    } else if (_questConfig.ObjectivesFbLength() == 0) {
        BDebug::LogError(LogCat::Quest, "Objectives are missing for {}", QuestUid());
    }
}

QuestType Quest::GetQuestType() const {
    return _questConfig.Category() == "WL" ? QuestType::Special : QuestType::Other;
}

const std::vector<FBConfig::QuestObjectiveConfig>& Quest::GetObjectives() {
    // Filled on first use and then kept, so the reference stays valid as long as the quest does. A
    // quest without objectives comes through here again on each call and still answers an empty
    // list.
    if (_questObjectiveConfigs.empty())
        _questObjectiveConfigs.assign(_questConfig.ObjectivesFb().begin(), _questConfig.ObjectivesFb().end());
    return _questObjectiveConfigs;
}

bool Quest::IsVipQuest() { return !GetObjectives().empty() && GetObjectives().front().ObjectiveCategory() == "Vip"; }

std::string Quest::GetRelatedLevel() { return GetObjectives().empty() ? "" : GetObjectives().front().RelatedLevel(); }

std::string Quest::GetContextParameter() {
    return GetObjectives().empty() ? "" : GetObjectives().front().ObjectiveCategoryParameter();
}

std::string Quest::GetObjectiveThumbnail(int index) {
    const auto& objectives = GetObjectives();
    // std::ssize is signed, so a negative index compares correctly: with three objectives 0 to 2
    // answer a thumbnail, and -1 or 3 an empty text.
    return index >= 0 && index < std::ssize(objectives) ? objectives[index].Thumbnail() : "";
}

bool Quest::ValidateObjectiveUid(std::string_view objectiveUid) {
    if (std::ranges::any_of(GetObjectives(), [objectiveUid](const auto& each) { return each.Uid() == objectiveUid; }))
        return true;
    BDebug::LogError(LogCat::Quest, "Couldn't find objective with uid: {}", objectiveUid);
    return false;
}

FBConfig::QuestObjectiveConfig Quest::GetObjectiveConfig(std::string_view objectiveUid) {
    if (!ValidateObjectiveUid(objectiveUid)) return {};
    return *std::ranges::find_if(GetObjectives(),
                                 [objectiveUid](const auto& each) { return each.Uid() == objectiveUid; });
}

QuestState Quest::GetState() const {
    if (_questManager->IsQuestInProgress(QuestUid())) return QuestState::InProgress;
    if (_questManager->IsQuestCompleted(QuestUid())) return QuestState::AllObjectivesClaimed;
    return QuestState::WaitingForCondition;
}

ObjectiveState Quest::GetObjectiveState(std::string_view objectiveUid) {
    if (!ValidateObjectiveUid(objectiveUid)) return ObjectiveState::Inactive;
    // The manager removes a quest's progress records as it files the quest, so from then on only
    // the lists can tell how it ended, and they must be asked before the record.
    if (_questManager->IsQuestCompleted(QuestUid()) || _questManager->IsQuestExpired(QuestUid()))
        return ObjectiveState::Claimed;
    return _playerObjectivesManager->GetObjectiveStatus(QuestUid(), objectiveUid);
}

bool Quest::IsFinished(bool countExpiredAsFinished) {
    if (_questManager->IsQuestCompleted(QuestUid())) return true;
    if (countExpiredAsFinished && _questManager->IsQuestExpired(QuestUid())) return true;
    // Decides for a quest that is not filed yet, such as just after a claim: with three
    // objectives, two Claimed and one Done count 2, and claiming the last gives 3 and a finished
    // quest. A quest without objectives compares 0 with 0 and is finished.
    return GetNumberOfPassedObjectives(countExpiredAsFinished) == std::ssize(GetObjectives());
}

// For objectives that read Claimed, Expired, Done and InProgress the answer is 1, or 2 when
// expired ones count. Done does not count, as its reward still has to be claimed.
int Quest::GetNumberOfPassedObjectives(bool countExpiredAsFinished) {
    return static_cast<int>(std::ranges::count_if(GetObjectives(), [&](const auto& objective) {
        const ObjectiveState state = GetObjectiveState(objective.Uid());
        return state == ObjectiveState::Claimed || (countExpiredAsFinished && state == ObjectiveState::Expired);
    }));
}

std::pair<int, int> Quest::GetQuestProgressData() {
    return {GetNumberOfPassedObjectives(true), static_cast<int>(GetObjectives().size())};
}

bool Quest::IsAnyObjectiveInState(ObjectiveState state) {
    return std::ranges::any_of(GetObjectives(),
                               [&](const auto& objective) { return GetObjectiveState(objective.Uid()) == state; });
}

bool Quest::IsAnyObjectiveInState(ObjectiveState state, bool shouldBeVisited) {
    return std::ranges::any_of(GetObjectives(), [&](const auto& objective) {
        if (GetObjectiveState(objective.Uid()) != state) return false;
        // The record's flag is read only when a record is stored; an objective without one counts
        // as not visited.
        const bool visited = _playerObjectivesManager->HasObjectiveStarted(QuestUid(), objective.Uid()) &&
                             _playerObjectivesManager->GetObjectiveProgress(QuestUid(), objective.Uid())->StateVisited;
        return visited == shouldBeVisited;
    });
}

FBConfig::QuestObjectiveConfig Quest::GetObjectiveInProgress() {
    for (const auto& objective : GetObjectives()) {
        if (GetObjectiveState(objective.Uid()) == ObjectiveState::InProgress) return objective;
    }
    return {};
}

FBConfig::QuestObjectiveConfig Quest::GetActualObjective() {
    for (const auto& objective : GetObjectives()) {
        const ObjectiveState state = GetObjectiveState(objective.Uid());
        if (state == ObjectiveState::InProgress || state == ObjectiveState::Done) return objective;
    }
    return {};
}

// The quest manager relies on the exact shape tested here, two objectives with Building second, to
// tell which wonder a quest restores; with a third objective the answer is empty.
std::string Quest::GetPlaceable() {
    const auto& objectives = GetObjectives();
    if (objectives.size() != 2 || objectives[1].ObjectiveCategory() != "Building") return "";
    return objectives[1].ObjectiveCategoryParameter();
}

// Looks at the first requirement only, whereas starting a quest needs all of them to be over. Null
// means no requirement, or one that the manager does not know and logs.
Quest* Quest::GetRequiredQuest() const {
    if (_questConfig.RequirementsLength() == 0) return nullptr;
    return _questManager->GetQuest(_questConfig.Requirements(0));
}

bool Quest::IsQuestRequired(std::string_view requiredQuestUid) const {
    return std::ranges::any_of(_questConfig.Requirements(),
                               [requiredQuestUid](const std::string& uid) { return uid == requiredQuestUid; });
}

bool Quest::IsObjectiveExpirable(std::string_view objectiveUid) {
    const auto objective = GetObjectiveConfig(objectiveUid);
    return objective && objective.Duration() > 0;
}

int Quest::GetObjectiveRemainingTime(std::string_view objectiveUid) {
    if (!ValidateObjectiveUid(objectiveUid)) return -1;
    return _playerObjectivesManager->GetObjectiveRemainingTime(
        *_playerObjectivesManager->GetObjectiveProgress(QuestUid(), objectiveUid));
}

double Quest::GetObjectiveCreationTime(std::string_view objectiveUid) {
    if (!ValidateObjectiveUid(objectiveUid)) return -1;
    return _playerObjectivesManager->GetObjectiveProgress(QuestUid(), objectiveUid)->CreatedAt;
}

void Quest::ForceSetObjectiveCreationTime(std::string_view objectiveUid, double creationTime) {
    // The test keeps the write from landing in the unstored record that GetObjectiveProgress
    // answers for an objective not started, where it would be lost.
    if (_playerObjectivesManager->HasObjectiveStarted(QuestUid(), objectiveUid))
        _playerObjectivesManager->GetObjectiveProgress(QuestUid(), objectiveUid)->CreatedAt = creationTime;
}

void Quest::ClaimObjective(std::string_view objectiveUid) {
    ClaimObjective(objectiveUid, TransactionTag::GoalObjective, true);
}

OrderedMap<std::string, int> Quest::ClaimObjective(std::string_view objectiveUid, std::string_view tag, bool fly) {
    if (!ValidateObjectiveUid(objectiveUid)) return {};
    const ObjectiveState state = GetObjectiveState(objectiveUid);
    if (state == ObjectiveState::Done) {
        OrderedMap<std::string, int> paid = _questManager->ClaimObjective(GetObjectiveConfig(objectiveUid), tag, fly);
        // Runs after the claim, because it counts the objectives already claimed to decide between
        // starting the next one and ending the quest.
        _questManager->UpdateQuestProgress(*this);
        return paid;
    }
    std::string inProgress;
    for (const Quest* quest : _questManager->GetQuestsInProgress(GetLocation())) inProgress += quest->QuestUid() + ":";
    BDebug::LogError(LogCat::Quest,
                     "Trying to complete an objective: {} with state: {}\nAsked quest: {}, its state: {}\n Quests in "
                     "progress, check for duplicates!{}",
                     objectiveUid, ToString(state), QuestUid(), ToString(GetState()), inProgress);
    return {};
}

void Quest::ForceFinish() {
    for (const auto& objective : std::vector(GetObjectives())) {
        // The state is read anew for each objective: once the manager has filed the quest as
        // completed, the rest read Claimed and are skipped.
        if (GetObjectiveState(objective.Uid()) == ObjectiveState::Claimed) continue;
        _questManager->ForceClaimObjective(objective);
        // Each claim is followed by an update: with two objectives the first claim counts 1 of 2
        // and starts the next, the second counts 2 of 2 and files the quest.
        _questManager->ForceUpdateQuestProgressWithoutEvents(*this);
    }
}

void Quest::ForceReset() {
    for (const auto& objective : std::vector(GetObjectives())) {
        if (GetObjectiveState(objective.Uid()) == ObjectiveState::InProgress) continue;
        _questManager->ForceResetObjective(objective);
        _questManager->ForceUpdateQuestProgressWithoutEvents(*this);
    }
}

void Quest::ForceUpdate() { _questManager->QuestsConditionsRefresh(); }

}  // namespace QFN
