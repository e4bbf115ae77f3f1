/*
 * Encodes a player to bytes and back, and takes snapshots that can be encoded while the original
 * goes on changing. Copying a player copies only the pointers to its shared records, so a snapshot
 * then replaces them with records of its own.
 */
#include "account/records/GameSerializer.h"

#include "codec/Codec.h"

namespace QFN::GameSerializer {
namespace {

using namespace PBGame;

template <class T>
void Unshare(std::shared_ptr<T>& record) {
    if (record) record = std::make_shared<T>(*record);
}

void Unshare(std::shared_ptr<PBPlaceable>& placeable) {
    // Copying a building as a plain placeable would cut off its own fields. Another derived type
    // would need a branch here too.
    if (const auto* building = dynamic_cast<const PBBuilding*>(placeable.get())) {
        placeable = std::make_shared<PBBuilding>(*building);
    } else {
        // The explicit type picks the template; a plain call would come back to this overload
        // without end.
        Unshare<PBPlaceable>(placeable);
    }
}

template <class T>
void Unshare(std::pair<std::string, T>& entry) {
    Unshare(entry.second);
}

template <class... Collections>
void UnshareAll(Collections&... collections) {
    (std::ranges::for_each(collections, [](auto& element) { Unshare(element); }), ...);
}

}  // namespace

Bytes Serialize(const PBPlayer& player) { return Codec::Encode(player); }

PBPlayer Deserialize(ByteSpan bytes) { return Codec::Decode<PBPlayer>(bytes); }

PBPlayer Snapshot(const PBPlayer& player) {
    PBPlayer copy = player;
    UnshareAll(copy.Locations, copy.ObjectivesInProgress, copy.OrphanObjectivesInProgress, copy.POIEntityStates,
               copy.DailyEventsHistory, copy.Placeables, copy.GameEventStates, copy.RaceEventStates);
    // Must follow the step above: until the cities are copies, this would swap the records inside
    // the original's cities.
    for (auto& [uid, city] : copy.Locations) {
        if (city) UnshareAll(city->Decorations, city->MysteryBoxStates, city->TradingCardStates, city->LevelStates);
    }
    for (auto& [uid, passport] : copy.Passports) UnshareAll(passport.ObjectivesInProgress);
    if (copy.WorldCity) UnshareAll(copy.WorldCity->Placeables);
    if (copy.FurryPalsData) UnshareAll(copy.FurryPalsData->FurryPalsStates);
    return copy;
}

}  // namespace QFN::GameSerializer
