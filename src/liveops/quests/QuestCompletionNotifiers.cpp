/*
 * Turns quest events into badge counts in two ways. The base class adds one for each matching
 * event, and its subclasses change which category matches, cap the count, or replace it with a
 * fresh count of the objectives that are Done, so that a claim lowers the badge. The captains'
 * counter stands apart: it remembers which quests it has counted and also looks for playable ones
 * when the map opens. Every Init removes earlier subscriptions before adding its own, so it can
 * run again without counting an event twice.
 */
#include "liveops/quests/QuestCompletionNotifiers.h"

#include "account/level/ILocationProgress.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"

namespace QFN {

void QuestCompletionNotifier::Init(IContext& context) {
    _eventDispatcher = context.Link<IEventDispatcher>();
    _eventDispatcher->Unsubscribe(this);
    // The listeners call virtual handlers, so a subclass changes the reaction by overriding them
    // and need not subscribe again.
    _eventDispatcher->AddListener<ObjectiveCompletedEvent>(
        this, [this](const ObjectiveCompletedEvent& event) { ObjectiveCompletedHandler(event); });
    _eventDispatcher->AddListener<QuestStartedEvent>(
        this, [this](const QuestStartedEvent& event) { QuestStartedHandler(event); });
}

void QuestCompletionNotifier::DeInit() {
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

// The quest manager keeps its running list in memory only and raises this event also for a quest
// that it takes up again after a restart, so resumed quests count here like new ones.
void QuestCompletionNotifier::QuestStartedHandler(const QuestStartedEvent& event) {
    if (IsCorrectCategory(event.Data.QuestConfig)) IncrementNotifier();
}

void QuestCompletionNotifier::ObjectiveCompletedHandler(const ObjectiveCompletedEvent& event) {
    if (IsCorrectCategory(event.Data.QuestConfig)) IncrementNotifier();
}

bool QuestCompletionNotifier::IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const {
    return questConfig.Category() == "WL";
}

void SpecialQuestCompletionNotifier::IncrementWhileBelowOne() {
    // A status of 0 goes to 1; at 1 or more a further event changes nothing.
    if (GetStatus() < 1) IncrementNotifier();
}

void SpecialQuestCompletionNotifier::QuestStartedHandler(const QuestStartedEvent& event) {
    if (IsCorrectCategory(event.Data.QuestConfig)) IncrementWhileBelowOne();
}

void SpecialQuestCompletionNotifier::ObjectiveCompletedHandler(const ObjectiveCompletedEvent& event) {
    if (IsCorrectCategory(event.Data.QuestConfig)) IncrementWhileBelowOne();
}

void OthersQuestCompletionNotifier::Init(IContext& context) {
    // The base must come first: it fetches the dispatcher and drops all of this object's
    // listeners, so a claim listener added before it would be lost.
    QuestCompletionNotifier::Init(context);
    _questsSorter = context.Link<QuestsSorter>();
    _questManager = context.Link<QuestManager>();
    if (_eventDispatcher)
        _eventDispatcher->AddListener<ObjectiveClaimedEvent>(this, [this](const ObjectiveClaimedEvent&) { Recount(); });
    // The list is the player's current city's, which changes with the map that the player goes to.
    _screensManager = context.Link<IScreensManager>();
    if (_screensManager) {
        _screensManager->OnScreenChanged.Remove(this, &OthersQuestCompletionNotifier::OnScreenChanged);
        _screensManager->OnScreenChanged.Add(this, &OthersQuestCompletionNotifier::OnScreenChanged);
    }
    Recount();
}

void OthersQuestCompletionNotifier::DeInit() {
    QuestCompletionNotifier::DeInit();
    // The screen signal is separate from the event bus, so the base's unsubscription does not
    // cover it.
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &OthersQuestCompletionNotifier::OnScreenChanged);
}

void OthersQuestCompletionNotifier::Recount() {
    const auto goals = _questsSorter->GetListOfObjectivesByCategory(QuestCategory::WC);
    SetNotifier(static_cast<int>(std::ranges::count_if(goals, [this](const FBConfig::QuestObjectiveConfig& goal) {
        // The badges have a counter of their own. HasQuest guards the dereference below, as
        // GetQuest answers null for a quest that has left the configs.
        if (goal.QuestId() == BadgesQuestUid || !_questManager->HasQuest(goal.QuestId())) return false;
        return _questManager->GetQuest(goal.QuestId())->GetObjectiveState(goal.Uid()) == ObjectiveState::Done;
    })));
}

bool OthersQuestCompletionNotifier::IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const {
    return questConfig.Category() == "WC" && questConfig.Uid() != BadgesQuestUid;
}

void BadgeQuestCompletionNotifier::Init(IContext& context) {
    QuestCompletionNotifier::Init(context);
    _questManager = context.Link<QuestManager>();
    // The claim event carries only an objective uid, so there is no category to filter by and each
    // claim leads to a recount.
    if (_eventDispatcher)
        _eventDispatcher->AddListener<ObjectiveClaimedEvent>(this, [this](const ObjectiveClaimedEvent&) { Recount(); });
    Recount();
}

void BadgeQuestCompletionNotifier::QuestStartedHandler(const QuestStartedEvent& event) {
    if (IsCorrectCategory(event.Data.QuestConfig)) Recount();
}

void BadgeQuestCompletionNotifier::ObjectiveCompletedHandler(const ObjectiveCompletedEvent& event) {
    if (IsCorrectCategory(event.Data.QuestConfig)) Recount();
}

void BadgeQuestCompletionNotifier::Recount() {
    // Without the quest the badge keeps its last count, and GetQuest is spared an error in the
    // log.
    if (!_questManager->HasQuest(BadgesQuestUid)) return;
    Quest* quest = _questManager->GetQuest(BadgesQuestUid);
    const auto reached = std::ranges::count_if(std::vector(quest->GetObjectives()), [quest](const auto& objective) {
        // With three ranks Claimed, two Done and one InProgress the badge shows 2. Once the whole
        // quest is completed its objectives read Claimed and the count falls to 0.
        return quest->GetObjectiveState(objective.Uid()) == ObjectiveState::Done;
    });
    SetNotifier(static_cast<int>(reached));
}

bool BadgeQuestCompletionNotifier::IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const {
    return questConfig.Category() == "WC" && questConfig.Uid() == BadgesQuestUid;
}

bool CaptainQuestCompletionNotifier::IsCorrectCategory(const FBConfig::QuestConfig& questConfig) const {
    return questConfig.Category() == "LP";
}

void CaptainsQuestNotifier::Init(IContext& context) {
    _eventDispatcher = context.Link<IEventDispatcher>();
    FollowConfig(context.Resolve<IConfig>(), this, &CaptainsQuestNotifier::ReadConfigs);
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener<ObjectiveCompletedEvent>(
        this, [this](const ObjectiveCompletedEvent& event) { OnQuestEvent(event.Data.QuestConfig); });
    _eventDispatcher->AddListener<QuestStartedEvent>(
        this, [this](const QuestStartedEvent& event) { OnQuestEvent(event.Data.QuestConfig); });
    _questManager = context.Link<QuestManager>();
    _locationManager = context.Link<ILocationProgress>();
    _screensManager = context.Link<IScreensManager>();
    if (_screensManager) {
        _screensManager->OnScreenChanged.Remove(this, &CaptainsQuestNotifier::OnScreenChanged);
        _screensManager->OnScreenChanged.Add(this, &CaptainsQuestNotifier::OnScreenChanged);
    }
}

void CaptainsQuestNotifier::DeInit() {
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &CaptainsQuestNotifier::OnScreenChanged);
    IConfig::OnConfigUpdated.Remove(this, &CaptainsQuestNotifier::ReadConfigs);
}

void CaptainsQuestNotifier::ReadConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<FBConfig::QuestConfig>()) return;
    // Cleared first, so that an update does not list a quest twice. The marks of quests already
    // counted are left alone.
    _listOfCaptainsQuestConfig.clear();
    for (const auto& [uid, quest] : config.Get<FBConfig::QuestConfig>()) {
        if (quest.Category() == "LP") _listOfCaptainsQuestConfig.push_back(quest);
    }
}

void CaptainsQuestNotifier::OnQuestEvent(const FBConfig::QuestConfig& questConfig) {
    if (questConfig.Category() == "LP") CountQuest(questConfig.Uid());
}

void CaptainsQuestNotifier::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    if (screenType != ScreenType::MapScreen) return;
    for (const auto& config : _listOfCaptainsQuestConfig) {
        Quest* quest = _questManager->GetQuest(config.Uid());
        if (!quest) continue;
        const auto objective = quest->GetObjectiveInProgress();
        if (!objective) continue;
        const std::string level = objective.RelatedLevel();
        // An objective that names no level is passed over, and a level at stage 0 does not count
        // the quest yet.
        if (!level.empty() && _locationManager->GetLevelStage(level) > 0) CountQuest(quest->QuestUid());
    }
}

void CaptainsQuestNotifier::CountQuest(const std::string& questUid) {
    // Indexing adds a new quest as false, and the reference lets the same entry be marked. A start
    // event followed by a completed objective of the same quest thus raises the badge by 1, not 2.
    bool& counted = _notifiersByQuests[questUid];
    if (counted) return;
    counted = true;
    IncrementNotifier();
}

void CaptainsQuestNotifier::ResetNotifier() {
    BaseNotifier::ResetNotifier();
    // Without clearing the marks, a quest counted before the reset could not raise the badge
    // again.
    for (auto& [uid, counted] : _notifiersByQuests) counted = false;
}

}  // namespace QFN
