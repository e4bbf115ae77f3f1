#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/screens/ScreenType.h"

namespace PBConfig {
enum class GameEventGameplayType : int;
}

namespace QFN {

using PBConfig::GameEventGameplayType;
class ClockCountdownText;
class ILocalizationManager;

/// An icon of an event's own resources.
struct EventSprite {
    std::string EventUid;
    std::string SpriteName;
};

/// What the wallet's views, the top bar, the reward panel and the gifts need of the live events: the scores that they
/// show, fly and pay. "Foremost" is the events' own order of priority; "active" is the status. The live events
/// implement it, and the app registers it.
class IEventScores {
public:
    virtual ~IEventScores() = default;

    /// The kind of the foremost event whose icon the HUD shows in the screen; None without one.
    [[nodiscard]] virtual GameEventGameplayType HudEventType(ScreenType screen) const = 0;
    /// The icon of what the last increment counted, of the foremost active or accomplished event that the score
    /// currency belongs to; none without one, or for an event without resources of its own.
    [[nodiscard]] virtual std::optional<EventSprite> LastScoreIcon(std::string_view scoreUid) const = 0;
    /// The icon of the current milestone of the foremost active event; none without one.
    [[nodiscard]] virtual std::optional<EventSprite> MilestoneScoreIcon() const = 0;
    /// The score of the foremost active event that shows in the screen; none without one.
    [[nodiscard]] virtual std::optional<int> ActiveScoreInScreen(ScreenType screen) const = 0;

    /// The score of the foremost active event, of the kind if one is given; none without one.
    [[nodiscard]] virtual std::optional<int> ActiveScore(std::optional<GameEventGameplayType> kind) const = 0;
    /// Forgets the last increment of that event, once the top bar has counted it up.
    virtual void ClearScoreToShow(std::optional<GameEventGameplayType> kind) = 0;
    /// Adds to the score of that event, and sends a casual competition's new score to its leaderboard. False without
    /// such an event.
    virtual bool AddScore(std::optional<GameEventGameplayType> kind, int amount) = 0;

    /// The kind of the event of the side map or the mayor screen; None without one.
    [[nodiscard]] virtual GameEventGameplayType SideMapEventType() const = 0;
    /// Its score; none without one.
    [[nodiscard]] virtual std::optional<int> SideMapScore() const = 0;
    virtual void ClearSideMapScoreToShow() = 0;
    /// Counts down the time that it has left, for as long as it lives.
    virtual void StartSideMapCountdown(ClockCountdownText& countdown, ILocalizationManager& localization) = 0;
    /// Its leaderboard, when it is a competition.
    virtual void ShowSideMapLeaderboard() = 0;

    /// Whether the weekly tournament runs now.
    [[nodiscard]] virtual bool IsWeeklyTournamentOpen() const = 0;
    /// Adds trophies to the weekly tournament and sends them. False when it took none or could not send them.
    virtual bool AddWeeklyTrophies(int trophies) = 0;
    /// Whether the players' and teams' leaderboards are there.
    [[nodiscard]] virtual bool HasLeaderboards() const = 0;
    /// Opens them at the players of the player's country.
    virtual void ShowLeaderboards() = 0;
};

}  // namespace QFN
