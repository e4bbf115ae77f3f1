// The saved states of the live-ops events, and the values that outlive each run of one.
#pragma once

#include "account/player/GameEventTypes.h"
#include "saved_game/EventRecords.h"

namespace QFN {

/// Owned by the Player, over the saved game's map of event states and its table of lasting values.
class GameEventStateProxy {
public:
    using State = std::shared_ptr<PBGame::PBGameEventState>;

    GameEventStateProxy(OrderedMap<std::string, State>& states, PBGame::GameEventPersistentState& persistentState)
        : _states(states), _persistent(persistentState) {}

    [[nodiscard]] State GetGameEventState(std::string_view uid) const { return _states.GetOr(uid); }
    /// Null, and an error, when the event has a state already.
    State CreateGameEventState(std::string_view uid);
    void ReleaseGameEventState(std::string_view uid) { _states.erase(uid); }
    /// Keeps only the states whose uids `existing` has as keys.
    void ReleaseGarbageGameEventStates(const auto& existing) {
        _states.EraseIf([&](const auto& state) { return !existing.contains(state.first); });
    }

    /// `Stone` when none is stored.
    [[nodiscard]] League GetCurrentLeague(std::string_view eventUid) const;
    void SetCurrentLeague(std::string_view eventUid, League league);
    /// One up, to `Fire` at most; an event without a league starts in `Bronze`.
    void PromoteCurrentLeague(std::string_view eventUid);
    /// Back to `Stone`, when a league is stored.
    void GoToStartLeague(std::string_view eventUid);
    /// One down, when a league above `Stone` is stored.
    void DemoteCurrentLeauge(std::string_view eventUid);
    /// Never lowers the best league.
    void SetBestLeague(std::string_view eventUid, League league);
    [[nodiscard]] League GetBestLeague(std::string_view eventUid) const;

    static constexpr std::string_view CurrentLeaguePrefix = "Current_League_";
    static constexpr std::string_view BestLeaguePrefix = "Best_League_";

private:
    [[nodiscard]] const int* Find(std::string_view prefix, std::string_view eventUid) const;
    void Write(std::string_view prefix, std::string_view eventUid, League league);

    OrderedMap<std::string, State>& _states;
    PBGame::GameEventPersistentState& _persistent;
};

}  // namespace QFN
