/*
 * Records completed live events, turns their counts into stars and mastery, and opens the
 * passport's pages. A claimed event reaches IncrementGameEvent, which stores the completion in the
 * player's passport info and raises an event when a new star is earned. PassportEventNotifier
 * counts those events for its badge, and PassportMenuItem reads badges to choose the page that a
 * tap opens. Star goals come from the passport config, which SetupPassportConfig replaces as
 * configs are updated. The showing methods set a page up on the modal controller before queueing
 * it.
 */
#include "world/passport/PassportManager.h"

#include <ctime>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "liveops/events/CompletionGameEvent.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestCompletionNotifiers.h"
#include "liveops/quests/QuestManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/CityExploredNotifier.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportModal.h"

namespace QFN {

void PassportManager::InitializeByContext(IContext& context) {
    context.Inject(_screensManager, _playerManager);
    // The event manager is optional here. Without it no claims are heard, and the rest of the
    // passport is set up as usual.
    if ((_gameEventManager = context.TryResolve<IGameEventManager>())) {
        // Remove before Add keeps one registration if the service is initialised again; a second
        // one would count each completion twice.
        _gameEventManager->OnGameEventClaimedAfterAccomplish.Remove(
            this, &PassportManager::OnGameEventClaimedAfterAccomplish);
        _gameEventManager->OnGameEventClaimedAfterAccomplish.Add(this,
                                                                 &PassportManager::OnGameEventClaimedAfterAccomplish);
    }
    context.Inject(_modalsBuilder, _locationManager, _modalsManager, _eventDispatcher, _questManager, _config);
    FollowConfig(*_config, this, &PassportManager::SetupPassportConfig);
    context.Inject(_timeManager);
    // Claimed cities count as already shown from the start, so ShouldAutoOpenLocationToClaim does
    // not bring up their completed pages again.
    for (const std::string& claimed : _playerManager->Player().ClaimedLocations())
        LocationsAlreadyShown.insert(claimed);
}

void PassportManager::ReleaseByContext(IContext& context) {
    if (_gameEventManager)
        _gameEventManager->OnGameEventClaimedAfterAccomplish.Remove(
            this, &PassportManager::OnGameEventClaimedAfterAccomplish);
}

void PassportManager::SetupPassportConfig(IConfig& config, const UpdatedConfigs& updated) {
    // An update that does not touch the passport config leaves the current one in place.
    if (!updated.Overlaps<PBConfig::PassportConfig>()) return;
    const auto passports = config.Get<PBConfig::PassportConfig>();
    // Just the first record of the map is used. An empty map keeps the config held so far.
    if (!passports.empty()) _passportConfig = passports.begin()->second;
    // Config() and GetGameEventSettings dereference this pointer without a test, so a null record
    // is replaced by a default config.
    if (!_passportConfig) _passportConfig = std::make_shared<PBConfig::PassportConfig>();
}

PBConfig::PassportGameEventConfig PassportManager::GetGameEventSettings(std::string_view gameEventUid) const {
    const auto& settings = _passportConfig->GameEventsSettings;
    const auto found = std::ranges::find_if(
        settings, [&](const PBConfig::PassportGameEventConfig& event) { return event.GameEventUid == gameEventUid; });
    return found == settings.end() ? PBConfig::PassportGameEventConfig{} : *found;
}

int PassportManager::Milestone(std::string_view gameEventUid, std::string_view key) const {
    return GetGameEventSettings(gameEventUid).MilestoneCompletion.GetOr(std::string(key));
}

// Milestones are steps, and the goal is their running sum. With star1 = 1, star2 = 2 and star3 = 3
// the goals are 1, 3 and 6 completions. For None the loop does not run and the goal is 0.
int PassportManager::GoalToAchieve(std::string_view gameEventUid, PassportStarIndex star) const {
    int goal = 0;
    for (int index = 1; index <= static_cast<int>(star); ++index)
        goal += Milestone(gameEventUid, fmt::format("star{}", index));
    return goal;
}

PassportStarIndex PassportManager::CompletedCountToStarIndex(int count, std::string_view gameEventUid) const {
    // Searched from the highest star down, because a count that meets a high goal meets the lower
    // ones too. With goals 1, 3 and 6, a count of 4 fails 6, meets 3 and returns Star2.
    for (const PassportStarIndex star :
         {PassportStarIndex::Star3, PassportStarIndex::Star2, PassportStarIndex::Star1}) {
        if (count >= GoalToAchieve(gameEventUid, star)) return star;
    }
    return PassportStarIndex::None;
}

// The star comes from the count; maxVisitedIndex tells whether that same star has been shown. A
// count worth Star2 with index 1 gives Level2JustUnlocked, and with index 2 it gives Level2, which
// holds both bits.
PassportEventMasteryState PassportManager::CompletedCountToMasteryLevel(int count, int maxVisitedIndex,
                                                                        std::string_view gameEventUid) const {
    using enum PassportEventMasteryState;
    switch (CompletedCountToStarIndex(count, gameEventUid)) {
        case PassportStarIndex::Star3: return maxVisitedIndex == 3 ? Level3 : Level3JustUnlocked;
        case PassportStarIndex::Star2: return maxVisitedIndex == 2 ? Level2 : Level2JustUnlocked;
        case PassportStarIndex::Star1: return maxVisitedIndex == 1 ? Level1 : Level1JustUnlocked;
        case PassportStarIndex::None: break;
    }
    return Locked;
}

void PassportManager::OnGameEventClaimedAfterAccomplish(GameEventBase& gameEvent) {
    // Completion events count, and competitions that end in a rewarded place; collection, side-map and the other kinds
    // are not stamped.
    if (dynamic_cast<CompletionGameEvent*>(&gameEvent)) return IncrementGameEvent(gameEvent.Uid());
    const auto* competition = dynamic_cast<CompetitionGameEvent*>(&gameEvent);
    if (!competition) return;
    const CompetitionEventLeaderboard* leaderboard = competition->EventLeaderboard();
    // Whether the player won is read from the leaderboard, so a claim without an initialised one
    // is logged and not counted.
    if (!leaderboard || !leaderboard->IsInitialized()) {
        return BDebug::LogError(LogCat::General,
                                "Game event state was not initialized (or already released) at the moment of reward "
                                "claim");
    }
    if (leaderboard->IsOwnInAnyWinningPlace()) IncrementGameEvent(gameEvent.Uid());
}

// The server's date is taken in UTC and the device's in its own time zone, and their days of the
// month are compared. If the server reads the 5th at 23:30 UTC and a device two hours ahead reads
// the 6th at 01:30, the days differ by one and the device's stamp is returned. On equal days the
// server's stamp is returned, with its fraction of a second cut off.
int PassportManager::CompletionTimeStamp(double serverTime, std::time_t deviceTime) {
    const auto server = static_cast<std::time_t>(serverTime);
    std::tm serverDate{}, localDate{};
    gmtime_r(&server, &serverDate);
    localtime_r(&deviceTime, &localDate);
    // A device whose own date is a day off the server's keeps its own time, in UTC.
    if (std::abs(serverDate.tm_mday - localDate.tm_mday) == 1) return static_cast<int>(deviceTime);
    return static_cast<int>(server);
}

void PassportManager::IncrementGameEvent(const std::string& gameEventUid) {
    if (gameEventUid.empty()) return;
    PassportInfo& passport = _playerManager->Player().PassportInfo();
    // The count is read before and after the increment so that the stars on both sides can be
    // compared. With goals 1, 3 and 6, going from 2 to 3 completions raises the event, while going
    // from 3 to 4 is stored silently.
    const int before = passport.GetGameEventCompletedCount(gameEventUid);
    passport.IncrementGameEventCompletedCount(
        gameEventUid, CompletionTimeStamp(_timeManager->CurrentTimeStamp(), std::time(nullptr)));
    const int after = passport.GetGameEventCompletedCount(gameEventUid);
    if (CompletedCountToStarIndex(after, gameEventUid) > CompletedCountToStarIndex(before, gameEventUid))
        _eventDispatcher->TriggerEvent(PassportGameEventStateUpdatedEvent::Instance);
}

int PassportManager::GetGameEventLastSeenCompletedCount(std::string_view gameEventUid) const {
    return _playerManager->Player().PassportInfo().GetLastSeenCompletedCount(gameEventUid);
}

void PassportManager::MarkGameEventCurrentCompletedCountSeen(std::string_view gameEventUid) {
    PassportInfo& passport = _playerManager->Player().PassportInfo();
    // Copies the present count, so completions recorded later make the two counts differ again.
    passport.SetLastSeenCompletedCount(gameEventUid, passport.GetGameEventCompletedCount(gameEventUid));
}

bool PassportManager::IsFullProgressRewardCollected(std::string_view gameEventUid) const {
    return _playerManager->Player().PassportInfo().IsFullProgressRewardCollected(gameEventUid);
}

Quest* PassportManager::RanksQuest() const {
    // Looked up at each call: the quests may be made after the passport, and are made anew with their config.
    return _questManager && _questManager->HasQuest(RanksQuestUid) ? _questManager->GetQuest(RanksQuestUid) : nullptr;
}

void PassportManager::GetRankQuestProgress(int& startProgress, int& currentProgress, int& maxProgress) const {
    // Zeroed first, so that the early returns below leave defined values. Start and max are then
    // equal, and a caller must not divide by their difference.
    startProgress = currentProgress = maxProgress = 0;
    Quest* ranks = RanksQuest();
    if (!ranks) return;
    // Refreshed before the quest's state and objectives are read below, since those reads decide
    // which branch is taken.
    _questManager->QuestsConditionsRefresh();
    if (ranks->IsFinished(true)) {
        BDebug::LogError(LogCat::Quest, "Undefined behaviour on rank quest completion");
        return;
    }
    if (ranks->GetState() == QuestState::WaitingForCondition) {
        BDebug::LogError(LogCat::Quest, "Rank quest is not started, that should not be the case");
        // Fixed values for a quest that has not started: with start left at 0, the bar reads
        // "1/3".
        currentProgress = 1;
        maxProgress = 3;
        return;
    }
    const auto& objectives = ranks->GetObjectives();
    const auto reached = [&](const FBConfig::QuestObjectiveConfig& objective) {
        const ObjectiveState state = ranks->GetObjectiveState(objective.Uid());
        return state == ObjectiveState::Done || state == ObjectiveState::Claimed;
    };
    // The first objective that is neither done nor claimed is the current one; the end iterator
    // means that all are reached.
    const auto current = std::ranges::find_if_not(objectives, reached);
    currentProgress = _locationManager->GetUnlockedLocationsCount();
    if (objectives.empty()) {
        BDebug::LogError(LogCat::Quest, "None of the ranks quest objectives are valid");
        maxProgress = 0;
        // Without objectives the bar runs from 0 to the number of configured cities that are not
        // marked as coming soon.
        for (const auto& [uid, city] : _config->Get<FBConfig::LocationConfig>()) maxProgress += !city.IsComingSoon();
    } else if (current == objectives.end()) {
        // With everything reached, the bar stays on the last step, from the last objective but one
        // to the last. A single objective starts from 0.
        maxProgress = objectives.back().ProgressiveObjective();
        startProgress = objectives.size() > 1 ? objectives[objectives.size() - 2].ProgressiveObjective() : 0;
    } else {
        // The bar spans the step between the previous objective and the current one. For
        // objectives of 3, 7 and 12 cities with the first reached and 5 cities unlocked, start is
        // 3, max is 7, and the bar is (5 - 3) / (7 - 3), or half full.
        maxProgress = current->ProgressiveObjective();
        startProgress = current == objectives.begin() ? 0 : std::prev(current)->ProgressiveObjective();
    }
}

// Both parts are needed: the Best stage must be complete, and the page must not have been shown
// already. Whoever shows the page has to add the uid to LocationsAlreadyShown, or it qualifies
// again.
bool PassportManager::ShouldAutoOpenLocationToClaim(const ILocation& location) const {
    return !LocationsAlreadyShown.contains(location.Uid()) && location.GetStageProgress(Stage::Best).Fraction() >= 1;
}

bool PassportManager::ShouldShowBackAfterPOI(ScreenType currentScreen) const {
    return (currentScreen == ScreenType::MapScreen || currentScreen == ScreenType::MainScreen) &&
           !_cityToReopen.empty();
}

void PassportManager::ShowBackAfterPOI() {
    if (_cityToReopen.empty())
        return BDebug::LogError(LogCat::General, "ShowBackAfterPOI is not valid with empty _cityToReopen");
    // The exchange empties _cityToReopen before the page is shown, so the city comes back once per
    // SetCityToReopen.
    ShowCityTab(std::exchange(_cityToReopen, {}));
}

Ref<PassportModalController> PassportManager::ModalController() {
    // The controller is made on first use and kept. If creation yields null nothing is cached, so
    // the next call tries again, and callers must test the result.
    if (!_modalController)
        _modalController = _modalsBuilder->CreateModalView<PassportModalController>(ModalsType::Passport);
    return _modalController;
}

void PassportManager::ShowCityTab(const std::string& locationUid) {
    const auto controller = ModalController();
    if (!controller) return;
    controller->SetupCityTab(locationUid);
    // Priority is requested before ShowModal and with the same tag, as it concerns the next modal
    // that carries it.
    _modalsManager->PrioritizeNextModalWithTag(std::string(PassportTag));
    controller->ShowModal(ShowMode::Delayed, std::string(PassportTag));
}

void PassportManager::ShowPassportModal(PassportTab tab, std::function<void()> hideCallback, std::string tag,
                                        ShowMode showMode) {
    const auto controller = ModalController();
    if (!controller) return;
    controller->Setup(tab);
    // Passed on even when empty, because the controller is reused and could still hold the
    // callback of an earlier showing.
    controller->SetHideCallback(std::move(hideCallback));
    _modalsManager->PrioritizeNextModalWithTag(std::string(PassportTag));
    // An empty tag falls back to PassportTag, which the reveal and the announcement rely on by
    // passing "".
    controller->ShowModal(showMode, tag.empty() ? std::string(PassportTag) : std::move(tag));
}

void PassportManager::ShowPassportModal() {
    const bool onMap = _screensManager->GetCurrentScreenType() == ScreenType::MapScreen;
    ShowPassportModal(onMap ? PassportTab::City : PassportTab::Info, nullptr, std::string(PassportTag),
                      ShowMode::Delayed);
}

void PassportManager::QueueCityPage(std::string tag, std::function<void()> onHidden) {
    // Asks the builder for a view directly instead of going through ModalController, and makes no
    // priority request, so the page waits its turn under the caller's tag.
    const auto passport = _modalsBuilder->CreateModalView<PassportModalController>(ModalsType::Passport);
    if (!passport) return;
    passport->Setup(PassportTab::City);
    if (onHidden) passport->SetHideCallback(std::move(onHidden));
    passport->ShowModal(ShowMode::Delayed, std::move(tag));
}

void PassportManager::ShowAnnouncement() {
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "passport", ""));
    ShowPassportModal(PassportTab::Info, nullptr, "", ShowMode::Delayed);
}

void PassportEventNotifier::Init(IContext& context) {
    // The old subscription is dropped while its dispatcher is still held; once the member is
    // reassigned below, it could no longer be reached.
    DeInit();
    // Without an event bus it counts nothing.
    if (!(_eventDispatcher = context.TryResolve<IEventDispatcher>())) return;
    // One event adds one to the badge. IncrementGameEvent raises at most one per completion, even
    // if that completion passes several goals.
    _eventDispatcher->AddListener<PassportGameEventStateUpdatedEvent>(this, &PassportEventNotifier::OnStateUpdated);
}

void PassportEventNotifier::DeInit() {
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

void PassportMenuItem::Describe(TypeBuilder<PassportMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void PassportMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    context.Inject(_localizationManager, _modalsBuilder, _notifiers, _locationManager);
}

std::string PassportMenuItem::GetLocalizedLockReason() {
    return _localizationManager->getLocalizedText("MENU_PASSPORT_LOCK_REASON");
}

void PassportMenuItem::OnClickAction() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "menu", "Passport"));
    HudMenuItemBase::OnClickAction();
    AudioProxy::PlaySound("MenuButton_Menu");
    const auto controller = _modalsBuilder->CreateModalView<PassportModalController>(ModalsType::Passport);
    if (!controller) return;
    // The checks run in order of priority. An explored city with an unclaimed reward comes first,
    // then other quests on the city tab, then badge quests on the info tab.
    if (_notifiers->GetCityExploredQuestNotifier().GetStatus() >= 1) {
        if (const auto city = _locationManager->GetFirstUnclaimedLocation()) controller->SetupCityTab(city->Uid());
    } else if (_notifiers->GetOtherQuestNotifier().GetStatus() >= 1) {
        controller->Setup(PassportTab::City);
    } else if (_notifiers->GetBadgeQuestNotifier().GetStatus() >= 1 ||
               _notifiers->GetPassportNotifier().GetStatus() == 0) {
        controller->Setup(PassportTab::Info);
    } else {
        controller->Setup(PassportTab::Events);
    }
    controller->ShowModal(ShowMode::Delayed, std::string(PassportManager::PassportTag));
}

}  // namespace QFN
