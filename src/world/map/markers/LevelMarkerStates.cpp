// Which levels are on the map, and which are open.
#include "account/level/LevelsOrderingManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "core/AppDefinesConverter.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/cities/LevelSelection.h"
#include "world/globe/EarthScreenParams.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/narrative/Dialog.h"

namespace QFN {

using enum LevelStateType;

// Rebuilds what this city's map has to show. The null check in ValidateStates has to come first,
// because the later passes use each state without testing it. A finished city skips both block
// checks, so the flight to the next city does not compete with a reveal on this one.
void LevelMarkerManager::UpdateAllStates() {
    _isWaitingForNextDestinationFlow = false;
    _nextLocationUid.clear();
    _previewedLevels.clear();
    Prewarm();
    TakeLevelResult();
    ValidateStates();
    CheckNextLocation();
    if (!IsWaitingForNextLocationUnlock()) {
        CheckFirstTenLevelsState();
        CheckNextTenLevelsState();
    }

    DeferredList.clear();
    for (const auto& [uid, state] : StatesMap) {
        if (state->BuildingWaiting == WaitsForReveal) DeferredList.push_back(state);
    }
    // With a next destination waiting, the filled list stays untouched until ShowNextDestination
    // starts it. Otherwise, as with the first ten of a new city, the reveal starts at once.
    if (!_isWaitingForNextDestinationFlow) StartDeferredVisualize();
}

void LevelMarkerManager::ValidateStates() {
    const auto configs = LevelConfigs();
    // The loop walks a copy, since erasing from StatesMap while iterating over it would break the
    // iteration.
    for (const auto& [uid, state] : OrderedMap(StatesMap)) {
        if (!state) {
            BDebug::LogError(LogCat::General, "State {} is null for unknown reason", uid);
            StatesMap.erase(uid);
        } else if (!configs.contains(uid)) {
            BDebug::LogWarning(LogCat::General,
                               "State {} doesn't exist in LevelConfig anymore, NOT cleaning persistent state, but "
                               "removing from rendering dictionary",
                               uid);
            StatesMap.erase(uid);
        } else if (state->StateType() == Invisible && LevelSelectionHelper::GetLevelIndex(uid) % BlockSize == 0) {
            // A level whose index divides by ten is shown locked ahead of its block: 20 becomes
            // visible while 21 stays invisible.
            state->SetStateType(Lock);
        }
    }
    // A second pass, so that no null state is left to dereference. It only ever opens a card's
    // level, once the level beside it is open and has been won.
    for (const auto& [uid, state] : StatesMap) {
        const LevelStatePtr card = TradingCardLevelOf(*state);
        if (card && state->StateType() == AvailableToPlay && state->Stage > 0) card->SetStateType(AvailableToPlay);
    }
}

void LevelMarkerManager::CheckNextLocation() {
    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    // Only a fresh first win can finish a city; replaying a level for stage 2 or higher ends here.
    if (!lastLevel.ProgressUpdate || lastLevel.WasDataUsed() || lastLevel.LevelStage != 1) return;
    const auto city = PlayerManager->CurrentLocation();
    if (city->GetFirstStagesCompletedCount() < LevelsPerCity) return;

    const int nextOrder = city->CityOrder() + 1;
    // Past the last city, the uid found does not carry the order asked for, so looking its order
    // up again reveals the end.
    const std::string next = _locationManager->GetLocationUidByOrder(nextOrder);
    // The end of the last city is no fault.
    if (_locationManager->GetLocationOrder(next) != nextOrder) return;
    const std::string last = _locationManager->GetLastUnlockedLocation();
    if (next == last) {
        _nextLocationUid = next;
        return;
    }
    // The next uid stays empty here, so UpdateAllStates goes on with the block checks as for an
    // unfinished city.
    BDebug::LogError(LogCat::General,
                     "Next by order location {} is mismatch last unlocked location: {}Possible reasons: 1. Reaching "
                     "the last location; 2. Missing lock conditions for last unlocked location; 3. Using debug to "
                     "unlock locations",
                     next, last);
}

void LevelMarkerManager::CheckFirstTenLevelsState() {
    const std::string city = PlayerManager->CurrentLocationUid();
    // A locked city is only previewed: the uids are noted for IsOnMap, and no state is changed, no
    // reveal queued and no dialog shown.
    if (_context->Resolve<ILockManager>().IsLocked(city, LockItemType::Location)) {
        int index = 0;
        for (const auto& [uid, state] : StatesMap) {
            if (index++ == BlockSize) break;
            if (state->StateType() == Invisible) _previewedLevels.insert(uid);
        }
        return;
    }
    bool isNewCity = false;
    int index = 0;
    for (const auto& [uid, state] : StatesMap) {
        if (index++ == BlockSize) break;
        // Only invisible levels count as new. On a later visit the ten are already visible, so
        // neither the reveal nor the intro dialog comes again.
        if (state->StateType() != Invisible) continue;
        LockLevelState(*state);
        // In "paris" the first levels appear locked straight away, with no reveal and no dialog.
        isNewCity = city != "paris";
        if (isNewCity) state->BuildingWaiting = WaitsForReveal;
    }
    if (isNewCity)
        DialogUtility::ShowDialog(_context->Resolve<IModalsBuilder>(), fmt::format(CITY_INTRO_DIALOG_MASK, city),
                                  ShowMode::Delayed, ModalsTags::Quest);
}

// Marks each block of ten that has become reachable. If the level at position 9 is won, positions
// 10 to 18 are invisible and get marked, and 19 follows because 18 was marked just before it.
// Position 20 stays hidden while 19 has no stage.
void LevelMarkerManager::CheckNextTenLevelsState() {
    bool isBlockOpen = false;
    std::optional<int> lastMarked;
    int index = 0;
    for (const auto& [uid, state] : StatesMap) {
        if (index == LevelsPerCity) break;
        const bool isInvisible = state->StateType() == Invisible;
        if (index % BlockSize == 0 && !isInvisible) isBlockOpen = true;
        // The tenth, which was always in sight, lands again with its block.
        if (isBlockOpen && (isInvisible || lastMarked == index - 1)) {
            state->BuildingWaiting = WaitsForReveal;
            LockLevelState(*state);
            lastMarked = index;
        }
        // The index is raised first, so this is true on the tenth level of a block, and that
        // level's stage decides whether the next block opens.
        if (++index % BlockSize == 0) isBlockOpen = state->Stage > 0;
    }
    _isWaitingForNextDestinationFlow = lastMarked.has_value();
}

bool LevelMarkerManager::IsOnMap(const PBGame::LevelState& state) const {
    return state.StateType() != Invisible || _previewedLevels.contains(state.SourceUid);
}

void LevelMarkerManager::LockLevelState(PBGame::LevelState& state) {
    state.SetStateType(Lock);
    if (const LevelStatePtr card = TradingCardLevelOf(state)) card->SetStateType(Lock);
}

// Gives null when StatesMap holds no such level, so callers test the result.
LevelStatePtr LevelMarkerManager::TradingCardLevelOf(const PBGame::LevelState& state) const {
    return StatesMap.GetOr(_levelStatesDependencies->GetRelatedTradingCardLevelUid(state.SourceUid));
}

bool LevelMarkerManager::IsLocked(const PBGame::LevelState& state) const {
    // The game's first level is open from the start.
    if (_levelsOrderingManager->IsFirstLevel(state.SourceUid)) return false;
    // A trading card's level waits for the level it stands beside; the road's levels walk past the cards' levels,
    // which are played aside and hold no one back.
    const bool isCardLevel = _levelsOrderingManager->VipHashset().contains(state.SourceUid);
    const auto previous =
        StatesMap.GetOr(_levelsOrderingManager->GetPreviousLevelUid(state.SourceUid, true, !isCardLevel));
    // A level with no predecessor in StatesMap is open; otherwise the predecessor needs at least
    // stage 1.
    return previous && previous->Stage < 1;
}

void LevelMarkerManager::UpdateState(PBGame::LevelState& state) {
    // Setting a type here would put the level on the map before its block is revealed.
    if (state.StateType() == Invisible) return;
    // In debug builds a level that is already open stays open, even if the one before it has not
    // been won.
    if (!AppDefinesConverter::QfnDebug || state.StateType() != AvailableToPlay)
        state.SetStateType(IsLocked(state) ? Lock : AvailableToPlay);
    if (const LevelStatePtr card = TradingCardLevelOf(state))
        card->SetStateType(state.Stage < 1 ? Lock : AvailableToPlay);
}

void LevelMarkerManager::ShowNextDestination(const std::function<void()>& levelsRevealingStarted,
                                             std::function<void()> levelsRevealed) {
    // With nothing waiting, neither callback is kept or called.
    if (!_isWaitingForNextDestinationFlow) return;
    // Both callbacks are stored before the reveal starts, because its completion calls the second
    // one.
    _levelsRevealingStartedCallback = levelsRevealingStarted;
    _levelsRevealedCallback = std::move(levelsRevealed);
    if (DeferredList.empty()) {
        // Nothing is left to wait for.
        _isWaitingForNextDestinationFlow = false;
        // Only the completion callback runs on this path; the one for the start is not called.
        OnDeferredVisualisationCompleted();
        return BDebug::LogError(LogCat::General,
                                "Deferred list is empty even so close callback of next destination was called");
    }
    StartDeferredVisualize();
    _isWaitingForNextDestinationFlow = false;
    _context->Resolve<IModalsManager>().PrioritizeNextModalWithTag(ModalsTags::Level);
    if (_levelsRevealingStartedCallback) _levelsRevealingStartedCallback();
}

void LevelMarkerManager::OnDeferredVisualisationCompleted() {
    // The member is emptied before the call, so the callback runs once and may itself store a new
    // one. It is empty when a reveal started without ShowNextDestination.
    if (const auto callback = std::exchange(_levelsRevealedCallback, nullptr)) callback();
}

void LevelMarkerManager::DoNextLocationUnlock() {
    if (!IsWaitingForNextLocationUnlock()) return;
    const std::string city = PlayerManager->CurrentLocationUid();
    // The globe waits for the farewell: a change of screen would drop the dialog from the queue.
    const auto flyToNextCity = [this, city] {
        // The uid is given up only when the flight begins, so IsWaitingForNextLocationUnlock stays
        // true while the farewell is queued or open.
        const EarthScreenLocationSelectionParam flight(city, std::exchange(_nextLocationUid, {}), false);
        _context->Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen, flight);
    };
    DialogUtility::ShowDialog(_context->Resolve<IModalsBuilder>(), city + "_location_finished", ShowMode::Delayed,
                              ModalsTags::Quest, Bind(this, flyToNextCity));
}

}  // namespace QFN
