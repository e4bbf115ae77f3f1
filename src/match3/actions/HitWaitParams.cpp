/*
 * Derives two numbers from a hit's stored fields without changing the hit.
 */
#include "match3/actions/HitWaitParams.h"

namespace QFN::Match3 {

int HitWaitParams::SameTileCount(TileKinds kind) const {
    // The cast to unsigned would turn a negative kind into a huge index, so one comparison covers
    // both ends.
    const auto index = static_cast<std::size_t>(kind);
    return index < SameTileMatchSet.size() ? SameTileMatchSet[index] : 0;
}

int HitWaitParams::GetAdditionalSaltValue() const {
    const auto* arrow = Boost<LineBreakerInfo>();
    if (!arrow) return 0;
    return DamageSource == Match3::DamageSource::LineBreakerArrowHor ? arrow->OriginCoords.X : arrow->OriginCoords.Y;
}

}  // namespace QFN::Match3
