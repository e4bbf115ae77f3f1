// The daily tour: a word whose letters are won on levels of one city, inside a weekly window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/level/LevelLocationInfo.h"
#include "base/Enum.h"
#include "config_records/DailyRecords.h"
#include "engine/runtime/Signal.h"
#include "saved_game/EventRecords.h"
#include "util/DateTime.h"

namespace QFN {

class ILocationProgress;
class LevelsOrderingManager;
class ITimeController;

QFN_ENUM(DailyEventRecordState, int, None, BrandNew, InProgress, Completed, POIVisited, EventIsOverPlayerSuccess,
         EventIsOverPlayerFail);
QFN_ENUM(DailyEventLevelState, int, Locked, Current, CurrentUnlocked, Collected, ResetFromCollected);

/// Won: unlocked or collected.
[[nodiscard]] constexpr bool IsWon(DailyEventLevelState state) {
    return state == DailyEventLevelState::CurrentUnlocked || state == DailyEventLevelState::Collected;
}

/// The window of one tour, in UTC.
struct Interval {
    static constexpr std::chrono::sys_days EventOrigin{std::chrono::year{1970} / 1 / 1};

    DateTime StartDateTime{};
    DateTime EndDateTime{};
    DateTime StartDateTimeForNextEvent{};
    std::uint16_t EventRecordId = 0;

    /// The window of `durationInDays` that opens at `start`; its id is the day number of the start date.
    [[nodiscard]] static Interval Make(DateTime start, int durationInDays, DateTime nextStart);
};

/// One letter of the tour and the level that reveals it. The level is found by its hash once, then kept.
class DailyEventLevelProgress {
public:
    DailyEventLevelProgress(PBGame::PBDailyEventLevelProgress* source, const ILocationProgress* locations)
        : _source(source), _locations(locations) {}

    [[nodiscard]] char16_t Char() const { return static_cast<char16_t>(_source->Char); }
    [[nodiscard]] int LevelHashCode() const { return _source->LevelHashCode; }
    [[nodiscard]] DailyEventLevelState State() const { return static_cast<DailyEventLevelState>(_source->State); }
    void SetState(DailyEventLevelState state) { _source->State = static_cast<int>(state); }
    [[nodiscard]] bool IsWon() const { return QFN::IsWon(State()); }
    /// Empty when no city holds the level.
    [[nodiscard]] const LevelLocationInfo& Location() const;
    [[nodiscard]] const std::string& LevelUid() const { return Location().LevelUid; }

private:
    PBGame::PBDailyEventLevelProgress* _source;
    const ILocationProgress* _locations;
    mutable std::optional<LevelLocationInfo> _location;
};

/// A saved tour with its puzzle config. The record's level list must not be resized while this object lives.
class DailyEventRecord {
public:
    using Config = std::shared_ptr<const PBConfig::DailyEventConfig>;

    DailyEventRecord(std::shared_ptr<PBGame::PBDailyEventRecord> record, const ILocationProgress* locations);

    /// Binds the record's puzzle; a missing one is logged and stands in as an empty placeholder.
    void Bind(Config config, std::string localizedName);

    [[nodiscard]] DailyEventRecordState State() const { return static_cast<DailyEventRecordState>(_record->State); }
    /// Raises OnStateChangedEvent when the state changes.
    void SetState(DailyEventRecordState state);
    /// Without the callback: for a record that nobody listens to yet.
    void SetStateSilently(DailyEventRecordState state) { _record->State = static_cast<int>(state); }

    [[nodiscard]] std::uint16_t EventId() const { return _record->EventId; }
    [[nodiscard]] const std::string& EventConfigUid() const { return _record->EventConfigUid; }
    [[nodiscard]] const PBConfig::DailyEventConfig& EventConfig() const { return *_eventConfig; }
    [[nodiscard]] const std::string& Word() const { return _record->Word; }
    void SetWord(std::string word) { _record->Word = std::move(word); }
    [[nodiscard]] const std::string& WordsConfigArray() const { return _eventConfig->Word; }
    [[nodiscard]] int LevelCount() const { return static_cast<int>(LevelProgress.size()); }
    [[nodiscard]] const std::string& LocalizedName() const { return _localizedName; }
    [[nodiscard]] const std::string& EventPOIUid() const { return _eventConfig->POIUid; }
    [[nodiscard]] bool IsStartedDailyEventLevel() const { return _record->IsStartedDailyEventLevel; }
    void SetIsStartedDailyEventLevel(bool value) { _record->IsStartedDailyEventLevel = value; }
    [[nodiscard]] PBGame::PBDailyEventRecord& Saved() const { return *_record; }

    /// True without levels.
    [[nodiscard]] bool IsCompleted() const;
    /// Won levels over all levels, from 0 to 1.
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool HasLevelsToPass() const { return UnfinishedLevelsCount() > 0; }
    [[nodiscard]] int UnfinishedLevelsCount() const;
    [[nodiscard]] int CollectedNumberOfLevels() const;
    /// One more letter collected, over all levels, from 0 to 1.
    [[nodiscard]] float NextStepProgress() const;
    [[nodiscard]] bool IsBrandNewWithoutCurrentLevel() const;

    /// The first level in that state, else -1.
    [[nodiscard]] bool HasLevelOfType(DailyEventLevelState state, int& index) const;
    /// The first locked level, else the first current one.
    [[nodiscard]] bool HasCurrentLevel(int& index) const;
    [[nodiscard]] bool HasCurrentUnlockedLevel(int& index) const {
        return HasLevelOfType(DailyEventLevelState::CurrentUnlocked, index);
    }
    [[nodiscard]] bool HasCurrentUnlockedLevel() const {
        int index = 0;
        return HasCurrentUnlockedLevel(index);
    }
    [[nodiscard]] bool HasResetStreakLevels() const {
        int index = 0;
        return HasLevelOfType(DailyEventLevelState::ResetFromCollected, index);
    }
    [[nodiscard]] bool AllLevelsAreUnlockedOrCollected() const { return UnfinishedLevelsCount() == 0; }
    /// Whether the first level with that letter, in any case, is won.
    [[nodiscard]] bool IsCharacterCompleted(char16_t character) const;
    /// The level uid of the first level not yet won, or an empty text.
    [[nodiscard]] std::string GetLocationUidForAnyUnlockedLevel() const;

    /// Does nothing for a level of another record.
    void UpdateProgressState(const DailyEventLevelProgress& levelProgress, DailyEventLevelState state);
    void UpdateProgressState(int index, DailyEventLevelState state);

    [[nodiscard]] static std::vector<std::string> SplitWordsArray(std::string_view words);
    [[nodiscard]] static std::string SelectFirstWord(std::string_view words);
    /// With the shared generator.
    [[nodiscard]] static std::string SelectRandomWord(std::string_view words);
    /// The distinct letters, lower-cased, in the order they first appear.
    [[nodiscard]] static std::vector<char16_t> DistinctLetters(std::string_view word);
    [[nodiscard]] static char16_t ToLower(char16_t character);
    [[nodiscard]] static std::string ToLowerWord(std::string_view word);
    /// The word's characters as the pop-up shows them, one a letter; those beyond 16 bits are dropped.
    [[nodiscard]] static std::u16string ToUtf16(std::string_view word);
    [[nodiscard]] static std::string ToUtf8(char16_t character);

    Signal<DailyEventRecordState> OnStateChangedEvent;
    Signal<> OnLevelStateChangedEvent;
    std::vector<DailyEventLevelProgress> LevelProgress;

private:
    std::shared_ptr<PBGame::PBDailyEventRecord> _record;
    Config _eventConfig;
    std::string _localizedName;
};

/// The current tour as the game sees it.
class IDailyEvent {
public:
    IDailyEvent() : _serial(++_lastSerial) {}
    IDailyEvent(const IDailyEvent&) = delete;
    IDailyEvent& operator=(const IDailyEvent&) = delete;
    virtual ~IDailyEvent() = default;

    /// This tour object's own number, never given to another in the process. A view that keeps what it drew of a tour
    /// tells by it whether a tour is the one drawn: a new one may be made where a gone one lay, at the same address.
    [[nodiscard]] std::uint64_t Serial() const { return _serial; }
    /// Expires as the tour goes, for a view that keeps the tour beyond the call that gave it.
    [[nodiscard]] std::weak_ptr<const void> Lifetime() const { return _lifetime; }

    [[nodiscard]] virtual bool IsFinished() const = 0;
    [[nodiscard]] virtual bool IsStarted() const = 0;
    [[nodiscard]] virtual bool IsCompleted() const = 0;
    [[nodiscard]] virtual bool IsWaitingForNextDailyEvent() const = 0;
    [[nodiscard]] virtual bool IsOverWithSuccess() const = 0;
    [[nodiscard]] virtual bool IsOverWithFail() const = 0;
    /// Either may be negative.
    [[nodiscard]] virtual TimeSpan RemainingTime() const = 0;
    [[nodiscard]] virtual TimeSpan RemainingTimeUntilNextEvent() const = 0;
    [[nodiscard]] virtual DailyEventRecord& Record() const = 0;
    [[nodiscard]] virtual const std::string& Word() const = 0;
    [[nodiscard]] virtual bool IsTimeForNextEvent() const = 0;
    [[nodiscard]] virtual const QFN::Interval& Interval() const = 0;
    [[nodiscard]] virtual const std::string& POIImage() const = 0;
    [[nodiscard]] virtual float Progress() const = 0;
    [[nodiscard]] virtual bool IsGoingOn() const = 0;
    [[nodiscard]] virtual bool IsContainsProgressCharacter(char16_t character) const = 0;
    [[nodiscard]] virtual std::string GetTargetLocationUid() const = 0;
    [[nodiscard]] virtual bool IsNextTourButtonState() const = 0;
    virtual void SetIsNextTourButtonState(bool value) = 0;

private:
    // Main thread only, as every tour is.
    inline static std::uint64_t _lastSerial = 0;
    std::uint64_t _serial;
    std::shared_ptr<const bool> _lifetime = std::make_shared<const bool>(true);
};

/// The clock of a tour: server-corrected UTC.
using DailyEventClock = std::function<DateTime()>;

class DailyEvent : public IDailyEvent {
public:
    /// Repairs a record saved without its word from the letters and the config's word list.
    DailyEvent(QFN::Interval interval, std::shared_ptr<DailyEventRecord> record, DailyEventClock clock,
               const LevelsOrderingManager* levelsOrdering);

    [[nodiscard]] bool IsFinished() const override { return Now() > _interval.EndDateTime; }
    [[nodiscard]] bool IsStarted() const override { return Now() >= _interval.StartDateTime; }
    [[nodiscard]] bool IsCompleted() const override { return _record->IsCompleted(); }
    [[nodiscard]] bool IsWaitingForNextDailyEvent() const override { return IsOverWithSuccess() || IsOverWithFail(); }
    [[nodiscard]] bool IsOverWithSuccess() const override {
        return _record->State() == DailyEventRecordState::EventIsOverPlayerSuccess;
    }
    [[nodiscard]] bool IsOverWithFail() const override {
        return _record->State() == DailyEventRecordState::EventIsOverPlayerFail;
    }
    [[nodiscard]] TimeSpan RemainingTime() const override { return _interval.EndDateTime - Now(); }
    [[nodiscard]] TimeSpan RemainingTimeUntilNextEvent() const override {
        return _interval.StartDateTimeForNextEvent - Now();
    }
    [[nodiscard]] DailyEventRecord& Record() const override { return *_record; }
    [[nodiscard]] const std::string& Word() const override { return _record->Word(); }
    [[nodiscard]] bool IsTimeForNextEvent() const override { return Now() >= _interval.StartDateTimeForNextEvent; }
    [[nodiscard]] const QFN::Interval& Interval() const override { return _interval; }
    [[nodiscard]] const std::string& POIImage() const override { return _record->EventConfig().Image; }
    [[nodiscard]] float Progress() const override { return _record->Progress(); }
    [[nodiscard]] bool IsGoingOn() const override { return IsStarted() && !IsFinished(); }
    [[nodiscard]] bool IsContainsProgressCharacter(char16_t character) const override;
    [[nodiscard]] std::string GetTargetLocationUid() const override;
    [[nodiscard]] bool IsNextTourButtonState() const override { return _isNextTourButtonState; }
    void SetIsNextTourButtonState(bool value) override { _isNextTourButtonState = value; }

private:
    void RepairWord();
    [[nodiscard]] DateTime Now() const { return _clock(); }

    QFN::Interval _interval;
    std::shared_ptr<DailyEventRecord> _record;
    DailyEventClock _clock;
    const LevelsOrderingManager* _levelsOrdering;
    bool _isNextTourButtonState = false;
};

using DailyEventPtr = std::shared_ptr<DailyEvent>;

}  // namespace QFN
