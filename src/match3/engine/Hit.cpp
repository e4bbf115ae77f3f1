/*
 * Compares and describes hits, and looks a tile up by id in a list of spared tiles, where a null
 * list spares nothing.
 */
#include "match3/engine/Hit.h"

namespace QFN::Match3 {

bool IsImmune(const ImmuneTiles& immuneTiles, const Tile& tile) {
    return immuneTiles && std::ranges::find(*immuneTiles, tile.Id) != immuneTiles->end();
}

bool Hit::operator==(const Hit& other) const {
    // `ImmuneTiles` compares as a pointer: two separate lists with the same ids make the hits
    // unequal.
    return Target == other.Target && BusyWait == other.BusyWait && Source() == other.Source() &&
           Params.HitSourceUid == other.Params.HitSourceUid && ImmuneTiles == other.ImmuneTiles &&
           Params.BoostInfo == other.Params.BoostInfo;
}

std::string Hit::ToString() const {
    std::string text = fmt::format("{} Busy={} DamageType: {}", Target ? Target->ToString() : "", BusyWait, Source());
    if (ImmuneTiles && !ImmuneTiles->empty()) text += fmt::format(" Immune tiles: {} ", fmt::join(*ImmuneTiles, " "));
    return text + fmt::format(" HitSourceUid={}", Params.HitSourceUid);
}

}  // namespace QFN::Match3
