/*
 * Merges one saved game's progress into another by letting values rise and never fall. TakeBetter
 * runs one step per kind of progress, and these rest on two helpers: Raise for a single value and
 * RaiseEach for lists and maps. Entries missing in the target are copied, so the two games share
 * no objects afterwards. Null entries in the source are skipped. Results are gathered with |=,
 * which does not short-circuit, so a step still runs after an earlier one has changed something.
 */
#include "saved_game/ProgressMerge.h"

#include <algorithm>

#include "saved_game/GameSerializer.h"

namespace QFN::ProgressMerge {
namespace {

using namespace PBGame;

// Needs no more than operator<, so it serves numbers, ordered enums and flags alike; for a bool,
// false < true means that it can be switched on but not off. Equal values report no change.
template <class T>
bool Raise(T& into, const T& from) {
    if (!(into < from)) return false;
    into = from;
    return true;
}

// Entries are compared by index: {2} raised by {1, 4} first grows to {2, 0} and ends as {2, 4}. If
// `into` is the longer list, its extra entries stay as they are. Growing counts as a change even
// when the added entries are 0.
bool RaiseEach(std::vector<int>& into, const std::vector<int>& from) {
    bool changed = false;
    if (into.size() < from.size()) {
        into.resize(from.size());
        changed = true;
    }
    for (size_t i = 0; i < from.size(); ++i) changed |= Raise(into[i], from[i]);
    return changed;
}

// A key that `into` lacks is added and counts as a change even with the value 0; Raise is then
// skipped, as the value is already the same. Keys that `from` lacks are left alone.
bool RaiseEach(OrderedMap<std::string, int>& into, const OrderedMap<std::string, int>& from) {
    bool changed = false;
    for (const auto& [key, value] : from) {
        const auto [mine, isNew] = into.try_emplace(key, value);
        changed |= isNew || Raise(mine->second, value);
    }
    return changed;
}

/// The entry of `states` that stands for the same thing as `state`, by the config it names.
template <class State>
std::shared_ptr<State> SameAs(const std::vector<std::shared_ptr<State>>& states, const State& state) {
    // The pointer returned shares the element held in the list, so what the caller changes through
    // it changes the saved game itself. Null elements are passed over, and the first match wins.
    const auto found = std::ranges::find_if(
        states, [&](const std::shared_ptr<State>& mine) { return mine && mine->SourceUid == state.SourceUid; });
    return found == states.end() ? nullptr : *found;
}

// The stage and its loss history move as one block, and only for a strictly better result. With 1
// stage and a loss streak of 4 here against 2 stages and a streak of 0 there, the level ends with
// 2 and 0; at equal stages this side's history stays. The fields below the block are raised one by
// one, whichever side won more stages.
bool TakeLevel(LevelState& into, const LevelState& from) {
    bool changed = false;
    if (into.StagesWon() < from.StagesWon()) {
        // The attempts that led to the better result come with it: the other device's losses were before its win.
        into.Stage = from.StagesWon();
        into.LossStreak = from.LossStreak;
        into.LossStreakTargetForAssistChange = from.LossStreakTargetForAssistChange;
        into.LossResultTail = from.LossResultTail;
        into.GrindReplays = from.GrindReplays;
        changed = true;
    }
    changed |= Raise(into.FinishAllStages, from.FinishAllStages);
    // Invisible, locked, open to play: each only opens further.
    changed |= Raise(into.Type, from.Type);
    changed |= Raise(into.POIMarkerState, from.POIMarkerState);
    changed |= Raise(into.LeadState, from.LeadState);
    // Both devices counted from the same saved game: the larger count holds every try that can be told apart.
    changed |= RaiseEach(into.TriesCount, from.TriesCount);
    changed |= RaiseEach(into.NumTimesPlayed, from.NumTimesPlayed);
    return changed;
}

// `take` merges two entries with the same SourceUid. If `from` names one thing twice, the second
// entry finds the copy that the first has just added and is merged into it.
template <class State, class Take>
bool TakeEach(std::vector<std::shared_ptr<State>>& into, const std::vector<std::shared_ptr<State>>& from, Take take) {
    bool changed = false;
    for (const auto& state : from) {
        if (!state) continue;
        if (const auto mine = SameAs(into, *state)) {
            changed |= take(*mine, *state);
        } else {
            into.push_back(std::make_shared<State>(*state));
            changed = true;
        }
    }
    return changed;
}

// The totals become the larger of the two, not their sum: 10 wins here and 7 there give 10, since
// both may count the same games.
bool TakeCity(PBLocation& into, const PBLocation& from) {
    bool changed = RaiseEach(into.LevelStageUnlocked, from.LevelStageUnlocked);
    changed |= TakeEach(into.LevelStates, from.LevelStates, TakeLevel);
    // A card's states run from hidden to accepted.
    changed |=
        TakeEach(into.TradingCardStates, from.TradingCardStates,
                 [](TradingCardState& mine, const TradingCardState& card) { return Raise(mine.Type, card.Type); });
    changed |= Raise(into.CurrentProgress, from.CurrentProgress);
    changed |= Raise(into.TotalWins, from.TotalWins);
    changed |= Raise(into.TotalLoses, from.TotalLoses);
    return changed;
}

bool TakeCities(PBPlayer& into, const PBPlayer& from) {
    bool changed = false;
    for (const auto& [uid, city] : from.Locations) {
        if (!city) continue;
        // The subscript adds an empty slot for an unknown city. Null cities were skipped before
        // it, so the slot is filled below in either case.
        std::shared_ptr<PBLocation>& mine = into.Locations[uid];
        if (mine) {
            changed |= TakeCity(*mine, *city);
        } else {
            // A city holds its level and card states by shared pointer, so a plain copy would
            // leave both games changing the same objects; hence the snapshot.
            mine = GameSerializer::Snapshot(*city);
            changed = true;
        }
    }
    return changed;
}

/// A wonder's entry exists once its construction has begun.
bool TakeWonders(PBPlayer& into, const PBPlayer& from) {
    bool changed = false;
    for (const auto& [uid, wonder] : from.Placeables) {
        if (!wonder) continue;
        std::shared_ptr<PBMapPlaceable>& mine = into.Placeables[uid];
        // An entry is replaced whole if it is missing here, or if it is inaugurated there and not
        // here. With both still under construction, this side's end time stands.
        if (mine && (mine->Inaugurated || !wonder->Inaugurated)) continue;
        mine = std::make_shared<PBMapPlaceable>(*wonder);
        changed = true;
    }
    return changed;
}

bool TakePlacesOfInterest(PBPlayer& into, const PBPlayer& from) {
    bool changed = false;
    for (const auto& [uid, place] : from.POIEntityStates) {
        if (!place) continue;
        std::shared_ptr<POIEntityState>& mine = into.POIEntityStates[uid];
        if (!mine) {
            mine = std::make_shared<POIEntityState>(*place);
            changed = true;
            continue;
        }
        changed |= Raise(mine->Unlocked, place->Unlocked);
        changed |= Raise(mine->Visited, place->Visited);
    }
    return changed;
}

/// Only whether a pal was opened: its delivery's times are the device's.
bool TakePals(PBPlayer& into, const PBPlayer& from) {
    if (!from.FurryPalsData) return false;
    bool changed = false;
    for (const auto& [uid, pal] : from.FurryPalsData->FurryPalsStates) {
        // Checked before anything is created, so a game without opened pals does not give `into`
        // an empty record.
        if (!pal || !pal->Opened) continue;
        if (!into.FurryPalsData) into.FurryPalsData.emplace();
        std::shared_ptr<FurryPalsState>& mine = into.FurryPalsData->FurryPalsStates[uid];
        if (!mine) mine = std::make_shared<FurryPalsState>(*pal);
        changed |= !std::exchange(mine->Opened, true);
    }
    return changed;
}

/// A lesson done on either device is not given again.
bool TakeLessons(PBPlayer& into, const PBPlayer& from) {
    bool changed = Raise(into.NuxCompleted, from.NuxCompleted);
    if (!from.TutorialPersistentData || from.TutorialPersistentData->StepsCompletedDict.empty()) return changed;
    if (!into.TutorialPersistentData) into.TutorialPersistentData.emplace();
    // RaiseEach has to stand left of the ||: with `changed` first, a newly completed NuxCompleted
    // would short-circuit and the steps would not be merged.
    return RaiseEach(into.TutorialPersistentData->StepsCompletedDict,
                     from.TutorialPersistentData->StepsCompletedDict) ||
           changed;
}

}  // namespace

bool TakeBetter(PBPlayer& into, const PBPlayer& from) {
    bool changed = TakeCities(into, from);
    changed |= RaiseEach(into.LevelStageUnlocked, from.LevelStageUnlocked);
    changed |= TakeWonders(into, from);
    changed |= TakePlacesOfInterest(into, from);
    changed |= TakePals(into, from);
    changed |= TakeLessons(into, from);
    return changed;
}

// Runs the real merge on a snapshot, so the answer follows TakeBetter's rules without a second set
// of them, at the cost of a full copy and merge per call.
bool Adds(const PBPlayer& into, const PBPlayer& from) {
    PBPlayer copy = GameSerializer::Snapshot(into);
    return TakeBetter(copy, from);
}

}  // namespace QFN::ProgressMerge
