/*
 * Encodes and decodes the whole player through the codec, and makes deep copies that another
 * thread can encode while the game changes the original. A plain copy of a record duplicates its
 * values but only the pointers of its shared records, so Snapshot copies first and then replaces
 * each such pointer through the Unshare overloads. A new collection of shared records has to be
 * added to Snapshot, or the copy goes on sharing them with the running game.
 */
#include "saved_game/GameSerializer.h"

#include "codec/Codec.h"

namespace QFN::GameSerializer {
namespace {

template <class T>
void Unshare(std::shared_ptr<T>& record) {
    if (record) record = std::make_shared<T>(*record);
}

// Copying a building as a plain PBPlaceable would slice off its own members, so its real type is
// looked up first. The explicit template argument below picks the general template; without it
// this overload would call itself forever.
void Unshare(std::shared_ptr<PBGame::PBPlaceable>& placeable) {
    if (const auto* building = dynamic_cast<const PBGame::PBBuilding*>(placeable.get())) {
        placeable = std::make_shared<PBGame::PBBuilding>(*building);
    } else {
        Unshare<PBGame::PBPlaceable>(placeable);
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

Bytes Serialize(const PBGame::PBPlayer& player) { return Codec::Encode(player); }

PBGame::PBPlayer Deserialize(ByteSpan bytes) { return Codec::Decode<PBGame::PBPlayer>(bytes); }

PBGame::PBPlayer Snapshot(const PBGame::PBPlayer& player) {
    PBGame::PBPlayer copy = player;
    UnshareAll(copy.Locations, copy.ObjectivesInProgress, copy.OrphanObjectivesInProgress, copy.POIEntityStates,
               copy.DailyEventsHistory, copy.Placeables, copy.GameEventStates, copy.RaceEventStates);
    for (auto& [uid, city] : copy.Locations) {
        if (city) city = Snapshot(*city);
    }
    // The passports are held by value and already copied, but their objectives are pointers one
    // level further down.
    for (auto& [uid, passport] : copy.Passports) UnshareAll(passport.ObjectivesInProgress);
    if (copy.WorldCity) UnshareAll(copy.WorldCity->Placeables);
    if (copy.FurryPalsData) UnshareAll(copy.FurryPalsData->FurryPalsStates);
    return copy;
}

std::shared_ptr<PBGame::PBLocation> Snapshot(const PBGame::PBLocation& city) {
    auto copy = std::make_shared<PBGame::PBLocation>(city);
    UnshareAll(copy->Decorations, copy->MysteryBoxStates, copy->TradingCardStates, copy->LevelStates);
    return copy;
}

}  // namespace QFN::GameSerializer
