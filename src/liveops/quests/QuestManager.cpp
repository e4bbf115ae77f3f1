/*
 * Takes each configured quest from its start conditions to its end: starts it, starts its
 * objectives one at a time, pays claims and files the quest as completed or expired. A periodic
 * refresh, game events and the signals of the objectives manager drive it; that manager keeps the
 * progress records. The running list lives in memory only, so after a restart a refresh starts the
 * unfinished quests again and they go on from their records, while the completed and expired lists
 * belong to the player. Init must come first, as it binds those lists and builds the quests.
 */
#include "liveops/quests/QuestManager.h"

#include "account/level/ILocationProgress.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config_tables/FlatBufferHelper.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "expr/LuaManager.h"
#include "liveops/quests/IQuestWonders.h"
#include "liveops/quests/QuestManagerValidator.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// One start can satisfy another quest's condition, so a refresh repeats; this bounds the passes
// when the conditions keep setting each other off.
constexpr int MaxRefreshPasses = 4;
// An entry of an objective's reward under this name is taken out before the payment, so it is
// neither earned nor reported as paid.
constexpr auto SpecialReward = "special_reward";
/// How long a claimed objective's reward may fly before the quest's own reward follows it.
constexpr double ObjectiveFlightPatience = 6;
/// No refresh runs while one of these is on screen.
constexpr ScreenType LevelScreens =
    ScreenType::HelpingHands | ScreenType::LevelScreen | ScreenType::SideMapLevelScreen | ScreenType::MayorLevelScreen;

bool Contains(const std::vector<std::string>* list, std::string_view uid) {
    return list && std::ranges::find(*list, uid) != list->end();
}

constexpr auto BuildingCategory = "Building";
constexpr auto BlueprintCategory = "Blueprint";

// Objectives of both kinds name their place in the category parameter, which serves as the key
// when quests are indexed by place.
bool IsPlaceableCategory(std::string_view category) {
    return category == BuildingCategory || category == BlueprintCategory;
}

}  // namespace

QuestManager::QuestManager() = default;
QuestManager::~QuestManager() = default;

Player* QuestManager::_player() const {
    return _playerManager && _playerManager->HasPlayer() ? &_playerManager->Player() : nullptr;
}

void QuestManager::Init(IConfig& config, PlayerObjectivesManager& playerObjectivesManager, LuaManager& luaManager,
                        IEventDispatcher& eventDispatcher, WalletManager& walletManager, IPlayerManager& playerManager,
                        IQuestWonders& wonders, ICoroutineExecutor& coroutineExecutor,
                        ILocationProgress& locationManager, IScreensManager& screensManager) {
    _config = &config;
    _luaManager = &luaManager;
    _eventDispatcher = &eventDispatcher;
    _walletManager = &walletManager;
    _playerManager = &playerManager;
    _coroutineExecutor = &coroutineExecutor;
    _locationManager = &locationManager;
    _wonders = &wonders;
    _screensManager = &screensManager;
    // These point into the player's own lists, so filing a quest changes the player's data
    // directly. They hold only as long as that player object does; Init has to run again for
    // another one.
    _completedQuests = &playerManager.Player().CompletedQuests();
    _expiredQuests = &playerManager.Player().ExpiredQuests();
    // Left empty on purpose: the next refresh finds the unfinished quests not running and starts
    // them again from their records.
    _inProgressQuests.clear();

    _questManagerValidator = std::make_unique<QuestManagerValidator>(config, playerManager, wonders, *this);
    // Must be set before InitConfigs, which hands it by reference to every quest it makes.
    _playerObjectivesManager = &playerObjectivesManager;

    // Called directly with all tables marked as updated, so the quests exist before the steps
    // below, which look up their configs.
    InitConfigs(config, UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Remove(this, &QuestManager::InitConfigs);
    IConfig::OnConfigUpdated.Add(this, &QuestManager::InitConfigs);

    _questManagerValidator->ValidateBackwardCampatibility();

    // Comes after the configs are loaded, because indexing the saved records asks this manager for
    // each objective's config.
    playerObjectivesManager.RegisterConfigProvider(*this);
    playerObjectivesManager.OnObjectiveCompleted.Remove(this, &QuestManager::ObjectiveCompletedEventHandler);
    playerObjectivesManager.OnObjectiveCompleted.Add(this, &QuestManager::ObjectiveCompletedEventHandler);
    playerObjectivesManager.OnObjectiveExpired.Remove(this, &QuestManager::ObjectiveExpiredEventHandler);
    playerObjectivesManager.OnObjectiveExpired.Add(this, &QuestManager::ObjectiveExpiredEventHandler);

    ValidateInProgressQuests();
    CleanUselessQuestData();

    Subscribe();
    // Must follow Subscribe, which begins by unsubscribing and would stop a refresh routine
    // started earlier.
    _backgroundQuestConditionsRefresh = _coroutineExecutor->StartCoroutine(this, BackgroundQuestConditionsRefresh());
}

void QuestManager::InitConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // An update of other tables leaves the quest objects in place.
    if (!updatedConfigs.Overlaps<FBConfig::QuestConfig>()) return;
    _questsConfigDictionary = config.Get<FBConfig::QuestConfig>();
    _questsConfigList = _questsConfigDictionary.Values();
    FilterQuestsConfig();
    InitQuests();
}

void QuestManager::FilterQuestsConfig() {
    _placeableQuestsByPOIUid.clear();
    for (const auto& quest : _questsConfigList) {
        const auto objective = FlatBufferHelper::Find(
            quest.ObjectivesFb(), [](const auto& each) { return IsPlaceableCategory(each.ObjectiveCategory()); });
        // try_emplace keeps the first quest in config order when several name the same place. A
        // quest without a placeable objective yields the empty config and is not indexed.
        if (objective) _placeableQuestsByPOIUid.try_emplace(objective.ObjectiveCategoryParameter(), quest);
    }
}

void QuestManager::InitQuests() {
    // Callers may hold a quest from before; it stays valid, reading the same state.
    for (auto& [uid, quest] : _questsMap) _retiredQuests.push_back(std::move(quest));
    // The pointers left in the map were moved from and are null. Clearing it also makes a quest
    // whose uid has left the configs unknown to GetQuest.
    _questsMap.clear();
    for (const auto& quest : _questsConfigList)
        _questsMap.insert_or_assign(quest.Uid(), std::make_shared<Quest>(quest, *this, *_playerObjectivesManager));
}

// Repeats both checks until a pass changes nothing: if pass 1 starts a quest and pass 2 finds
// neither a start nor a changed objective, the loop ends after two.
void QuestManager::QuestsConditionsRefresh() {
    for (int pass = 1; pass <= MaxRefreshPasses; ++pass) {
        // Both results are stored before they are tested, so that a start does not skip the
        // objective check of the same pass.
        const bool started = ForceCheckQuestsForEnterCondition();
        const bool checked = _playerObjectivesManager->ForceCheckObjectives();
        if (pass == MaxRefreshPasses) {
            BDebug::LogError(LogCat::Quest,
                             "IGNORE IF YOU USED MULTIPLE LEVELS UNLOCKATION, Quests refresh was stopped by iterations "
                             "limit");
        }
        if (!started && !checked) break;
    }
    // Left until the loop is over, because claiming a restoration moves quests on and runs a
    // refresh of its own.
    ClaimLeftRestorations();
}

Routine QuestManager::BackgroundQuestConditionsRefresh() {
    for (;;) {
        // The wait comes first, so Init returns without a refresh and the routine's first one
        // follows a full delay later.
        co_await Seconds(DELAY_BETWEEN_QUESTS_CONDITIONS_REFRESHES);
        // Screen types are bit flags: on LevelScreen the mask leaves that bit and the refresh is
        // skipped, on MapScreen it leaves None and the refresh runs. A skipped turn is not made
        // up; the next delay simply starts.
        if ((_currentScreenType & LevelScreens) == ScreenType::None) QuestsConditionsRefresh();
    }
}

// The quiet way to ask; GetQuest logs an error for an unknown or empty uid.
bool QuestManager::HasQuest(std::string_view questUid) const {
    return !questUid.empty() && _questsMap.Find(questUid) != nullptr;
}

Quest* QuestManager::GetQuest(std::string_view questUid) const {
    if (const QuestPtr* quest = questUid.empty() ? nullptr : _questsMap.Find(questUid)) return quest->get();
    BDebug::LogError(LogCat::Quest, "Incorrect questUid: {}", questUid);
    return nullptr;
}

// Answers the first quest in map order that lists this uid among its requirements, though several
// may. Null without an error means that nothing follows this quest.
Quest* QuestManager::GetQuestByRequired(std::string_view questUid) const {
    if (!questUid.empty()) {
        for (const auto& [uid, quest] : _questsMap) {
            if (quest->IsQuestRequired(questUid)) return quest.get();
        }
        return nullptr;
    }
    BDebug::LogError(LogCat::Quest, "Incorrect questUid: {}", questUid);
    return nullptr;
}

std::vector<Quest*> QuestManager::GetQuestsInProgress(std::string_view location) const {
    std::vector<Quest*> quests;
    for (const std::string& uid : _inProgressQuests) {
        const QuestPtr* quest = _questsMap.Find(uid);
        // A running uid may have left the configs since its quest started; such a quest is passed
        // over.
        if (quest && (*quest)->GetLocation() == location) quests.push_back(quest->get());
    }
    return quests;
}

std::vector<Quest*> QuestManager::GetQuestsInProgressByType(std::string_view location, QuestType questType) const {
    std::vector<Quest*> quests = GetQuestsInProgress(location);
    std::erase_if(quests, [questType](const Quest* quest) { return quest->GetQuestType() != questType; });
    return quests;
}

bool QuestManager::IsQuestInProgress(std::string_view questUid) const {
    return std::ranges::find(_inProgressQuests, questUid) != _inProgressQuests.end();
}
bool QuestManager::IsQuestCompleted(std::string_view questUid) const { return Contains(_completedQuests, questUid); }
bool QuestManager::IsQuestExpired(std::string_view questUid) const { return Contains(_expiredQuests, questUid); }

FBConfig::QuestConfig QuestManager::GetQuestConfig(std::string_view questUid) const {
    return _questsConfigDictionary.Find(questUid);
}

// Reads the current config and not the Quest object, so it also serves the objectives manager
// while that one indexes records. An unknown quest is logged, while an unknown objective quietly
// gives the empty config.
FBConfig::QuestObjectiveConfig QuestManager::GetObjectiveConfig(std::string_view questUid,
                                                                std::string_view objectiveUid) {
    const auto quest = GetQuestConfig(questUid);
    if (!quest) {
        BDebug::LogError(LogCat::Quest, "Missing config for {}:{}", questUid, objectiveUid);
        return {};
    }
    return FlatBufferHelper::Find(quest.ObjectivesFb(),
                                  [objectiveUid](const auto& objective) { return objective.Uid() == objectiveUid; });
}

ObjectiveProgressPtr QuestManager::GetObjectiveProgress(std::string_view questUid, std::string_view uid) const {
    return _playerObjectivesManager->GetObjectiveProgress(questUid, uid);
}
bool QuestManager::HasObjectiveStarted(std::string_view questUid, std::string_view uid) const {
    return _playerObjectivesManager->HasObjectiveStarted(questUid, uid);
}
ObjectiveState QuestManager::GetObjectiveStatus(std::string_view questUid, std::string_view uid) const {
    return _playerObjectivesManager->GetObjectiveStatus(questUid, uid);
}
void QuestManager::SetObjectiveState(std::string_view questUid, std::string_view uid, ObjectiveState state) {
    _playerObjectivesManager->SetObjectiveStatus(questUid, uid, state);
}

int QuestManager::GetObjectiveProgressNumber(std::string_view questUid, std::string_view objectiveUid) {
    const auto objective = GetObjectiveConfig(questUid, objectiveUid);
    return objective ? _playerObjectivesManager->GetObjectiveProgressNumber(objective) : 0;
}

bool QuestManager::HasObjectiveActionsToExecute(const FBConfig::QuestObjectiveConfig& objectiveConfig) {
    return objectiveConfig.ActionsLength() > 0;
}

bool QuestManager::ForceCheckQuestsForEnterCondition() {
    bool started = false;
    // Starting a quest may end others and start more; the list itself only changes with the configs.
    const std::vector<FBConfig::QuestConfig> quests = _questsConfigList;
    for (const auto& quest : quests) {
        // Asked at each quest's turn, so a quest that ends at once on its start can open a later
        // one in the same pass. One listed before it has to wait for the next pass, which the
        // answer true brings about.
        if (!CanStartQuest(quest)) continue;
        StartQuest(quest);
        started = true;
    }
    return started;
}

bool QuestManager::CanStartQuest(const FBConfig::QuestConfig& questConfig) {
    // The conditions stop at the first that fails, and the Lua expression is last, so it is
    // evaluated only for a quest that could otherwise start.
    return IsQuestNonStarted(questConfig) && IsQuestRequirementSatisfied(questConfig) &&
           IsQuestLocationSatisfied(questConfig) && IsQuestEnableConditionSatisfied(questConfig);
}

bool QuestManager::IsQuestNonStarted(const FBConfig::QuestConfig& questConfig) const {
    const std::string uid = questConfig.Uid();
    // An expired quest is over, as for the quests that require it: started again, its objectives would read claimed
    // while it ran, and it would expire again and again into the saved list.
    return !IsQuestCompleted(uid) && !IsQuestExpired(uid) && !IsQuestInProgress(uid);
}

bool QuestManager::IsQuestRequirementSatisfied(const FBConfig::QuestConfig& questConfig) const {
    // A quest without requirements passes, as all_of holds for an empty range. An expired
    // requirement counts as over just like a completed one.
    return std::ranges::all_of(questConfig.Requirements(), [this](const std::string& required) {
        return IsQuestCompleted(required) || IsQuestExpired(required);
    });
}

bool QuestManager::IsQuestLocationSatisfied(const FBConfig::QuestConfig& questConfig) const {
    return _locationManager->IsLocationUnlocked(questConfig.Location());
}

bool QuestManager::IsQuestEnableConditionSatisfied(const FBConfig::QuestConfig& questConfig) {
    const std::string condition = questConfig.EnableCondition();
    return condition.empty() || _luaManager->CachedEvaluateExpression(condition);
}

void QuestManager::StartQuest(const FBConfig::QuestConfig& questConfig) {
    // Has to come before the quest can be finished below: filing takes the uid out of this list,
    // and adding it afterwards would leave an ended quest running.
    _inProgressQuests.push_back(questConfig.Uid());
    // A wonder restored before its quest could start, as in a game saved before the city had its quests, leaves the
    // quest nothing to do, and no inauguration is left to claim its restoration: it ends at once and pays nothing.
    // One whose restoration the quest was waiting for, in a game that died while the wonder's opening played, is
    // owed its reward: it is paid once the refresh is over.
    if (IsWonderOfQuestRestored(questConfig)) {
        const QuestPtr* quest = _questsMap.Find(questConfig.Uid());
        // This way out raises no QuestStartedEvent and runs no objective's actions.
        if (quest && !WasRestorationAwaited(questConfig)) return (*quest)->ForceFinish();
        if (quest) _restorationsLeft.push_back((*quest)->GetPlaceable());
    }
    // For a quest taken up again after a restart this skips the objectives that have a record, and
    // may find nothing to start.
    StartNextObjective(questConfig, true);
    // Raised last, so that listeners find the quest running and its first objective started.
    _eventDispatcher->TriggerEvent(QuestStartedEvent(QuestData{questConfig}));
}

bool QuestManager::IsWonderOfQuestRestored(const FBConfig::QuestConfig& questConfig) const {
    const QuestPtr* quest = questConfig.Category() == "WL" ? _questsMap.Find(questConfig.Uid()) : nullptr;
    const std::string placeableUid = quest ? (*quest)->GetPlaceable() : "";
    if (placeableUid.empty() || !_wonders) return false;
    // A wonder whose opening still waits to be shown does not count as restored yet; its claim is
    // made when the opening ends or the player changes screens.
    return _wonders->IsWonderInaugurated(placeableUid) &&
           std::ranges::find(_inaugurationsOnShow, placeableUid) == _inaugurationsOnShow.end();
}

// Records outlast a restart, so one for the Building objective shows that the quest had already
// got as far as the restoration. A record of an earlier objective alone does not.
bool QuestManager::WasRestorationAwaited(const FBConfig::QuestConfig& questConfig) const {
    for (const auto& objective : questConfig.ObjectivesFb())
        if (objective.ObjectiveCategory() == BuildingCategory &&
            HasObjectiveStarted(questConfig.Uid(), objective.Uid()))
            return true;
    return false;
}

// Answers at most one objective, the first in config order that may start. If A runs and B names A
// as its parent, A is skipped for its record and B is held back, so the answer is empty; once A is
// Done, the answer is B.
FBConfig::QuestObjectiveConfig QuestManager::GetNextObjectiveToStart(const FBConfig::QuestConfig& questConfig) {
    const std::string questUid = questConfig.Uid();
    for (const auto& objective : questConfig.ObjectivesFb()) {
        const std::string uid = objective.Uid();
        // A record set to Inactive does not count as started, so its objective can be started
        // again.
        if (HasObjectiveStarted(questUid, uid) && GetObjectiveStatus(questUid, uid) != ObjectiveState::Inactive)
            continue;
        // A child waits for its parent to be reached, with a record or without: a restart would otherwise start it
        // beside a parent still in progress.
        const std::string parent = objective.Parent();
        // An objective without a parent is treated as if its parent were Done and passes the range
        // test below. That test leans on the declared order of ObjectiveState, from Done up to
        // Expired.
        const ObjectiveState parentState = parent.empty() ? ObjectiveState::Done : GetObjectiveStatus(questUid, parent);
        if (parentState >= ObjectiveState::Done && parentState <= ObjectiveState::Expired) return objective;
    }
    return {};
}

bool QuestManager::StartNextObjective(const FBConfig::QuestConfig& questConfig, bool executeActions) {
    const auto objective = GetNextObjectiveToStart(questConfig);
    if (!objective) return false;
    // Progress begins at 0. The new record goes along with the actions, so that whoever runs them
    // knows which progress they belong to.
    const ObjectiveProgressPtr record = _playerObjectivesManager->StartObjective(objective, questConfig.Uid(), 0);
    if (executeActions) StartFirstObjectiveAction(objective, record);
    return true;
}

void QuestManager::StartFirstObjectiveAction(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                             const ObjectiveProgressPtr& record) {
    if (HasObjectiveActionsToExecute(objectiveConfig))
        _eventDispatcher->TriggerEvent(ExecuteObjectiveActions(ObjectiveActionsData{objectiveConfig, record}));
}

void QuestManager::Pay(const OrderedMap<std::string, int>& reward, std::string_view family, std::string_view item,
                       std::string_view tag, bool fly) {
    // An empty reward makes no transaction and starts no flight.
    if (reward.empty()) return;
    _walletManager->TransactionController().MakeTransaction(
        Transaction().Earn(reward).SetAnalyticsData("quest", family, item).AddTag(tag));
    // The flight finds what to show by the tag, so the transaction has to be made first. A caller
    // that passes false must start the flight itself or leave the amount waiting.
    if (fly && _uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(tag);
}

// Called both when the objective's flight ends and when its time limit runs out. The first call
// clears the flag and the timer, and a later one finds the flag false and returns. If the flight
// ends after 2 seconds, the 6-second timer is gone; if it never reports, the timer sends the
// quest's reward off.
void QuestManager::FlyQuestRewards() {
    _objectiveFlightPatience.Kill();
    if (!std::exchange(_isObjectiveRewardFlying, false) || !_uiWalletManager || !_walletManager) return;
    // The quest may not have ended with this claim, or may have paid nothing; then there is
    // nothing under its tag to fly.
    if (!_walletManager->TransactionsDeltaPool().GetAllDeltasWithTag(TransactionTag::Quest).CurrenciesDelta.empty())
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Quest);
}

void QuestManager::ClaimObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig) {
    ClaimObjective(objectiveConfig, TransactionTag::GoalObjective, true);
}

// Expects an objective that is Done: the state is checked by Quest::ClaimObjective, not here, and
// a second call would pay again.
OrderedMap<std::string, int> QuestManager::ClaimObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                                          std::string_view tag, bool fly) {
    auto reward = FlatBufferHelper::ToDict(objectiveConfig.Reward());
    reward.erase(SpecialReward);
    // Paid without a flight even when one is wanted, because the flight below needs a callback
    // that Pay does not pass on.
    Pay(reward, objectiveConfig.QuestId(), objectiveConfig.Uid(), tag, false);
    if (fly && !reward.empty() && _uiWalletManager) {
        // The quest's reward that this claim may complete flies after this one, so that the player sees the two
        // apart and the top bar rises by each as it lands; a flight that never reports its end holds it no longer.
        _isObjectiveRewardFlying = true;
        // A timer left from an earlier claim would otherwise end the wait for this one too soon.
        _objectiveFlightPatience.Kill();
        // The flag is already set here, so a flight that ends at once still finds it and releases
        // the quest's reward.
        _uiWalletManager->VisualizeAllTransactionsWithTag(tag, Bind(this, [this] { FlyQuestRewards(); }));
        _objectiveFlightPatience = Rx::Invoke(this, ObjectiveFlightPatience, [this] { FlyQuestRewards(); });
    }
    // Set before the event, because its listeners count the objectives that are Done and would
    // still include this one.
    _playerObjectivesManager->SetObjectiveStatus(objectiveConfig.QuestId(), objectiveConfig.Uid(),
                                                 ObjectiveState::Claimed);
    _eventDispatcher->TriggerEvent(ObjectiveClaimedEvent(objectiveConfig.Uid()));
    return reward;
}

void QuestManager::UpdateQuestProgress(Quest& quest) {
    const FBConfig::QuestConfig config = quest.QuestConfig();
    // Expired objectives count as passed, so a quest whose first objective expired and whose
    // second was just claimed ends as completed.
    if (!quest.IsFinished(true)) {
        StartNextObjective(config, true);
        // The objective just started may already meet its condition, and this finds out without
        // waiting for the next refresh.
        _playerObjectivesManager->ForceCheckObjectives();
        return;
    }
    // Filed before the event and before the last check, so that listeners see the quest completed
    // and the quests that require it can start.
    AddQuestToCompleted(quest);
    _eventDispatcher->TriggerEvent(QuestCompletedEvent(QuestData{config}));
    // A WL quest ends without a reward of its own. For the others the flight is held back while
    // the claimed objective's reward is in the air, and FlyQuestRewards starts it later; the
    // payment itself is not delayed.
    if (config.Category() != "WL")
        Pay(FlatBufferHelper::ToDict(config.RewardFb()), config.Uid(), "compelted", TransactionTag::Quest,
            !_isObjectiveRewardFlying);
    ForceCheckQuestsForEnterCondition();
}

void QuestManager::ObjectiveCompletedEventHandler(const ObjectiveProgressPtr& record) {
    const auto quest = GetQuestConfig(record->ParentUid);
    const auto objective = FlatBufferHelper::Find(
        quest.ObjectivesFb(), [&record](const auto& each) { return each.Uid() == std::string_view(record->Uid); });
    // Listeners hear of it on the next frame, when the starts and claims made below are already in
    // place.
    _eventDispatcher->TriggerEventNextFrame(ObjectiveCompletedEvent(ObjectiveData{objective, quest, record}));
    // A blueprint is claimed by its check, which pays nothing, and nothing else would move its quest on: the quest
    // starts its next objective (or ends) at once.
    const QuestPtr* owner = quest ? _questsMap.Find(quest.Uid()) : nullptr;
    if (owner && objective.ObjectiveCategory() == BlueprintCategory &&
        record->State == static_cast<int>(ObjectiveState::Claimed)) {
        UpdateQuestProgress(**owner);
        return;
    }
    // A child starts once its parent is reached, not only once it is claimed: as the next start of the game would
    // start it, so that the quest reads the same before a restart and after it.
    if (owner && IsQuestInProgress(quest.Uid())) {
        // Only a child of the objective just reached starts here. When the next one in line has no
        // parent or another one, it waits until the reward is claimed and UpdateQuestProgress
        // starts it.
        const auto next = GetNextObjectiveToStart(quest);
        if (next && next.Parent() == std::string_view(record->Uid)) StartNextObjective(quest, true);
    }
    _playerObjectivesManager->ForceCheckObjectives();
}

void QuestManager::ObjectiveExpiredEventHandler(const ObjectiveProgressPtr& record) {
    const auto config = GetQuestConfig(record->ParentUid);
    const QuestPtr* quest = config ? _questsMap.Find(config.Uid()) : nullptr;
    // A record whose quest is no longer configured is ignored.
    if (quest) UpdateQuestProgressForExpiration(**quest);
}

// The last objective to end decides how the quest is filed: first claimed and then expired lands
// here, in the expired list, with no reward and no event, while first expired and then claimed
// counts as completed.
void QuestManager::UpdateQuestProgressForExpiration(Quest& quest) {
    if (quest.IsFinished(true)) {
        AddQuestToExpired(quest);
        // Quests that require this one accept an expired requirement, so they may start now.
        ForceCheckQuestsForEnterCondition();
        return;
    }
    StartNextObjective(quest.QuestConfig(), true);
    _playerObjectivesManager->ForceCheckObjectives();
}

void QuestManager::RemoveObjectivesOf(Quest& quest) {
    for (const auto& objective : quest.GetObjectives())
        _playerObjectivesManager->RemoveObjective(quest.QuestUid(), objective.Uid());
}

void QuestManager::AddQuestToCompleted(Quest& quest) {
    std::erase(_inProgressQuests, quest.QuestUid());
    // Added without a test for duplicates, so the quest must not be in the list yet. It goes in
    // before the records are removed, so that its objectives read Claimed from the list at every
    // moment.
    _completedQuests->push_back(quest.QuestUid());
    RemoveObjectivesOf(quest);
}

void QuestManager::AddQuestToExpired(Quest& quest) {
    std::erase(_inProgressQuests, quest.QuestUid());
    _expiredQuests->push_back(quest.QuestUid());
    RemoveObjectivesOf(quest);
}

void QuestManager::ValidateInProgressQuests() {
    std::vector<ObjectiveProgressPtr> removed;
    for (const ObjectiveProgressPtr& record : _playerObjectivesManager->GetAllObjectivesInProgress()) {
        // A record whose quest is gone from the configs can never be completed or claimed; it is
        // set aside and removed once the walk is over.
        if (!GetQuestConfig(record->ParentUid)) {
            removed.push_back(record);
        } else if (record->State == static_cast<int>(ObjectiveState::InProgress)) {
            // An objective still running from an earlier session has its actions asked for again,
            // since GetNextObjectiveToStart skips it for its record and would not raise them.
            const auto objective = GetObjectiveConfig(record->ParentUid, record->Uid);
            if (objective) StartFirstObjectiveAction(objective, record);
        }
    }
    for (const ObjectiveProgressPtr& record : removed) {
        BDebug::LogError(LogCat::Quest, "Removed objectives {}", record->Uid);
        _playerObjectivesManager->RemoveObjective(record->ParentUid, record->Uid);
    }
}

void QuestManager::CleanUselessQuestData() {
    if (Player* player = _player()) player->QuestProgress().clear();
    for (const std::vector<std::string>* list : {_completedQuests, _expiredQuests}) {
        for (const std::string& uid : *list) {
            // Ended quests need no records, as the lists answer for them. A uid no longer in the
            // configs has no objectives to look up and is passed over.
            if (const QuestPtr* quest = _questsMap.Find(uid)) RemoveObjectivesOf(**quest);
        }
    }
}

std::string QuestManager::GetPlaceableQuestByPOI(std::string_view poiUid) const {
    const auto* quest = _placeableQuestsByPOIUid.Find(poiUid);
    return quest ? quest->Uid() : "";
}

Quest* QuestManager::GetQuestForPOIEntity(std::string_view poiEntityUid) const {
    const std::string quest = GetPlaceableQuestByPOI(poiEntityUid);
    // Tested first, so that a place without a quest answers null without the error that GetQuest
    // logs for an empty uid.
    return quest.empty() ? nullptr : GetQuest(quest);
}

// The loop below walks a copy, because each claim erases its place from the list of openings.
void QuestManager::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    _currentScreenType = screenType;
    // An opening that the map had no time to show ends as the player leaves it.
    for (const std::string& placeableUid : std::vector(_inaugurationsOnShow)) ClaimAndFlyRestoration(placeableUid);
}

void QuestManager::ForceClaimObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig) {
    // The state is kept in the record, so an objective not yet started gets one first. Nothing is
    // paid and no event is raised.
    if (!HasObjectiveStarted(objectiveConfig.QuestId(), objectiveConfig.Uid()))
        _playerObjectivesManager->StartObjective(objectiveConfig, objectiveConfig.QuestId(), 0);
    SetObjectiveState(objectiveConfig.QuestId(), objectiveConfig.Uid(), ObjectiveState::Claimed);
}

void QuestManager::ForceResetObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig) {
    if (!HasObjectiveStarted(objectiveConfig.QuestId(), objectiveConfig.Uid()))
        _playerObjectivesManager->StartObjective(objectiveConfig, objectiveConfig.QuestId(), 0);
    SetObjectiveState(objectiveConfig.QuestId(), objectiveConfig.Uid(), ObjectiveState::InProgress);
}

// The quiet counterpart of UpdateQuestProgress: it pays nothing, runs no actions, and checks
// neither the objectives nor the quests that follow. Those wait for the next refresh.
void QuestManager::ForceUpdateQuestProgressWithoutEvents(Quest& quest) {
    if (quest.IsFinished(true)) {
        AddQuestToCompleted(quest);
    } else {
        StartNextObjective(quest.QuestConfig(), false);
    }
}

void QuestManager::Subscribe() {
    // Removes what an earlier Init added, so that a second one does not handle each event twice.
    // It also stops the refresh routine, which Init starts again afterwards.
    Unsubscribe();
    if (Player* player = _player()) player->ModalVisited.Add(this, &QuestManager::ModalVisitedHandler);
    _eventDispatcher->AddListener<PlaceableConstructedEvent>(this, &QuestManager::PlaceableConstructedEventHandler);
    _eventDispatcher->AddListener<PlaceableInauguratedEvent>(
        this, [this](const PlaceableInauguratedEvent& event) { PlaceableInauguratedEventHandler(event.Data); });
    _screensManager->OnScreenChanged.Add(this, &QuestManager::OnScreenChanged);
}

void QuestManager::Unsubscribe() {
    if (Player* player = _player()) player->ModalVisited.RemoveAll(this);
    if (_backgroundQuestConditionsRefresh) _coroutineExecutor->StopCoroutine(_backgroundQuestConditionsRefresh);
    // The emptied handle keeps a repeated call from stopping the same routine again.
    _backgroundQuestConditionsRefresh = {};
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

// Both handlers refresh at once, since a visited window or a finished building may be what a
// condition waits for, and the periodic check could be a delay away.
void QuestManager::ModalVisitedHandler(const std::string&) { QuestsConditionsRefresh(); }
void QuestManager::PlaceableConstructedEventHandler() { QuestsConditionsRefresh(); }

void QuestManager::PlaceableInauguratedEventHandler(const std::string& placeableUid) {
    // The map shows the opening first, and the restoration is paid once it has been seen.
    if (_currentScreenType == ScreenType::MapScreen) return _inaugurationsOnShow.push_back(placeableUid);
    // Away from the map there is no opening to wait for, so the reward is paid straight away.
    ClaimAndFlyRestoration(placeableUid);
}

void QuestManager::ClaimAndFlyRestoration(const std::string& placeableUid) {
    // ClaimRestoration pays without flying, so all its payments leave in one flight here. An empty
    // answer means that nothing was paid and nothing flies.
    if (!ClaimRestoration(placeableUid, TransactionTag::GoalObjective).empty() && _uiWalletManager)
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::GoalObjective);
}

void QuestManager::ClaimLeftRestorations() {
    // The list is emptied before the first claim, because each claim runs a refresh that ends in
    // this method again; the inner call finds nothing left and returns.
    for (const std::string& placeableUid : std::exchange(_restorationsLeft, {})) ClaimAndFlyRestoration(placeableUid);
}

OrderedMap<std::string, int> QuestManager::ClaimRestoration(std::string_view placeableUid, std::string_view tag) {
    // Taken off the list first, so that a later screen change does not claim it again and the
    // refresh sees the wonder as restored.
    std::erase(_inaugurationsOnShow, placeableUid);
    // The restoration reads done from the first check after the construction ended, which may not have run yet.
    QuestsConditionsRefresh();
    OrderedMap<std::string, int> paid;
    // A copy, because a claim can end its quest and start others, and both change the running
    // list.
    const std::vector<std::string> running = _inProgressQuests;
    for (const std::string& uid : running) {
        const QuestPtr* quest = _questsMap.Find(uid);
        if (!quest) continue;
        for (const auto& objective : (*quest)->GetObjectives()) {
            // Only a Building objective of this very place that is Done is claimed. The state is
            // read at its turn, after any earlier claim of the loop has moved the quests on.
            if (objective.ObjectiveCategory() != BuildingCategory ||
                objective.ObjectiveCategoryParameter() != placeableUid ||
                (*quest)->GetObjectiveState(objective.Uid()) != ObjectiveState::Done)
                continue;
            // Amounts are added up by currency: two claims of 50 and 30 of the same one answer 80.
            for (const auto& [currency, amount] : (*quest)->ClaimObjective(objective.Uid(), tag, false))
                paid.insert_or_assign(currency, paid.GetOr(currency) + amount);
        }
    }
    return paid;
}

}  // namespace QFN
