/*
 * Keeps event states and leagues directly in the saved game's two containers, which it references
 * but does not own. States are shared pointers keyed by event uid; leagues are integers in the
 * lasting table, keyed by a prefix plus the uid, so one event has separate current and best
 * entries. The league methods go through Find and Write, and erasing a state leaves its leagues in
 * place.
 */
#include "account/player/GameEventStateProxy.h"

#include "log/BDebug.h"

namespace QFN {

GameEventStateProxy::State GameEventStateProxy::CreateGameEventState(std::string_view uid) {
    // An existing state is neither replaced nor returned: the caller gets null and must fetch it
    // with GetGameEventState.
    if (_states.contains(uid)) {
        BDebug::LogError(LogCat::General, "Game event state {} already exist", uid);
        return nullptr;
    }
    auto state = std::make_shared<PBGame::PBGameEventState>();
    // The map and the caller share one object, so later changes by the caller reach the saved
    // state.
    _states[std::string(uid)] = state;
    return state;
}

// Null means that nothing is stored, which a stored Stone is not.
const int* GameEventStateProxy::Find(std::string_view prefix, std::string_view eventUid) const {
    return _persistent.ValuesTable.Find(std::string(prefix) + std::string(eventUid));
}

void GameEventStateProxy::Write(std::string_view prefix, std::string_view eventUid, League league) {
    _persistent.ValuesTable[std::string(prefix) + std::string(eventUid)] = static_cast<int>(league);
}

League GameEventStateProxy::GetCurrentLeague(std::string_view eventUid) const {
    const int* value = Find(CurrentLeaguePrefix, eventUid);
    return value ? static_cast<League>(*value) : League::Stone;
}

void GameEventStateProxy::SetCurrentLeague(std::string_view eventUid, League league) {
    Write(CurrentLeaguePrefix, eventUid, league);
}

void GameEventStateProxy::PromoteCurrentLeague(std::string_view eventUid) {
    const int* value = Find(CurrentLeaguePrefix, eventUid);
    if (!value) return Write(CurrentLeaguePrefix, eventUid, League::Bronze);
    // The cap keeps the value within the enum: Golden (3) becomes Fire (4), and Fire gives min(5,
    // 4), so it stays. The best league is not touched; that takes a separate call to
    // SetBestLeague.
    Write(CurrentLeaguePrefix, eventUid, static_cast<League>(std::min(*value + 1, static_cast<int>(League::Fire))));
}

void GameEventStateProxy::GoToStartLeague(std::string_view eventUid) {
    if (Find(CurrentLeaguePrefix, eventUid)) Write(CurrentLeaguePrefix, eventUid, League::Stone);
}

void GameEventStateProxy::DemoteCurrentLeauge(std::string_view eventUid) {
    const int* value = Find(CurrentLeaguePrefix, eventUid);
    // Silver (2) drops to Bronze (1), while Stone and an event without an entry are left alone.
    if (value && *value > static_cast<int>(League::Stone))
        Write(CurrentLeaguePrefix, eventUid, static_cast<League>(*value - 1));
}

void GameEventStateProxy::SetBestLeague(std::string_view eventUid, League league) {
    const int* value = Find(BestLeaguePrefix, eventUid);
    // The first league is stored even when it is Stone; after that only a higher one replaces it.
    if (!value || *value < static_cast<int>(league)) Write(BestLeaguePrefix, eventUid, league);
}

League GameEventStateProxy::GetBestLeague(std::string_view eventUid) const {
    const int* value = Find(BestLeaguePrefix, eventUid);
    return value ? static_cast<League>(*value) : League::Stone;
}

}  // namespace QFN
