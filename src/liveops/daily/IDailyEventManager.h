// The daily tour as the rest of the game asks about it.
#pragma once

#include <string>
#include <vector>

#include "core/events/Events.h"
#include "engine/runtime/Signal.h"
#include "liveops/daily/DailyEvent.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

/// The current tour was replaced: the game is saved.
QFN_EVENT(DailyEventUpdatedEvent);
/// The tour's reward was credited: the game is saved.
QFN_EVENT(DailyEventRewardCollectedEvent);

/// In the app context. Every query answers false, zero or an empty text without a current tour.
class IDailyEventManager {
public:
    static constexpr std::string_view LOCK_DAILYEVENT_UID = "dailytour";
    static constexpr std::string_view PREVIEW_DAILYEVENT_UID = "dailytour_preview";
    static constexpr int MIN_PASSED_LEVELS_COUNT_IN_LOCATION = 10;

    virtual ~IDailyEventManager() = default;

    [[nodiscard]] virtual IDailyEvent* CurrentDailyEvent() const = 0;
    [[nodiscard]] virtual bool IsReachedRequiredLevel() const = 0;
    [[nodiscard]] virtual bool HasReachedRequiredPreviewLevel() const = 0;
    [[nodiscard]] virtual int TotalLevelsCountInCurrentEvent() const = 0;
    [[nodiscard]] virtual int CurrentCompletedLevelsCount() const = 0;
    /// Empties the list first.
    virtual void GetCurrentLevelUids(std::vector<std::string>& list) const = 0;
    [[nodiscard]] virtual std::string GetCurrentDailyEventLocationUid() const = 0;

    /// A going-on tour in progress holds the level.
    [[nodiscard]] virtual bool IsLevelPartOfDailyEvent(std::string_view levelUid) const = 0;
    /// As above, with a letter already won and this level still to play: losing it breaks the streak.
    [[nodiscard]] virtual bool IsLevelPartOfUnfinishedLevelsStreak(std::string_view levelUid) const = 0;
    /// An unfinished tour holds the level, not yet won.
    [[nodiscard]] virtual bool IsUnfinishedPartOfCurrentDailyEvent(std::string_view levelUid) const = 0;

    /// On the first move of a streak level: a player who quits the app now loses the streak at the next start.
    virtual void MarkM3LevelStarted() = 0;

    /// Brings the tour up to date and opens its pop-up, under "DailyEvent" when the tag is empty. Nothing opens before
    /// the player may take part. `isAutoOpen` marks a pop-up that the game opened by itself.
    virtual void ShowDailyEventModal(bool isAutoOpen, std::string tag, bool allowInfoPanel, ShowMode showMode) = 0;

    /// The current tour was replaced, or cleared.
    Signal<IDailyEvent*> OnDailyEventChange;
    Signal<DailyEventRecordState> OnDailyEventStateChangedEvent;
    Signal<> OnLevelStateChangedEvent;
};

}  // namespace QFN
