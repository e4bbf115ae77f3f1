/*
 * Runs the life of a timed event: it restores the saved state, launches the event when its level
 * and window allow, expires it when the window has gone, and releases the record when the claims
 * rules say so. TryProcessState drives this, and derived kinds hook in through virtuals such as
 * HandleLaunch, HandleExpiration and GetExpirationStatus. State is the shared ground: the status,
 * score and flags live in it, and it is null while the event is Missing, so methods check it
 * before use. The utilities at the end pick the preferred event and build countdowns.
 */
#include "liveops/events/GameEventBase.h"

#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/TamSprigProfile.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"
#include "util/EnumExtensions.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

// One list is shared by all calls of GetHighestPriorityEvent, which saves an allocation on each. A
// predicate must therefore not call that function itself: the inner call would clear the list that
// the outer one is filling.
std::vector<IComparableEvent*>& ScratchList() {
    static std::vector<IComparableEvent*> list;
    return list;
}

}  // namespace

// The window is built from the EventConfig member, since the parameter has been moved from by
// then. This relies on EventConfig being declared before _window, and on the config not being
// null.
GameEventBase::GameEventBase(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                             IGlobalGameEventChangesNotifier& changeNotifier)
    : EventConfig(std::move(eventConfig)),
      _dataProvider(dataProvider),
      _changeNotifier(changeNotifier),
      _window(*EventConfig, dataProvider) {
    context.Inject(_accountManager, _config, _playerManager, _localizationManager);
    // Picks up a run that was saved earlier. Without a proxy State stays null and the event reads
    // as Missing.
    if (GameEventStateProxy* proxy = StateProxy()) State = proxy->GetGameEventState(Uid());
}

GameEventBase::~GameEventBase() = default;

GameEventStatus GameEventBase::Status() const {
    // The status is kept as a plain number in the saved state, so renumbering the enumerators
    // would change the meaning of existing records.
    return State ? static_cast<GameEventStatus>(State->Status) : GameEventStatus::Missing;
}

GameEventStateProxy* GameEventBase::StateProxy() const { return _dataProvider.StateProxy(); }

// Uids that differ only in digits share one resource: "harvest12" and "harvest13" both give
// "harvest".
std::string GameEventBase::EventResourceId() const { return RemoveDigits(Uid()); }

bool GameEventBase::ShouldKeepResourceLoaded() const {
    return State && GameEventStatusExtensions::ShouldKeepResourceLoaded(Status());
}

std::string GameEventBase::Localize(const std::string& textId) const {
    return _localizationManager->getLocalizedText(textId);
}

std::string GameEventBase::ShortNameText() const { return Localize(EventConfig->ShortName); }
std::string GameEventBase::NameText() const { return Localize(EventConfig->DisplayName); }
std::string GameEventBase::DescriptionText() const { return Localize(EventConfig->DisplayDescription); }
std::string GameEventBase::DetailsText() const { return Localize(EventConfig->DisplayDetails); }
std::string GameEventBase::VictoryMessageText() const { return Localize(EventConfig->VictoryMessage); }
std::string GameEventBase::FailureMessageText() const { return Localize(EventConfig->FailureMessage); }
std::string GameEventBase::WanderfeedInvitationMessageText() const {
    return Localize(EventConfig->WanderfeedInvitationMessage);
}

// With a score of 50 and a last delta of 8 this gives 42. Once MarkClean has zeroed the delta, it
// equals the current score.
int GameEventBase::PreviousTotalScore() const { return State ? State->CurrentScore - State->LastAddedScoreDelta : 0; }

std::string GameEventBase::ClassName() const {
    switch (GameplayType()) {
        case GameEventGameplayType::Completion: return "CompletionGameEvent";
        case GameEventGameplayType::Competition: return "CompetitionGameEvent";
        case GameEventGameplayType::Collection: return "CollectionGameEvent";
        case GameEventGameplayType::SideMap: return "SideMapGameEvent";
        case GameEventGameplayType::Mayor: return "MayorGameEvent";
        default: return "GameEventBase";
    }
}

GameEventCurrencyFlowData GameEventBase::GetCurrencyFlowAnalyticsData() const {
    BDebug::LogError(LogCat::General, "GetCurrencyFlowAnalyticsData not implemented for {}", ClassName());
    return {};
}

bool GameEventBase::ShouldBeAutoShown() const {
    if (ShouldNeverAutoShow() || !State) return false;
    // In debug mode any status past the launchable ones is enough; otherwise a result or a
    // showcase must be waiting.
    if (_dataProvider.IsInDebugMode() && !GameEventStatusExtensions::IsReadyToLaunch(Status())) return true;
    return WaitingToShowResult() || State->WaitingForShowcase;
}

float GameEventBase::SortOrderOfLevel(const std::string& levelUid) const {
    return LevelHelper::GetLevelSortOrder(*_config, levelUid);
}

// At most one of the three branches runs in a call. An event released by the first branch can thus
// be launched again by a later call at the earliest.
void GameEventBase::TryProcessState() {
    const DateTime now = _window.Now();
    const GameEventStatus status = Status();
    if (IsReadyToRelease()) {
        Release();
    } else if (GameEventStatusExtensions::IsReadyToLaunch(status)) {
        const TamSprigProfile* profile = _dataProvider.OwnProfile();
        const std::string highest = profile ? profile->HighestPassedLevelId() : std::string();
        // The required level itself is enough: having just passed it makes both sort orders equal.
        if (SortOrderOfLevel(EventConfig->RequiredLevelUid) <= SortOrderOfLevel(highest) && DoesMyTimeSpanContain(now))
            Launch(status);
    } else if (status == GameEventStatus::Active) {
        if (DoesMyTimeSpanContain(now)) {
            // An open window does not prove that the run belongs to it, since a repeating schedule
            // may have moved on to a later one.
            EndAndReleaseIfTimeWindowMissed();
        } else {
            // The new status must be in place before HandleExpiration and IsReadyToRelease, as the
            // release rule is looked up by status.
            State->Status = static_cast<int>(GetExpirationStatus());
            HandleExpiration();
            if (IsReadyToRelease()) Release();
        }
    }
    // State is tested again because a release above may have reset it.
    if (State && State->WaittingToBeNotified) _notifier.SetNotifier(1);
}

void GameEventBase::Launch(GameEventStatus currentStatus) {
    GameEventStateProxy* proxy = StateProxy();
    GameEventStateProxy::State state;
    // A Missing event has no record yet and gets a new one; any other status reuses the record
    // that is already saved.
    if (proxy)
        state = currentStatus == GameEventStatus::Missing ? proxy->CreateGameEventState(Uid())
                                                          : proxy->GetGameEventState(Uid());
    if (!state) {
        BDebug::LogError(LogCat::General, "Fail to launch {}", Uid());
        return;
    }
    // Only a record with status None may start. This keeps a repeated launch from wiping the score
    // of a run in progress or already finished.
    if (static_cast<GameEventStatus>(state->Status) != GameEventStatus::None) {
        BDebug::LogError(LogCat::General, "Can not launch event because it already has status {}",
                         static_cast<GameEventStatus>(state->Status));
        return;
    }
    state->WaitingForShowcase = true;
    state->JustStarted = true;
    state->Status = static_cast<int>(GameEventStatus::Active);
    state->CurrentScore = 0;
    State = state;
    // The start of the window is stored, not the moment of launch. IsRunOfEarlierWindow compares
    // it with the latest window start, so the actual launch moment would make a fresh run look
    // like an old one.
    State->EventLaunchUnixUtcTime = static_cast<double>(ToUnixTimeSeconds(GetLastStartTime()));
    State->FailedAttempts = 0;
    // Called last, so that an override finds State set and filled in.
    HandleLaunch();
}

void GameEventBase::EndAndReleaseIfTimeWindowMissed() {
    if (!IsRunOfEarlierWindow()) return;
    State->Status = static_cast<int>(GetExpirationStatus());
    HandleExpiration();
    if (IsReadyToRelease()) Release();
}

bool GameEventBase::IsRunOfEarlierWindow() const {
    // A record without a launch time is never taken for an old run. For a weekly schedule, the
    // stored start and the new one lie 604800 seconds apart, so the old run is recognized as soon
    // as the next window opens.
    return State && State->EventLaunchUnixUtcTime > 0 && _window.StartsOtherThan(State->EventLaunchUnixUtcTime);
}

bool GameEventBase::SecondsPassedSinceLastRecordedEndTime(double seconds) const {
    // With no recorded run there is no end to wait for, so any wait counts as over. Otherwise a
    // three-day run ends 259200 seconds after its start, and a wait of 3600 is over once more than
    // 262800 have passed.
    if (!State || State->EventLaunchUnixUtcTime <= 0) return true;
    const DateTime end = _window.EndOf(FromUnixTimeSecondsUtc(State->EventLaunchUnixUtcTime));
    return TotalSeconds(_window.Now() - end) > seconds;
}

// Drops both the saved record and this object's hold on it. Code that runs after a release must
// check State again.
void GameEventBase::Release() {
    if (GameEventStateProxy* proxy = StateProxy()) proxy->ReleaseGameEventState(Uid());
    State.reset();
}

void GameEventBase::DebugSetScore(int score) {
    if (!State || !_score.Goal) return;
    State->CurrentScore = score;
    State->LastAddedScoreDelta = 0;
    // With a goal of 100, a score of 99 gives Active and 100 gives Accomplished, so a lower score
    // can also take an accomplished event back to Active.
    State->Status = static_cast<int>(score < *_score.Goal ? GameEventStatus::Active : GameEventStatus::Accomplished);
}

int GameEventBase::GenerateScore(Stage stage) {
    const auto meta = _dataProvider.GetMetaConfig();
    return _score.PointsOfLevel(stage, *this, meta.get());
}

bool GameEventBase::IsTakingScore() const {
    if (State && Status() == GameEventStatus::Active) return true;
    BDebug::LogError(LogCat::General, "Trying to add score to not active event {}", Uid());
    return false;
}

bool GameEventBase::IsReadyToRelease() const {
    const EventClaims::Release* release = _claims.ReleaseIn(Status());
    // A status without a release rule keeps its record.
    if (!release) return false;
    switch (release->When) {
        case EventClaims::ReleaseWhen::AtOnce: return true;
        // A run of an earlier window is over too, though the schedule's window is open again: the new run waits
        // for this record to go.
        case EventClaims::ReleaseWhen::OnceWindowClosed: return !ActiveTimeNow() || IsRunOfEarlierWindow();
        // An open window is the whole test, so a run that expires because a later window is
        // already open can be released in the same step.
        case EventClaims::ReleaseWhen::OnceNextWindowOpens: return ActiveTimeNow();
    }
    return false;
}

std::optional<GameEventReward> GameEventBase::ClaimReward() {
    const EventClaims::Claim* claim = _claims.ClaimIn(Status());
    if (!claim) {
        BDebug::LogError(LogCat::General, "Can not claim game event {} reward in status {}", Uid(), Status());
        return std::nullopt;
    }
    // The status moves on before the listener is told, so OnAccomplishClaim already sees the
    // status after the claim. The reward is only returned; handing it out is up to the caller.
    State->Status = static_cast<int>(claim->To);
    std::optional<GameEventReward> reward = claim->Reward;
    if (claim->Accomplishes) _changeNotifier.OnAccomplishClaim(*this);
    return reward;
}

// Settles what the pop-up has shown. LastAddedScoreToShow, which the HUD still has to animate, is
// left alone.
void GameEventBase::MarkClean() {
    if (!State) {
        BDebug::LogError(LogCat::General, "State {} is not supposed to have null state", Uid());
        return;
    }
    State->WaitingForShowcase = false;
    State->WaittingToBeNotified = false;
    State->JustStarted = false;
    State->LastAddedScoreDelta = 0;
    _notifier.SetNotifier(0);
}

bool GameEventBase::ShouldShowHudIcon() const {
    if (ShouldNeverShowHudIcon()) return false;
    switch (Status()) {
        case GameEventStatus::Active:
        case GameEventStatus::Accomplished:
        case GameEventStatus::AccomplishedWanderfeedViewed:
        case GameEventStatus::Ended: return true;
        // After the reward has been collected, the icon stays only as long as the window is open.
        case GameEventStatus::AccomplishmentRewardCollected: return ActiveTimeNow();
        default: return false;
    }
}

void GameEventBase::IncrementFailedAttempt() {
    if (State) ++State->FailedAttempts;
}

void GameEventBase::DecrementFailedAttempt() {
    if (State) State->FailedAttempts = std::max(0, State->FailedAttempts - 1);
}

bool GameEventBase::IsDoubleScoreStreakActive(bool includeCurrentAttempt) const {
    // The level being played already counts as one failure, so a caller asking in the middle of it
    // passes true to allow for that. With 0 failures the streak holds either way, with 1 only when
    // the current attempt is included, with 2 not at all.
    return EventConfig->IsDoubleScoreStreakEnabled && State && State->FailedAttempts < (includeCurrentAttempt ? 2 : 1);
}

namespace GameEventUtils {

std::function<TimeSpan(const std::string&)> CountdownOf(GameEventBase& gameEvent) {
    // The status is read once, when the countdown is made. A countdown made while the timer does
    // not run stays at zero even if the status changes later.
    if (!GameEventStatusExtensions::ShouldRunTimer(gameEvent.Status()))
        return [](const std::string&) { return TimeSpan{}; };
    return [timed = Ref<GameEventBase>(&gameEvent)](const std::string& argument) {
        const GameEventBase* event = timed.Get();
        return event ? event->GetTimeLeft(argument) : TimeSpan{};
    };
}

IComparableEvent* GetHighestPriorityEvent(const std::function<bool(IComparableEvent&)>& predicate,
                                          const std::vector<IComparableEvent*>& events) {
    std::vector<IComparableEvent*>& list = ScratchList();
    list.clear();
    for (IComparableEvent* event : events)
        if (event && predicate(*event)) list.push_back(event);
    if (list.empty()) return nullptr;
    // Among events of equal status, a mayor event with one hour left comes after another kind with
    // five hours left; time decides only between two mayor events or two others. Status is
    // compared by its number, so the order of the enumerators sets the priority.
    std::ranges::sort(list, [](const IComparableEvent* x, const IComparableEvent* y) {
        if (x->StatusInt() != y->StatusInt()) return x->StatusInt() > y->StatusInt();
        const bool xMayor = x->GameplayType() == GameEventGameplayType::Mayor;
        const bool yMayor = y->GameplayType() == GameEventGameplayType::Mayor;
        if (xMayor != yMayor) return yMayor;
        return x->GetTimeLeft() < y->GetTimeLeft();
    });
    IComparableEvent* first = list.front();
    // Emptied before returning so that the static list keeps no pointers to events that may be
    // destroyed later.
    list.clear();
    return first;
}

}  // namespace GameEventUtils
}  // namespace QFN
