// The owner of every live-ops event, as the rest of the game sees it.
#pragma once

#include <functional>

#include "engine/runtime/Signal.h"
#include "liveops/events/GameEventBase.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

class GameEventMatch3LabelCounters;

/// In the app context. Lookups answer null rather than fail; while the network is unreachable
/// GetHighestPriorityEvent and GetMatch3DataFor answer null, and Process and Tick do nothing.
class IGameEventManager {
public:
    using Predicate = std::function<bool(GameEventBase&)>;
    using TimeSelector = std::function<DateTime(GameEventBase&)>;

    virtual ~IGameEventManager() = default;

    /// Seconds before an event's end at which its reminder is due.
    [[nodiscard]] virtual int TimeBeforeEventEndNotification() const = 0;
    /// An accomplished event was claimed.
    Signal<GameEventBase&> OnGameEventClaimedAfterAccomplish;
    /// An event ran out of time or was released.
    Signal<GameEventBase&> OnGameEventExpired;

    /// Whether a level carries points for any running event.
    [[nodiscard]] virtual bool CanLabelsBeGatheredAtLevel(const std::string& levelUid) = 0;
    /// Pays what the event's status has due, as one wallet transaction, and shows it.
    virtual void ClaimRewardsFor(GameEventBase& gameEvent) = 0;
    /// Each event whose selected time is now or later, with that time.
    [[nodiscard]] virtual std::vector<std::pair<GameEventBase*, DateTime>> GetFutureNotifiableEvents(
        const TimeSelector& timeSelector) const = 0;
    [[nodiscard]] virtual GameEventBase* GetHighestPriorityEventByStatus(GameEventStatus status) const = 0;
    [[nodiscard]] virtual GameEventBase* GetHighestPriorityEvent(const Predicate& eventPredicate) const = 0;
    /// Which events a level carries, and how many labels each gets; null offline or for an unknown level.
    [[nodiscard]] virtual std::shared_ptr<GameEventMatch3LabelCounters> GetMatch3DataFor(
        const std::string& levelUid) = 0;
    /// The side-map or mayor event of the current screen.
    [[nodiscard]] virtual GameEventBase* GetCurrentSideMapEvent() const = 0;
    /// Adds the points that a won level brought.
    virtual void IncrementScores(const std::string& eventUid, int score) = 0;
    virtual void ShowEvent(const std::string& eventUid, ShowMode showMode) = 0;
    virtual void ShowLeaderboardModal(GameEventBase& gameEvent, ShowMode showMode) = 0;
    /// Steps every event; the map screens call it when they are made.
    virtual void Process() = 0;
    [[nodiscard]] virtual GameEventBase* FindGameEventByUid(const std::string& gameEventUid) const = 0;
    [[nodiscard]] virtual int GetLastScoreShown(const std::string& eventUid) const = 0;
    virtual void SetLastScoreShown(const std::string& eventUid, int value) = 0;
    virtual void SetLastRankShown(const std::string& eventUid, int value) = 0;
    virtual void DebugSetScore(const std::string& eventUid, int score) = 0;
    virtual void DebugReleaseEvent(const std::string& eventUid) = 0;
    virtual void TryParticipateInLottery(const std::string& eventUid) = 0;
    virtual void ShowInformationModal(GameEventBase& gameEvent, std::function<void(bool okay)> closeCallback) = 0;
    /// Asks the map to start the next level for the event.
    virtual void GoToNextGameEventLevel() = 0;
    [[nodiscard]] virtual std::string GetOverrideGameEvent() const = 0;
    virtual void SetOverrideGameEvent(const std::string& value) = 0;
    [[nodiscard]] virtual bool ShouldShowEndAnnouncement() const = 0;
    [[nodiscard]] virtual bool ShouldShowCollectScreen() const = 0;
    /// Opens the pop-up of the event that waits to be shown, if any.
    virtual bool TryAutoShowGameEvent() = 0;
    [[nodiscard]] virtual bool ShouldShowStartAnnouncement() const = 0;
    /// Whether a competition is still fetching its leaderboard.
    [[nodiscard]] virtual bool AnyFetchingData() const = 0;
    [[nodiscard]] virtual int GetLastScoreSeenFor(const std::string& eventUid, const std::string& playerUid) const = 0;
    virtual void SetLastScoreSeenFor(const std::string& eventUid, const std::string& playerUid, int value) = 0;

    /// The highest-priority Active event, of that kind when one is given.
    [[nodiscard]] GameEventBase* GetHighestPriorityActiveEvent(
        std::optional<GameEventGameplayType> gameplayType = std::nullopt) const {
        return GetHighestPriorityEvent([gameplayType](GameEventBase& gameEvent) {
            return gameEvent.Status() == GameEventStatus::Active &&
                   (!gameplayType || gameEvent.GameplayType() == *gameplayType);
        });
    }
};

}  // namespace QFN
