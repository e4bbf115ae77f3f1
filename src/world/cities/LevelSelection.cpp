/*
 * Chooses which level of a city to play next, from the stage and state of each level. The helper
 * functions answer uids from the location alone; the provider builds on them and answers level
 * states, one method for each flow. Most flows try the open level at stage 0 first and then fall
 * back to played levels at higher stages. The provider also counts wins that brought no new stage,
 * and uses the counts to spread replays over the city.
 */
#include "world/cities/LevelSelection.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "log/BDebug.h"
#include "util/StringExtensions.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {
namespace {

/// Higher numbers are no part of a city's own road.
constexpr int LevelsPerCity = 100;

bool IsOpenAt(const LevelStatePtr& state, int stage) {
    return state->Stage == stage && state->StateType() == LevelStateType::AvailableToPlay;
}

// Both bounds are included. The first match in list order wins, not the lowest stage, and whether
// the level is available is not looked at.
LevelStatePtr FirstWithStage(std::span<const LevelStatePtr> states, int lowest, int highest) {
    const auto found = std::ranges::find_if(
        states, [&](const auto& state) { return state->Stage >= lowest && state->Stage <= highest; });
    return found == states.end() ? nullptr : *found;
}

// Takes the list by value, so the location's own list stays whole, and keeps the order of the
// rest.
std::vector<LevelStatePtr> WithoutCardLevels(const ILocation& location, std::vector<LevelStatePtr> states) {
    std::erase_if(states, [&](const auto& state) { return location.IsTradingCardLevelOptimized(state->SourceUid); });
    return states;
}

}  // namespace

int LevelSelectionHelper::GetLevelIndex(std::string_view levelUid) { return GetIntNumber(levelUid); }

std::string LevelSelectionHelper::GetHighestNonPassedLevel(const ILocation& location) {
    // A trading card's level opens beside the road's next one and is played aside: the road's is the one.
    std::vector<LevelStatePtr> open = WithoutCardLevels(location, location.GetLevelStates());
    std::erase_if(open, [](const auto& state) { return !IsOpenAt(state, 0); });
    // Several open levels are only logged; the first in the list is still the answer.
    if (open.size() > 1) {
        BDebug::LogError(LogCat::City, "There are more than 1 ({}) level available to play with stage == 0",
                         open.size());
    }
    return open.empty() ? "" : std::string(open.front()->SourceUid);
}

std::string LevelSelectionHelper::GetHighestPassedLevelUid(const ILocation& location) {
    std::string highest;
    for (const LevelStatePtr& state : location.GetAllLevelsPlayed()) {
        const int number = GetLevelIndex(state->SourceUid);
        // Compares the numbers and not the texts, since "10" would sort before "9" as text.
        if (number <= LevelsPerCity && (highest.empty() || number > GetLevelIndex(highest))) highest = state->SourceUid;
    }
    return highest;
}

std::string LevelSelectionHelper::GetHighestAvailableToPlayLevel(const ILocation& location) {
    const std::string open = GetHighestNonPassedLevel(location);
    return open.empty() ? GetHighestPassedLevelUid(location) : open;
}

// Searches from the end of the list and, if nothing is open at this stage, calls itself with the
// next lower one. For stage 2 it tries 2, 1 and 0, and then answers the first level. The limit on
// the level's number applies to stages above 0 only.
std::string LevelSelectionHelper::GetHighestAvailableToPlayLevelWithStage(int stage, const ILocation& location) {
    for (const LevelStatePtr& state : location.GetLevelStates() | std::views::reverse) {
        if (IsOpenAt(state, stage) && (stage <= 0 || GetLevelIndex(state->SourceUid) <= LevelsPerCity))
            return state->SourceUid;
    }
    return stage > 0 ? GetHighestAvailableToPlayLevelWithStage(stage - 1, location) : GetFirstLevel(location);
}

void LevelByFlowProvider::InitializeByContext(IContext& context) {
    context.Inject(_playerManager);
    context.Resolve<ILocationManager>().LevelPassed.Add(this, &LevelByFlowProvider::LevelPassedHandler);
}

void LevelByFlowProvider::LevelPassedHandler(const LevelStatePtr& levelState, bool nextStageReached, bool) {
    // A win that reached a new stage is progress and not a replay, so it leaves the count alone.
    if (levelState && !nextStageReached) _grindLevelTracker.TrackGrindLevel(levelState->SourceUid);
}

LevelStatePtr LevelByFlowProvider::GetNextLevelInLevelFlow(const ILocation& location) const {
    return location.GetLevelState(LevelSelectionHelper::GetHighestNonPassedLevel(location));
}

// The fallback level is reached only if no level is open at stage 0 and none of the road's has
// been played.
LevelStatePtr LevelByFlowProvider::GetNextLevelInPassportFlow(const ILocation& location) const {
    const LevelStatePtr level = GetNextLevelToCompleteLocation(location);
    return level ? level : location.GetLevelState(location.GetFallbackLevelUid());
}

// Goes from the least finished to the most: the open level at stage 0, then a played one at stage
// 1, then at stage 2. Only when none of these is left does it choose a replay.
LevelStatePtr LevelByFlowProvider::GetNextLevelToCompleteLocation(const ILocation& location) const {
    const std::vector<LevelStatePtr> played = WithoutCardLevels(location, location.GetAllLevelsPlayed());
    for (const auto& unfinished :
         {GetNextLevelInLevelFlow(location), FirstWithStage(played, 1, 1), FirstWithStage(played, 2, 2)}) {
        if (unfinished) return unfinished;
    }
    // Each replay moves a level a whole city down the list.
    const auto priority = [&](const LevelStatePtr& state) {
        // The index is taken from the element's address, so the parameter has to stay a reference;
        // a copy would lie outside the vector. Without replays index 0 scores 0 and wins. After
        // one replay it scores 100, and index 1, with a score of 1, is next.
        return (&state - played.data()) + LevelsPerCity * _grindLevelTracker.GetNumberOfPasses(state->SourceUid);
    };
    return played.empty() ? nullptr : *std::ranges::min_element(played, {}, priority);
}

LevelStatePtr LevelByFlowProvider::GetNextLevelInStoryFlow(const ILocation& location,
                                                           const MapPlaceable* mapPlaceable) const {
    // The null check has to lead, as the other branches read the placeable. Every refused case is
    // logged and ends in null.
    if (!mapPlaceable) {
        BDebug::LogError(LogCat::City, "Null map placeable sent to GetNextLevelInStoryFlow");
    } else if (mapPlaceable->Location() != location.Uid()) {
        BDebug::LogError(LogCat::City, "Location is incorrect, {} is from {}, not from {}", mapPlaceable->Uid(),
                         mapPlaceable->Location(), location.Uid());
    } else if (mapPlaceable->IsEnoughToStartConstruction(_playerManager->Player())) {
        BDebug::LogError(LogCat::City, "{} is already has enough to be restored story modal should be openned",
                         mapPlaceable->Uid());
    } else {
        return GetNextLevelForPlaceable(location, *mapPlaceable);
    }
    return nullptr;
}

// Classic is settled before Medium. With a price of 10 Classic and 5 Medium, a balance of 8 and 0
// leads to the next open level, 10 and 3 to a level at stage 1, and 10 and 5 to one at stage 2. If
// no level has the wanted stage, the later returns step in.
LevelStatePtr LevelByFlowProvider::GetNextLevelForPlaceable(const ILocation& location,
                                                            const MapPlaceable& mapPlaceable) const {
    const PBGame::PBTiersProgression balance = _playerManager->Player().GetTiersCurrenciesBalance();
    const PBGame::PBTiersProgression& price = mapPlaceable.TiersCurrenciesPrice;
    if (balance.Classic < price.Classic) return GetNextLevelInLevelFlow(location);

    const std::span<const LevelStatePtr> states = location.GetLevelStates();
    // Cuts by position in the list and not by the level's number. The minimum is needed because
    // first() must not ask for more elements than there are.
    const auto road = states.first(std::min<size_t>(states.size(), LevelsPerCity));
    if (const LevelStatePtr level = FirstWithStage(road, 2, 2); level && balance.Medium >= price.Medium) return level;
    const LevelStatePtr level = FirstWithStage(road, 1, 1);
    return level ? level : GetNextLevelInLevelFlow(location);
}

// Looks only at levels after levelUid; if that uid is not in the list, the answer is null. After a
// play to stage 2, following stages of 2, 3, 1 give the level at 1. Following stages of 2, 3, 0
// give the one at 0.
LevelStatePtr LevelByFlowProvider::GetNextLevelInManualFlow(const ILocation& location, std::string_view levelUid,
                                                            int levelStage) const {
    LevelStatePtr answer;
    bool isPast = false;
    // The road goes on to the road's levels; a trading card's level is opened from its card.
    for (const LevelStatePtr& state : WithoutCardLevels(location, location.GetLevelStates())) {
        if (!isPast) {
            isPast = std::string_view(state->SourceUid) == levelUid;
        } else if (state->Stage == levelStage - 1) {
            BDebug::Log(LogCat::City, "Found next level {} with stage: {}", state->SourceUid, levelStage);
            return state;
        } else if (state->Stage <= 2) {
            // Each later candidate replaces the earlier one, so without an exact match the last
            // one seen is returned.
            answer = state;
            // A level at stage 0 ends the search; nothing behind it is considered.
            if (state->Stage == 0) break;
        }
    }
    return answer;
}

// The second range contains the first, so a level at stage 0 or 1 is preferred even if one at
// stage 2 stands earlier in the list.
LevelStatePtr LevelByFlowProvider::GetNextLevelInEventFlow(const ILocation& location) const {
    const std::vector<LevelStatePtr> levels = WithoutCardLevels(location, location.GetLevelStates());
    for (const auto& level :
         {GetNextLevelInLevelFlow(location), FirstWithStage(levels, 0, 1), FirstWithStage(levels, 0, 2)}) {
        if (level) return level;
    }
    return nullptr;
}

}  // namespace QFN
