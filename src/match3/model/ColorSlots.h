// How blockers with several colours or parts pack them into one tile parameter.
#pragma once

#include <vector>

#include "match3/model/Coords.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

/// Colours in 3-bit slots, slot 0 lowest; 0 is an empty slot. An index without a slot answers the state unchanged.
struct ColorSlots {
    int Count;

    [[nodiscard]] static constexpr int ColorToEncodedNum(TileKinds kind) { return int(kind) < 0 ? 0 : int(kind); }
    [[nodiscard]] constexpr int GetColorNumFromState(int state, int index) const {
        return index < 0 || index >= Count ? state : (state >> (3 * index)) & 7;
    }
    [[nodiscard]] constexpr int SetColorNumInState(int state, int num, int index) const {
        return index < 0 || index >= Count ? state : (state & ~(7 << (3 * index))) | ((num & 7) << (3 * index));
    }
    /// An empty slot is `Undefined`.
    [[nodiscard]] static constexpr TileKinds EncodedNumToColor(int num) {
        return (num & 7) == 0 ? TileKinds::Undefined : TileKinds(num & 7);
    }
    /// The colours of the first `count` slots. Past the last slot, the state answers for itself, as above.
    [[nodiscard]] std::vector<TileKinds> ExtractTileKindsFromInt(int state, int count) const {
        std::vector<TileKinds> kinds;
        for (int index = 0; index < count; ++index)
            kinds.push_back(EncodedNumToColor(GetColorNumFromState(state, index)));
        return kinds;
    }
    /// With 0, whether a slot is empty.
    [[nodiscard]] constexpr bool IsColorStateExistInState(int state, int num) const {
        for (int index = 0; index < Count; ++index) {
            if (GetColorNumFromState(state, index) == num) return true;
        }
        return false;
    }
    [[nodiscard]] constexpr bool Holds(int state, TileKinds kind) const {
        return IsColorStateExistInState(state, ColorToEncodedNum(kind));
    }
};

inline constexpr ColorSlots SodaSlots{4};
inline constexpr ColorSlots DynamiteBoxSlots{8};
inline constexpr ColorSlots SquidSlots{10};

/// The slot of the squid at this offset from the piece's main cell; -1 outside the piece.
[[nodiscard]] constexpr int CoordsOffsetToStateIndex(Coords offset, int sizeX, int sizeY) {
    const bool inside = offset.X >= 0 && offset.X < sizeX && offset.Y >= 0 && offset.Y < sizeY;
    return inside ? offset.X + sizeX * offset.Y : -1;
}

/// Where the squid of a slot sits; a lone squid sits in the middle.
[[nodiscard]] inline Vec2 ConvertNumIndexToCoordsOffset(int index, int sizeX, int sizeY, int count) {
    if (count >= 2 && sizeX > 0) return Coords{index % sizeX, index / sizeX}.ToVector2();
    return {sizeX < 2 ? 0.0f : float(sizeX - 1) / 2, sizeY < 2 ? 0.0f : float(sizeY - 1) / 2};
}

/// A shelf cell's position as the parameter `ShelfMugCoords` holds it.
[[nodiscard]] constexpr int SerializeCoordsToInt(Coords coords) { return coords.Y | (coords.X << 16); }
[[nodiscard]] constexpr Coords DeserializeCoordsFromInt(int number) { return {number >> 16, number & 0xFFFF}; }

}  // namespace QFN::Match3
