// The owner of every race, as the rest of the game sees it.
#pragma once

#include <functional>
#include <tuple>

#include "liveops/races/RaceEvent.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

/// Why the info pop-up of a race opens: to ask the player to join, or to play.
QFN_ENUM(RaceInfoOpeningReason, int, Start = 0, Play = 1);

/// In the app context. While the network is unreachable the lookups answer null and nothing advances.
class IRaceEventManager {
public:
    using TimeSelector = std::function<DateTime(RaceEvent&)>;
    /// Race uid, stage uid and the score gained since the HUD last showed a gain.
    using DeltaScore = std::tuple<std::string, std::string, int>;

    virtual ~IRaceEventManager() = default;

    /// Whether a race of that uid exists, so that a lookup of another kind's uid logs nothing.
    [[nodiscard]] bool IsRace(std::string_view uid) const {
        return std::ranges::any_of(GetAllEvents(), [uid](const RaceEventPtr& race) { return race->Uid() == uid; });
    }

    /// The debug reset released a race.
    Signal<RaceEvent&> OnRaceEventReleased;

    /// Launches and releases the races; the map screen calls it when it is made.
    virtual void ProcessEventStates() = 0;
    /// A launched race whose assets are all there; null for an empty or unknown uid, or offline.
    [[nodiscard]] virtual RaceEvent* GetRaceEvent(const std::string& raceEventUid) const = 0;
    /// The foremost of the launched races: the higher status first, then the one with less time left.
    [[nodiscard]] virtual RaceEvent* GetHighestPriorityEvent() const = 0;
    /// Every race, unfiltered, in the order of the configs.
    [[nodiscard]] virtual const std::vector<RaceEventPtr>& GetAllEvents() const = 0;
    /// Whether a pop-up was opened: the race's own for a joined race, else its info pop-up.
    virtual bool ShowRace(RaceEvent& raceEvent, ShowMode showMode, RaceInfoOpeningReason openingReason,
                          bool showHelp) = 0;
    virtual void ShowInfoModal(RaceInfoOpeningReason openingReason, RaceEvent& raceEvent, ShowMode showMode,
                               bool showHelp) = 0;
    /// Credits the prize of a finished race in a prize place, shows it, and leaves the race.
    virtual void ClaimRewardFor(RaceEvent& raceEvent) = 0;
    virtual void HandleLoss(RaceEvent& raceEvent) = 0;
    /// Adds the points of a won level and sends the score.
    virtual void IncrementScores(const std::string& eventUid, int score) = 0;
    virtual void DebugSetScore(const std::string& eventUid, int score) = 0;
    /// Leaves and releases the race, whatever the server answers.
    virtual void DebugReleaseEvent(const std::string& eventUid) = 0;
    /// For each race that the player races in now, also when nothing was gained.
    [[nodiscard]] virtual std::vector<DeltaScore> GetLastDeltaScoreTuples() const = 0;
    virtual void ClearLastDeltaScores() = 0;
    /// Each race whose selected time is now or later, with that time.
    [[nodiscard]] virtual std::vector<std::pair<RaceEvent*, DateTime>> GetFutureNotifiableEvents(
        const TimeSelector& timeSelector) const = 0;
    /// Asks the server for the standings of each launched race that has none yet.
    virtual void FetchRemoteData() = 0;
    /// On the map or the mayor screen, switches the map to the flow that starts the next level.
    virtual void EnterLevelFlow() = 0;
    /// The join reward of a collection race, shown on the map before `close`.
    virtual void CollectEventInitialSetup(bool joined, RaceEvent& raceEvent, std::function<void()> close) = 0;
};

}  // namespace QFN
