/*
 * Turns the saved tour history, the schedule window and the player's level progress into one
 * current daily tour, and keeps it in step with level results. UpdateCurrentDailyEvent restores
 * the last saved tour if it belongs to the present window, or else CreateNewDailyEvent picks a
 * config, a word, a city and its levels and appends the new record to the history. Both paths end
 * in SetDailyEvent, which moves the subscriptions to the new tour. Level results then go through
 * OnLevelFinished and OnLevelUnfinished, which unlock a letter or take the streak back. The
 * history and the tour's record share one saved object.
 */
#include "liveops/daily/DailyEventManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <stdexcept>

#include "account/level/ILocation.h"
#include "account/level/LevelPlayEvents.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "config_records/EventRecords.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/locks/LockManager.h"
#include "util/ListExtensions.h"

namespace QFN {

// Returns the list inside the player's own data, not a copy, so changes made through it change the
// saved history although the method is const.
std::vector<std::shared_ptr<PBGame::PBDailyEventRecord>>& DailyEventManager::History() const {
    return _playerManager->Player().PlayerDO().DailyEventsHistory;
}

// The pointer leads into the current tour's record, so do not keep it across a SetDailyEvent call.
const std::vector<DailyEventLevelProgress>* DailyEventManager::Levels() const {
    return _dailyEvent ? &_dailyEvent->Record().LevelProgress : nullptr;
}

void DailyEventManager::SetDailyEvent(DailyEventPtr dailyEvent) {
    // Leaving here keeps the existing subscriptions single and sends no update event for a tour
    // that did not change.
    if (dailyEvent == _dailyEvent) return;
    // The old record may outlive this call in other hands. Without the removal its later changes
    // would still raise this manager's events and the count of completed tours.
    if (_dailyEvent) {
        _dailyEvent->Record().OnStateChangedEvent.RemoveAll(this);
        _dailyEvent->Record().OnLevelStateChangedEvent.RemoveAll(this);
    }
    _dailyEvent = std::move(dailyEvent);
    // Goes out with null when the tour is removed. The handlers are added only afterwards, so a
    // state change made during this call is neither counted nor forwarded here.
    OnDailyEventChange(_dailyEvent.get());
    if (_dailyEvent) {
        // The count rises before the event is forwarded, so a listener to the Completed state
        // already reads the new number.
        _dailyEvent->Record().OnStateChangedEvent.Add(this, [this](DailyEventRecordState state) {
            if (state == DailyEventRecordState::Completed)
                ++_playerManager->Player().PlayerDO().NumberOfCompletedDailyTours;
            OnDailyEventStateChangedEvent(state);
        });
        _dailyEvent->Record().OnLevelStateChangedEvent.Add(this, [this] { OnLevelStateChangedEvent(); });
    }
    if (_initialised && _eventDispatcher) _eventDispatcher->TriggerEvent(DailyEventUpdatedEvent{});
}

void DailyEventManager::OnConfigUpdated(IConfig&, const UpdatedConfigs& updatedConfigs) {
    // Only the current tour is bound again. Its record object stays the same, so the subscriptions
    // made in SetDailyEvent remain valid.
    if (_dailyEvent && updatedConfigs.Overlaps<PBConfig::DailyEventConfig>()) BindConfig(_dailyEvent->Record());
}

void DailyEventManager::BindConfig(DailyEventRecord& record) const {
    const auto& uid = record.EventConfigUid();
    auto config = _config->Get<PBConfig::DailyEventConfig>().Find(uid);
    if (!config) {
        BDebug::LogError(LogCat::General, "Daily event config not found for uid={}", uid);
        // Binding null replaces whatever an earlier bind left, so a config removed by an update
        // does not stay attached to the record.
        record.Bind(nullptr, {});
        return;
    }
    std::string name;
    // A missing name key is only logged: the config is still bound below, with an empty name.
    if (config->NameLocKey.empty()) {
        BDebug::LogError(LogCat::General, "Daily event name is not assigned. EventUID={}", uid);
    } else {
        // A name that the texts lack is logged by the localization, and stands as its key.
        name = _localizationManager->getLocalizedText(config->NameLocKey);
        if (name.empty()) {
            BDebug::LogError(LogCat::General, "Daily event name {} could not be localized", config->NameLocKey);
            name = config->NameLocKey;
        }
    }
    record.Bind(std::move(config), std::move(name));
}

// The config is bound before the record is handed out, so the tour built around it starts with its
// config and name in place.
std::shared_ptr<DailyEventRecord> DailyEventManager::MakeRecord(std::shared_ptr<PBGame::PBDailyEventRecord> saved) {
    auto record = std::make_shared<DailyEventRecord>(std::move(saved), _locationManager.Get());
    BindConfig(*record);
    return record;
}

DailyEventPtr DailyEventManager::MakeDailyEvent(const Interval& interval,
                                                std::shared_ptr<PBGame::PBDailyEventRecord> saved) {
    // The lambda keeps this raw pointer, so the time service must outlive every tour made here.
    const auto* clock = _timeController.Get();
    // The word class is needed: inside this class the plain name DailyEvent means the accessor
    // method, which hides the type.
    return std::make_shared<class DailyEvent>(
        interval, MakeRecord(std::move(saved)), [clock] { return clock->GetCurrentDateTime(); }, _levelsOrdering.Get());
}

DateTime DailyEventManager::GetCurrentUtcDateTime() const { return _timeController->GetCurrentDateTime(); }

// GetInterval turns a relative schedule away before it passes this object on as the data provider,
// so on that path this is not expected to be reached.
DateTime DailyEventManager::GetRelativeTimelineStart() const {
    throw std::logic_error("Weekend tour event does not allow relative scheduling type");
}

// Without a schedule the start falls at 00:00 UTC.
std::pair<int, int> DailyEventManager::GetUtcHourAndMinuteToStart() const {
    const auto schedule = _config->TryGetDefaultFromDictionary<PBConfig::WeekendTourScheduleConfig>();
    return schedule ? std::pair{schedule->UtcHourToStart, schedule->UtcMinuteToStart} : std::pair{0, 0};
}

Interval DailyEventManager::GetInterval() const {
    const auto schedule = _config->TryGetDefaultFromDictionary<PBConfig::WeekendTourScheduleConfig>();
    // The tour has no relative timeline: such a schedule is refused, and the tour takes today as it does without one.
    const bool relative = schedule && ParseEnum<SchedulingType>(schedule->SchedulingType) == SchedulingType::Relative;
    // The exchange sets the flag and returns its old value, so only the first relative schedule is
    // logged. The left operand is tested first, so other schedules leave the flag alone. It is
    // mutable because this method is const.
    if (relative && !std::exchange(_relativeScheduleReported, true))
        BDebug::LogError(LogCat::General, "Weekend tour event does not allow relative scheduling type");
    if (!schedule || relative) {
        // The device's date, as the schedule would have none.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 arrives as 124, 2 and 5, and
        // becomes 2024, 3 and 5 here.
        const DateTime midnight{
            std::chrono::sys_days{std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday}};
        return Interval::Make(midnight, 0, midnight);
    }
    // This object is passed as the data provider, so the start times are worked out with the
    // current time and start hour given by the overrides above.
    const SchedulableConfig config(*schedule);
    return Interval::Make(SchedulableConfigUtils::GetLastStartTime(config, *this), schedule->DurationInDays,
                          SchedulableConfigUtils::GetNextStartTime(config, *this));
}

bool DailyEventManager::IsEventFinishedFromConfig() const {
    // The end belongs to the finished side: at exactly EndDateTime this is already true. The
    // window is worked out anew on each call.
    return GetCurrentUtcDateTime() >= GetInterval().EndDateTime;
}

bool DailyEventManager::IsTimeForNextEventFromConfig() const {
    return GetCurrentUtcDateTime() >= GetInterval().StartDateTimeForNextEvent;
}

bool DailyEventManager::IsLockOpen(std::string_view uid, std::string_view fallbackLevel) const {
    // The configured lock decides whenever it exists. Without one the error is logged and the
    // fallback level in the city "paris" decides: it must have at least one stage, and a city that
    // is not found keeps the lock closed.
    if (_lockManager->IsExistConfig(uid, LockItemType::DailyTour))
        return !_lockManager->IsLocked(uid, LockItemType::DailyTour);
    BDebug::LogError(LogCat::General,
                     "Daily Tour lock config not set in LockItemConfig. Add item with uid='{}', type='{}' and "
                     "match3level unlock condition",
                     uid, LockItemType::DailyTour);
    const auto paris = _locationManager->GetLocationByUid("paris");
    return paris && paris->GetLevelStage(fallbackLevel) > 0;
}

bool DailyEventManager::IsReachedRequiredLevel() const {
    // A player with a current tour or a saved one counts as admitted without a look at the lock,
    // so a later change of the lock config does not shut them out.
    if (_dailyEvent || !History().empty()) return true;
    return IsLockOpen(LOCK_DAILYEVENT_UID, "paris40");
}

bool DailyEventManager::HasReachedRequiredPreviewLevel() const {
    // Whoever may play may also see the preview, so the preview lock matters only before the main
    // one opens.
    return IsReachedRequiredLevel() || IsLockOpen(PREVIEW_DAILYEVENT_UID, "paris22");
}

void DailyEventManager::UpdateCurrentDailyEvent() {
    const Interval interval = GetInterval();
    auto& history = History();
    const auto last = history.empty() ? nullptr : history.back();
    // A saved tour is taken up again only if its EventId matches the present window and it has
    // levels. The null test must come first, as the others read through the pointer.
    if (!last || last->EventId != interval.EventRecordId || last->LevelProgress.empty() || DebugCreateNewOnStart) {
        CreateNewDailyEvent();
        return;
    }
    SetDailyEvent(MakeDailyEvent(interval, last));
    const auto state = _dailyEvent->Record().State();
    // A tour in another state, such as BrandNew or Completed, stays as restored, whatever the
    // time.
    if (state != DailyEventRecordState::InProgress && state != DailyEventRecordState::EventIsOverPlayerSuccess &&
        state != DailyEventRecordState::EventIsOverPlayerFail)
        return;
    const DateTime now = GetCurrentUtcDateTime();
    const bool due = now >= interval.StartDateTimeForNextEvent;
    // A tour the player has won is replaced before the next window begins. CheckNextTour then
    // offers the new one behind the next-tour button.
    const bool early = state == DailyEventRecordState::EventIsOverPlayerSuccess && !due;
    if (due || early) {
        CreateNewDailyEvent();
        if (early) CheckNextTour();
    } else if (state == DailyEventRecordState::InProgress && now >= interval.EndDateTime) {
        _dailyEvent->Record().SetState(DailyEventRecordState::EventIsOverPlayerFail);
    }
}

void DailyEventManager::CheckNextTour() {
    // The flag is set before it is tested, so a brand new tour gets its button within the same
    // call.
    if (_dailyEvent && _dailyEvent->Record().IsBrandNewWithoutCurrentLevel()) ShouldMoveToNextTour = true;
    if (ShouldMoveToNextTour && _dailyEvent) _dailyEvent->SetIsNextTourButtonState(true);
}

void DailyEventManager::CreateNewDailyEvent() {
    // When the current tour is waiting behind its button, this call only accepts it: the button
    // state is cleared, the pop-up refreshed, and no further tour is made.
    if (_dailyEvent && _dailyEvent->IsNextTourButtonState()) {
        _dailyEvent->SetIsNextTourButtonState(false);
        RefreshPopupStateSwitcher();
        return;
    }
    const Interval interval = GetInterval();
    auto& history = History();
    // Stays empty for a player's first tour. Otherwise the current tour gives the uid, and the
    // last saved one stands in when none is loaded.
    std::string previousUid;
    if (_dailyEvent) {
        previousUid = _dailyEvent->Record().EventConfigUid();
    } else if (!history.empty()) {
        previousUid = history.back()->EventConfigUid;
    }
    // Must come before the push_back: choosing the uid can empty the history, which would drop a
    // record added earlier.
    auto saved = CreateNewEventRecord(interval, previousUid);
    // The state is set before MakeDailyEvent wraps the record, so the tour is BrandNew from its
    // first moment and no state change is announced.
    saved->State = static_cast<int>(DailyEventRecordState::BrandNew);
    history.push_back(saved);
    SetDailyEvent(MakeDailyEvent(interval, std::move(saved)));
}

std::shared_ptr<PBGame::PBDailyEventRecord> DailyEventManager::CreateNewEventRecord(const Interval& interval,
                                                                                    std::string_view previousEventUid) {
    const std::string uid = GetNextEventUid(previousEventUid);
    const auto configs = _config->Get<PBConfig::DailyEventConfig>();
    // The uid is empty when there are no keys, and with no configs at all the word falls back to
    // DEFAULT_WORD.
    auto config = uid.empty() ? (configs.empty() ? nullptr : configs.ElementAt(0).second) : configs.Find(uid);
    std::string words = config ? std::string(config->Word) : std::string(DEFAULT_WORD);
    if (DebugCreateNewOnStart) words = "Default";

    auto record = std::make_shared<PBGame::PBDailyEventRecord>();
    record->EventConfigUid = uid;
    // UpdateCurrentDailyEvent compares this id with the window's to tell whether the saved tour is
    // still the right one.
    record->EventId = interval.EventRecordId;
    record->Word = DailyEventRecord::SelectRandomWord(words);

    auto letters = DailyEventRecord::DistinctLetters(record->Word);
    // Shuffling before the cut decides which letters remain. A word with seven different letters,
    // such as "default", loses one at random, as the limit is six.
    Shuffle(letters);
    const int count = std::min(static_cast<int>(letters.size()), MaxCharacterNumber);
    const auto levels = GetRandomLevels(count);
    // Letter i goes with level i. The levels come in map order and the letters shuffled, so the
    // word is not spelled along the route. If the city gives fewer levels than asked, the letters
    // left over are dropped.
    for (int i = 0; i < count && i < static_cast<int>(levels.size()); ++i)
        record->LevelProgress.push_back({.Char = letters[i], .LevelHashCode = levels[i], .State = 0});
    return record;
}

std::string DailyEventManager::ChooseNextUid(const std::vector<std::string>& keys, std::string_view currentUid,
                                             std::vector<std::string>& history, double installDate) {
    if (keys.empty()) return {};
    // Converting a double beyond the range of int is undefined, so such dates, and those that are
    // not finite, take the smallest int instead.
    const int seed = std::isfinite(installDate) && std::abs(installDate) < 2147483648.0
                         ? static_cast<int>(installDate)
                         : std::numeric_limits<int>::min();
    // A generator of our own, so that one install date always replays one sequence.
    std::minstd_rand generator(static_cast<std::uint32_t>(seed) % 2147483647u + 1u);
    // The mask keeps the number within 31 bits, so the int is not negative and the remainders
    // below are usable as indices.
    const auto draw = [&generator] { return static_cast<int>(generator() & 0x7FFFFFFF); };

    const auto found = std::ranges::find(keys, currentUid);
    // A uid that is not among the keys, as before the first tour, counts as index 0.
    const int target = found == keys.end() ? 0 : static_cast<int>(found - keys.begin());
    const int keyCount = static_cast<int>(keys.size());
    // Runs the sequence forward until a draw lands on the current key, so the next draw depends on
    // the current uid as well as the date. With 5 keys and the current one at index 2, it stops at
    // the first draw whose remainder by 5 is 2. The bound ends the search if 1000 draws miss,
    // after one more draw that is not tested.
    for (int i = 0; i < 1001; ++i) {
        const int number = draw();
        if (i < 1000 && number % keyCount == target) break;
    }

    std::vector<std::string> candidates;
    for (const auto& key : keys)
        if (key != currentUid && std::ranges::find(history, key) == history.end()) candidates.push_back(key);
    // With nothing left to play, a new round opens over the whole list, the current uid included.
    // The emptied history tells the caller so. For keys a, b and c, all played, the candidates are
    // a, b and c again.
    if (candidates.empty()) {
        candidates = keys;
        history.clear();
    }
    if (candidates.size() == 1) return candidates.front();
    return candidates[draw() % static_cast<int>(candidates.size())];
}

std::string DailyEventManager::GetNextEventUid(std::string_view currentEventUid) {
    const auto keys = _config->Get<PBConfig::DailyEventConfig>().Keys();
    if (keys.empty()) {
        BDebug::LogError(LogCat::General, "Daily event config is empty, selecting default daily event puzzle.");
        return {};
    }
    auto& saved = History();
    // ChooseNextUid works on this copy of the uids and may clear it. The saved records are not
    // touched by it.
    std::vector<std::string> played;
    for (const auto& record : saved) played.push_back(record->EventConfigUid);
    auto uid = ChooseNextUid(keys, currentEventUid, played, _playerManager->Player().InstallDate());
    // A copy that comes back empty while records exist means the round is used up, so the saved
    // history is emptied too.
    if (played.empty() && !saved.empty()) saved.clear();
    return uid;
}

std::string DailyEventManager::GetNextDailyEventLocation() {
    const auto unlocked = _locationManager->GetUnlockedLocationsCount();
    // With no more than one city unlocked there is nothing to choose between.
    if (unlocked < 2) return _locationManager->GetLocationUidByOrder(1);
    std::vector<std::string> fewPassed;
    std::vector<std::pair<std::string, int>> manyPassed;
    // Walks from the newest unlocked city to the oldest, so the newest suitable one wins.
    for (int order = unlocked; order >= 1; --order) {
        const auto uid = _locationManager->GetLocationUidByOrder(order);
        // The city's state is set up before its levels are counted below.
        _locationManager->InitStateOfLocation(uid);
        const auto location = _locationManager->GetLocationByUid(uid);
        if (!location) continue;
        const int passed = location->GetFirstStagesCompletedCount();
        // A city with at most 5 levels passed is only a fallback, even if it is the newest.
        if (passed <= 5) {
            fewPassed.push_back(uid);
            continue;
        }
        const int open = static_cast<int>(std::ranges::count_if(location->GetLevelStates(), [&location](const auto& s) {
            return s->StagesWon() != 3 && !location->IsTradingCardLevelOptimized(s->SourceUid);
        }));
        // More than 5 open levels means at least 6, enough for MaxCharacterNumber letters without
        // using finished levels.
        if (open > 5) return uid;
        manyPassed.emplace_back(uid, open);
    }
    // Front is the newest of the barely played cities. Say city 3 has 4 levels passed, city 2 has
    // 20 with 3 open, and city 1 has 30: with 8 open city 1 was returned above, with 2 open city 3
    // is taken here.
    if (!fewPassed.empty()) return fewPassed.front();
    // Takes the city with the most open levels. On a tie max keeps the first, which is the newer
    // city.
    if (!manyPassed.empty())
        return std::ranges::max(manyPassed, std::ranges::less{}, &std::pair<std::string, int>::second).first;
    BDebug::LogError(LogCat::DailyEvent, "Next location pick logic failed to find proper location, total unlocked: {}",
                     unlocked);
    return _locationManager->GetLocationUidByOrder(1);
}

std::vector<int> DailyEventManager::GetRandomLevels(int count) {
    const auto city = GetNextDailyEventLocation();
    std::vector<std::string> passed, fresh, finished, chosen;
    if (const auto location = _locationManager->GetLocationByUid(city)) {
        for (const auto& state : location->GetLevelStates()) {
            if (location->IsTradingCardLevelOptimized(state->SourceUid)) continue;
            // Splits the levels by stages won: 3 is finished, 1 or 2 is passed, anything lower is
            // fresh.
            const int stage = state->StagesWon();
            (stage == 3 ? finished : stage >= 1 ? passed : fresh).push_back(state->SourceUid);
        }
    }
    if (count > 0) {
        const auto take = [&chosen, count](const std::vector<std::string>& from) {
            // The room left, so a pile adds no more than is needed. The callers below run only
            // while levels are still wanted, so this stays above zero.
            const int rest = count - static_cast<int>(chosen.size());
            chosen.insert(chosen.end(), from.begin(), from.begin() + std::min(rest, static_cast<int>(from.size())));
        };
        Shuffle(passed);
        take(passed);
        // Passed levels come first, then fresh ones in the location's own order, without a
        // shuffle. For a count of 6 with 4 passed and 10 fresh, the result is the 4 passed and the
        // first 2 fresh.
        if (std::ssize(chosen) < count) take(fresh);
        // Finished levels are replayed only when the other two piles run short.
        if (std::ssize(chosen) < count) {
            Shuffle(finished);
            take(finished);
            if (finished.empty() || std::ssize(chosen) < count)
                BDebug::LogError(LogCat::General,
                                 "Couldn't find any levels, it may haven if last unlocked location is not initialized");
        }
    }
    // The piles were joined by preference, so the order of the map has to be restored before the
    // hashes are taken.
    std::ranges::stable_sort(chosen, _levelsOrdering->GetLevelsComparer());
    std::vector<int> hashes;
    for (const auto& levelUid : chosen)
        hashes.push_back(LevelLocationInfo(levelUid, _levelsOrdering->GetLevelName(levelUid), city).GetHashCode());
    return hashes;
}

std::string DailyEventManager::GetCurrentDailyEventLocationUid() const {
    const auto* levels = Levels();
    // The first level stands for the whole tour, as GetRandomLevels draws the levels of a tour
    // from one city. Levels is null without a tour, so the state is read only when there is one.
    if (!levels || levels->empty() || _dailyEvent->Record().State() == DailyEventRecordState::None) return {};
    return _locationManager->GetLocationUidByLevelUid(levels->front().LevelUid());
}

std::string DailyEventManager::GetNextDailyEventStartLocationUid() {
    auto uid = GetCurrentDailyEventLocationUid();
    // The city of a running tour takes precedence. Only without one is a city chosen, which may
    // set up the state of several cities.
    return uid.empty() ? GetNextDailyEventLocation() : uid;
}

bool DailyEventManager::IsDailyTourAvailableForVisitFromCurrentLocation() {
    // Without a screens manager the screen counts as None, and the tour is then available.
    const auto screen = _screensManager ? _screensManager->GetCurrentScreenType() : ScreenType::None;
    if (screen != ScreenType::MapScreen && screen != ScreenType::MayorScreen) return true;
    const auto city = _playerManager->CurrentLocation();
    if (!city) return false;
    auto tourCity = GetCurrentDailyEventLocationUid();
    if (tourCity.empty()) tourCity = GetNextDailyEventStartLocationUid();
    return city->Uid() == tourCity;
}

std::string DailyEventManager::GetNextEventLocKey() {
    const auto configs = _config->Get<PBConfig::DailyEventConfig>();
    const auto uid = GetNextEventUid(_dailyEvent ? _dailyEvent->Record().EventConfigUid() : std::string());
    // Falls back in the same way as CreateNewEventRecord. A uid without a config gives an empty
    // key.
    auto config = uid.empty() ? (configs.empty() ? nullptr : configs.ElementAt(0).second) : configs.Find(uid);
    return config ? std::string(config->NameLocKey) : std::string();
}

int DailyEventManager::TotalLevelsCountInCurrentEvent() const {
    return _dailyEvent ? _dailyEvent->Record().LevelCount() : 0;
}

int DailyEventManager::CurrentCompletedLevelsCount() const {
    return _dailyEvent ? _dailyEvent->Record().LevelCount() - _dailyEvent->Record().UnfinishedLevelsCount() : 0;
}

void DailyEventManager::GetCurrentLevelUids(std::vector<std::string>& list) const {
    // Cleared first, so without a tour the caller gets an empty list instead of its old contents.
    list.clear();
    if (const auto* levels = Levels())
        for (const auto& level : *levels) list.push_back(level.LevelUid());
}

bool DailyEventManager::IsLevelPartOfDailyEvent(std::string_view levelUid) const {
    // A BrandNew tour does not count here, although MarkLevelCompleted accepts a win for one. Past
    // this test the tour exists, so Levels is not null.
    if (!_dailyEvent || !_dailyEvent->IsGoingOn() || _dailyEvent->Record().State() != DailyEventRecordState::InProgress)
        return false;
    return std::ranges::any_of(*Levels(), [levelUid](const auto& level) { return level.LevelUid() == levelUid; });
}

bool DailyEventManager::IsLevelPartOfUnfinishedLevelsStreak(std::string_view levelUid) const {
    if (!IsLevelPartOfDailyEvent(levelUid)) return false;
    const auto& levels = *Levels();
    // There is a streak only once some letter is won, so losing the first level of a tour costs
    // nothing. The level must also be the current one.
    return std::ranges::any_of(levels, [](const auto& level) { return level.IsWon(); }) &&
           std::ranges::any_of(levels, [levelUid](const auto& level) {
               return level.State() == DailyEventLevelState::Current && level.LevelUid() == levelUid;
           });
}

bool DailyEventManager::IsUnfinishedPartOfCurrentDailyEvent(std::string_view levelUid) const {
    // Asks less than IsLevelPartOfDailyEvent: the tour only has to be unfinished, not InProgress.
    if (!_dailyEvent || _dailyEvent->IsFinished()) return false;
    return std::ranges::any_of(
        *Levels(), [levelUid](const auto& level) { return !level.IsWon() && level.LevelUid() == levelUid; });
}

void DailyEventManager::MarkM3LevelStarted() {
    // Lowered again when the level ends. If it is still up when
    // TryResetDailyEventIfExitedGameDuringMatch3Level runs, the level was cut short.
    if (_dailyEvent) _dailyEvent->Record().SetIsStartedDailyEventLevel(true);
}

void DailyEventManager::OnLevelFinished(const LevelFinishedEvent& event) {
    if (!IsReachedRequiredLevel()) return;
    // The level just finished may have opened the lock. The tour made here is BrandNew, so a win
    // can already count towards it below.
    if (!_dailyEvent) UpdateCurrentDailyEvent();
    if (_dailyEvent) _dailyEvent->Record().SetIsStartedDailyEventLevel(false);
    // Leaving without playing and a failed shuffle cost nothing. Any outcome not listed counts as
    // a loss, so a new LevelOutcome that should be harmless needs its own case.
    switch (event.outcome) {
        case LevelOutcome::Win: MarkLevelCompleted(event.Data); break;
        case LevelOutcome::ExitWithoutPlaying:
        case LevelOutcome::ShuffleFailed: break;
        default: MarkLevelLose(event.Data); break;
    }
}

void DailyEventManager::OnLevelUnfinished(const LevelEndedUnfinishedEvent& event) {
    if (!_dailyEvent) return;
    _dailyEvent->Record().SetIsStartedDailyEventLevel(false);
    // Of the unfinished outcomes only Exit can break the streak, but the started flag is lowered
    // for each of them.
    if (event.outcome == LevelOutcome::Exit) MarkLevelLose(event.levelUid);
}

void DailyEventManager::MarkLevelLose(std::string_view levelUid) {
    if (IsLevelPartOfUnfinishedLevelsStreak(levelUid)) MakeLevelsStreakProgressLose();
}

void DailyEventManager::MarkLevelCompleted(const std::string& levelUid) {
    // Emptied before anything else, so after a win outside the tour no earlier level is reported
    // as just completed.
    _levelUidCompletedInLastPlay.clear();
    if (!_dailyEvent) {
        if (IsReachedRequiredLevel()) UpdateCurrentDailyEvent();
        return;
    }
    _levelPartOfDailyEvent = false;
    auto& record = _dailyEvent->Record();
    const bool open = (_dailyEvent->IsGoingOn() && record.State() == DailyEventRecordState::InProgress) ||
                      record.State() == DailyEventRecordState::BrandNew;
    DailyEventLevelProgress* level = nullptr;
    // The order matters: ContainsLevel fills the pointer that TryUnlockCharacter is given. A level
    // whose letter was already won stops here and is not reported as completed again.
    if (!open || !ContainsLevel(levelUid, level) || !TryUnlockCharacter(*level)) return;
    _levelUidCompletedInLastPlay = levelUid;
    _levelPartOfDailyEvent = true;
}

void DailyEventManager::MakeLevelsStreakProgressLose() {
    _levelPartOfDailyEvent = false;
    if (!_dailyEvent) return;
    auto& record = _dailyEvent->Record();
    for (auto& level : record.LevelProgress) {
        // Each level changes at most once, and those in other states are left alone. A Collected
        // level followed by a CurrentUnlocked one becomes ResetFromCollected and Current.
        if (level.State() == DailyEventLevelState::CurrentUnlocked) {
            record.UpdateProgressState(level, DailyEventLevelState::Current);
        } else if (level.State() == DailyEventLevelState::Collected) {
            record.UpdateProgressState(level, DailyEventLevelState::ResetFromCollected);
        }
    }
}

bool DailyEventManager::TryResetDailyEventIfExitedGameDuringMatch3Level() {
    if (!_dailyEvent || !_dailyEvent->Record().IsStartedDailyEventLevel()) return false;
    // Lowered before the loss is applied, so a second call returns false and the streak is not
    // taken back twice.
    _dailyEvent->Record().SetIsStartedDailyEventLevel(false);
    MakeLevelsStreakProgressLose();
    return true;
}

bool DailyEventManager::TryGetNextLevelOfDailyEvent(std::string& levelUid) const {
    // Emptied on entry, so a false result leaves no old uid behind. False also covers a tour whose
    // record names no level.
    levelUid.clear();
    if (!_dailyEvent || _dailyEvent->IsFinished()) return false;
    levelUid = _dailyEvent->Record().GetLocationUidForAnyUnlockedLevel();
    return !levelUid.empty();
}

bool DailyEventManager::HasLevelProgressUpdateOrLoseStreak() const {
    // True while a won letter waits to be collected or a lost streak is still to be shown.
    return _dailyEvent &&
           (_dailyEvent->Record().HasCurrentUnlockedLevel() || _dailyEvent->Record().HasResetStreakLevels());
}

}  // namespace QFN
