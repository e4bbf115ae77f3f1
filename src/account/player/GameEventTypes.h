// The vocabulary of live-ops events: their statuses, kinds, leagues and the small values they hand out.
#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "config_records/EventRecords.h"
#include "util/DateTime.h"
#include "util/RewardsUtility.h"
#include "util/SchedulableConfigUtils.h"

namespace QFN {

/// What an event's saved state says of it. `Missing` is never stored: it stands for an event without a state.
QFN_ENUM(GameEventStatus, int, Missing = -1, None = 0, Active = 1, Accomplished = 2, Failed = 3,
         AccomplishedWanderfeedViewed = 4, AccomplishmentRewardCollected = 5, FailureRewardCollected = 6, Ended = 7,
         EndRewardCollected = 8, AccomplishedAndAllMiletonesCollected = 9);

using PBConfig::GameEventGameplayType;

/// The leagues of a competition, lowest first. The server speaks of them by name.
QFN_ENUM(League, int, Stone, Bronze, Silver, Golden, Fire);

/// What a collection event asks the player to collect.
QFN_ENUM(MilestoneTarget, int, None, Red, Green, Blue, Purple, Yellow, White, Bomb, ColorBomb, LineBreaker, Propeller);

/// A reward: item uid to amount, in the order of its text.
using GameEventReward = RewardMap;

/// The analytics data of a reward transaction.
struct GameEventCurrencyFlowData {
    std::string Category;
    std::string Family;
    std::string Item;
};

/// The texts of a reward pop-up.
struct GameEventRewardLocParams {
    std::string HeaderLocKey;
    std::string TitleLocKey;
    std::vector<std::string> LocParams;
};

namespace GameEventStatusExtensions {
[[nodiscard]] constexpr bool ShouldUpdateRemoteData(GameEventStatus status) {
    return status == GameEventStatus::Active || status == GameEventStatus::Ended;
}
[[nodiscard]] constexpr bool IsReadyToLaunch(GameEventStatus status) {
    return status == GameEventStatus::Missing || status == GameEventStatus::None;
}
[[nodiscard]] constexpr bool ShouldKeepResourceLoaded(GameEventStatus status) { return !IsReadyToLaunch(status); }
[[nodiscard]] constexpr bool ShouldRunTimer(GameEventStatus status) {
    return status != GameEventStatus::Failed && status != GameEventStatus::FailureRewardCollected &&
           status != GameEventStatus::Ended && status != GameEventStatus::EndRewardCollected;
}
}  // namespace GameEventStatusExtensions

/// What the priority rules compare; races are compared the same way.
class IComparableEvent {
public:
    virtual ~IComparableEvent() = default;
    [[nodiscard]] virtual int StatusInt() const = 0;
    /// Never negative.
    [[nodiscard]] virtual TimeSpan GetTimeLeft(const std::string& arg = {}) const = 0;
    [[nodiscard]] virtual GameEventGameplayType GameplayType() const = 0;
};

/// An event or race whose downloadable assets come in one pack.
class IGameEventWithResources {
public:
    virtual ~IGameEventWithResources() = default;
    /// The uid without its digits: events that differ only in digits share a pack.
    [[nodiscard]] virtual std::string EventResourceId() const = 0;
    [[nodiscard]] virtual bool ShouldKeepResourceLoaded() const = 0;
    [[nodiscard]] virtual bool HasNoResources() const { return false; }
};

/// What the planned reminders read of an event.
class INotifiableEvents {
public:
    virtual ~INotifiableEvents() = default;
    [[nodiscard]] virtual std::string Uid() const = 0;
    [[nodiscard]] virtual std::string ShortNameText() const = 0;
    [[nodiscard]] virtual std::string GetStartNotificationTitle() const = 0;
    [[nodiscard]] virtual std::string GetStartNotificationMessage() const = 0;
};

class GameEventStateProxy;
class GameEventBase;
class TamSprigProfile;
class ISocialManager;

/// What an event asks of its manager, besides the clock and the relative timeline.
class IGlobalGameEventDataProvider : public ISchedulableDataProvider {
public:
    [[nodiscard]] virtual bool IsInDebugMode() const = 0;
    /// The current player's, or null before a player exists.
    [[nodiscard]] virtual GameEventStateProxy* StateProxy() const = 0;
    /// Null before the login.
    [[nodiscard]] virtual TamSprigProfile* OwnProfile() const = 0;
    /// Null when the configs have none.
    [[nodiscard]] virtual std::shared_ptr<const PBConfig::GameEventMetaConfig> GetMetaConfig() const = 0;
    [[nodiscard]] virtual int GetLastScoreShown(const std::string& eventUid) const = 0;
    [[nodiscard]] virtual std::string GetOverrideGameEvent() const = 0;
    /// Null in a game without teams.
    [[nodiscard]] virtual ISocialManager* SocialManager() const = 0;
};

/// What an event tells its manager.
class IGlobalGameEventChangesNotifier {
public:
    virtual ~IGlobalGameEventChangesNotifier() = default;
    /// An accomplished event was claimed.
    virtual void OnAccomplishClaim(GameEventBase& gameEvent) = 0;
};

}  // namespace QFN
