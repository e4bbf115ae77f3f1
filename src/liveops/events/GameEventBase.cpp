#include "liveops/events/GameEventBase.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/log/BDebug.h"
#include "core/util/EnumExtensions.h"
#include "core/util/StringExtensions.h"
#include "level/screen/LevelHelper.h"
#include "ui/localization/ILocalizationManager.h"

namespace QFN {
namespace {

using namespace std::chrono;
namespace Schedules = SchedulableConfigUtils;

QFN_ENUM(DayOfWeek, int, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

std::vector<IComparableEvent*>& ScratchList() {
    static std::vector<IComparableEvent*> list;
    return list;
}

}  // namespace

GameEventBase::GameEventBase(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                             IGlobalGameEventChangesNotifier& changeNotifier)
    : EventConfig(std::move(eventConfig)), _dataProvider(dataProvider), _changeNotifier(changeNotifier) {
    context.Inject(_accountManager, _config, _playerManager, _localizationManager);
    _schedulingType = ParseEnum<QFN::SchedulingType>(EventConfig->SchedulingType).value_or(QFN::SchedulingType::None);
    if (_schedulingType == QFN::SchedulingType::None)
        BDebug::LogError(LogCat::General, "Scheduling type is {} for game event {}", EventConfig->SchedulingType,
                         Uid());
    if (GameEventStateProxy* proxy = StateProxy()) State = proxy->GetGameEventState(Uid());
    if (!Trim(EventConfig->WeekdaysSchedule).empty()) {
        auto& days = _activeWeekDays.emplace();
        for (const auto name : Split(EventConfig->WeekdaysSchedule, ','))
            days.emplace_back(ToUnderlying(TryParseToEnum<DayOfWeek>(Trim(name), true)));
        if (_schedulingType == QFN::SchedulingType::Weekday && Duration() != std::ssize(days))
            BDebug::LogError(LogCat::General, "Duration in days {} does not fit number of days in {}", Duration(),
                             EventConfig->WeekdaysSchedule);
    }
}

GameEventBase::~GameEventBase() = default;

GameEventStatus GameEventBase::Status() const {
    return State ? static_cast<GameEventStatus>(State->Status) : GameEventStatus::Missing;
}

GameEventStateProxy* GameEventBase::StateProxy() const { return _dataProvider.StateProxy(); }

TimeSpan GameEventBase::GetTimeLeft(const std::string&) const {
    if (_schedulingType == QFN::SchedulingType::None) return {};
    return Schedules::GetTimeLeft(Schedule(), _dataProvider);
}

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

int GameEventBase::PreviousTotalScore() const { return State ? State->CurrentScore - State->LastAddedScoreDelta : 0; }

GameEventCurrencyFlowData GameEventBase::GetCurrencyFlowAnalyticsData() const {
    BDebug::LogError(LogCat::General, "GetCurrencyFlowAnalyticsData not implemented for {}", ClassName());
    return {};
}

float GameEventBase::TimeProgress() const {
    const float length = static_cast<float>(Duration()) * 86400.0f;
    const auto left = static_cast<float>(TotalSeconds(GetTimeLeft()));
    return (length - left) / length;
}

bool GameEventBase::ShouldBeAutoShown() const {
    if (ShouldNeverAutoShow() || !State) return false;
    if (_dataProvider.IsInDebugMode() && !GameEventStatusExtensions::IsReadyToLaunch(Status())) return true;
    return WaitingToShowResult() || State->WaitingForShowcase;
}

bool GameEventBase::ActiveTimeNow() const { return DoesMyTimeSpanContain(_dataProvider.GetCurrentUtcDateTime()); }

bool GameEventBase::DoesMyTimeSpanContain(DateTime currentUtcDateTime) const {
    if (_schedulingType == QFN::SchedulingType::None) return false;
    return Schedules::DoesMyTimeSpanContain(Schedule(), _dataProvider, currentUtcDateTime);
}

DateTime GameEventBase::GetLastStartTime() const {
    if (_schedulingType == QFN::SchedulingType::None) return MinDateTime;
    return Schedules::GetLastStartTime(Schedule(), _dataProvider);
}

DateTime GameEventBase::GetNextStartTime() const {
    if (_schedulingType == QFN::SchedulingType::None) return MinDateTime;
    return Schedules::GetNextStartTime(Schedule(), _dataProvider);
}

DateTime GameEventBase::GetNextEndTime() const {
    if (_schedulingType == QFN::SchedulingType::None) return MinDateTime;
    return Schedules::GetNextEndTime(Schedule(), _dataProvider);
}

float GameEventBase::SortOrderOfLevel(const std::string& levelUid) const {
    return LevelHelper::GetLevelSortOrder(*_config, levelUid);
}

void GameEventBase::TryProcessState() {
    const DateTime now = _dataProvider.GetCurrentUtcDateTime();
    const GameEventStatus status = Status();
    if (IsReadyToRelease()) {
        Release();
    } else if (GameEventStatusExtensions::IsReadyToLaunch(status)) {
        const TamSprigProfile* profile = _dataProvider.OwnProfile();
        const std::string highest = profile ? profile->HighestPassedLevelId() : std::string();
        if (SortOrderOfLevel(EventConfig->RequiredLevelUid) <= SortOrderOfLevel(highest) && DoesMyTimeSpanContain(now))
            Launch(status);
    } else if (status == GameEventStatus::Active) {
        if (DoesMyTimeSpanContain(now)) {
            EndAndReleaseIfTimeWindowMissed();
        } else {
            State->Status = static_cast<int>(GetExpirationStatus());
            HandleExpiration();
            if (IsReadyToRelease()) Release();
        }
    }
    if (State && State->WaittingToBeNotified) _notifier.SetNotifier(1);
}

void GameEventBase::Launch(GameEventStatus currentStatus) {
    GameEventStateProxy* proxy = StateProxy();
    GameEventStateProxy::State state;
    if (proxy)
        state = currentStatus == GameEventStatus::Missing ? proxy->CreateGameEventState(Uid())
                                                          : proxy->GetGameEventState(Uid());
    if (!state) {
        BDebug::LogError(LogCat::General, "Fail to launch {}", Uid());
        return;
    }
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
    State->EventLaunchUnixUtcTime = static_cast<double>(ToUnixTimeSeconds(GetLastStartTime()));
    State->FailedAttempts = 0;
    HandleLaunch();
}

void GameEventBase::EndAndReleaseIfTimeWindowMissed() {
    if (!State || State->EventLaunchUnixUtcTime <= 0) return;
    const auto start = static_cast<double>(ToUnixTimeSeconds(GetLastStartTime()));
    if (std::abs(start - State->EventLaunchUnixUtcTime) <= 0.1) return;
    State->Status = static_cast<int>(GetExpirationStatus());
    HandleExpiration();
    if (IsReadyToRelease()) Release();
}

bool GameEventBase::SecondsPassedSinceLastRecordedEndTime(double seconds) const {
    if (!State || State->EventLaunchUnixUtcTime <= 0) return true;
    const DateTime launch = FromUnixTimeSecondsUtc(State->EventLaunchUnixUtcTime);
    const DateTime end =
        _schedulingType == QFN::SchedulingType::Debug ? launch + minutes(Duration()) : launch + days(Duration());
    return TotalSeconds(_dataProvider.GetCurrentUtcDateTime() - end) > seconds;
}

void GameEventBase::Release() {
    if (GameEventStateProxy* proxy = StateProxy()) proxy->ReleaseGameEventState(Uid());
    State.reset();
}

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
    return EventConfig->IsDoubleScoreStreakEnabled && State && State->FailedAttempts < (includeCurrentAttempt ? 2 : 1);
}

namespace GameEventUtils {

std::function<TimeSpan(const std::string&)> CountdownOf(GameEventBase& gameEvent) {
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
    std::ranges::sort(list, [](const IComparableEvent* x, const IComparableEvent* y) {
        if (x->StatusInt() != y->StatusInt()) return x->StatusInt() > y->StatusInt();
        const bool xMayor = x->GameplayType() == GameEventGameplayType::Mayor;
        const bool yMayor = y->GameplayType() == GameEventGameplayType::Mayor;
        if (xMayor != yMayor) return yMayor;
        return x->GetTimeLeft() < y->GetTimeLeft();
    });
    IComparableEvent* first = list.front();
    list.clear();
    return first;
}

}  // namespace GameEventUtils
}  // namespace QFN
