#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/Math.h"

namespace QFN::Match3 {

/// A board position. X grows eastwards and Y northwards; row 0 is the bottom row. Arithmetic wraps in 32 bits.
struct Coords {
    int X = 0;
    int Y = 0;

    static const Coords OutOfGrid;
    static const Coords Zero;
    static const Vec2 OutOfGridVector2;

    /// Truncates towards zero and saturates; infinities give the smallest integer and NaN gives 0.
    [[nodiscard]] static Coords FromVector2(Vec2 vector);
    /// Reads what `ToString` writes; the brackets are optional.
    [[nodiscard]] static std::optional<Coords> StringToCoords(std::string_view text);

    [[nodiscard]] constexpr int SqrMagnitude() const { return int(Bits(X) * Bits(X) + Bits(Y) * Bits(Y)); }
    /// True for the four straight neighbours.
    [[nodiscard]] constexpr bool IsUnitDistanceFrom(Coords other) const {
        const Coords step = *this - other;
        return (step.X == 0 && (step.Y == 1 || step.Y == -1)) || (step.Y == 0 && (step.X == 1 || step.X == -1));
    }
    [[nodiscard]] float DistanceFrom(Vec2 anchorPoint) const;
    [[nodiscard]] float SqrDistanceFrom(Vec2 anchorPoint) const;
    [[nodiscard]] Vec2 ToVector2() const { return {float(X), float(Y)}; }
    [[nodiscard]] Vec3 ToXZ() const { return {float(X), 0.0f, float(Y)}; }
    /// A quarter turn clockwise: E, S, W, N.
    [[nodiscard]] constexpr Coords Perp() const { return {Y, int(0u - Bits(X))}; }
    [[nodiscard]] constexpr int GetHashCode() const { return int(((Bits(X) ^ 0x050C5D1Fu) * 16777619u) ^ Bits(Y)); }
    [[nodiscard]] std::string ToString() const;

    friend constexpr Coords operator+(Coords a, Coords b) {
        return {int(Bits(a.X) + Bits(b.X)), int(Bits(a.Y) + Bits(b.Y))};
    }
    friend constexpr Coords operator-(Coords a, Coords b) {
        return {int(Bits(a.X) - Bits(b.X)), int(Bits(a.Y) - Bits(b.Y))};
    }
    friend constexpr Coords operator*(int k, Coords a) { return {int(Bits(k) * Bits(a.X)), int(Bits(k) * Bits(a.Y))}; }
    friend constexpr Coords operator/(Coords a, int k) {
        return k == 0 ? Coords{} : Coords{int(std::int64_t{a.X} / k), int(std::int64_t{a.Y} / k)};
    }
    friend constexpr bool operator==(Coords, Coords) = default;
    /// Board order: bottom row first, left to right.
    friend constexpr std::strong_ordering operator<=>(Coords a, Coords b) {
        return a.Y != b.Y ? a.Y <=> b.Y : a.X <=> b.X;
    }

private:
    static constexpr std::uint32_t Bits(int value) { return static_cast<std::uint32_t>(value); }
};

inline constexpr Coords Coords::OutOfGrid{-1, -1};
inline constexpr Coords Coords::Zero{0, 0};
inline const Vec2 Coords::OutOfGridVector2{-1.0f, -1.0f};

inline namespace CoordsHelper {

/// The centre of a cell, measured from the lower-left corner of cell (0, 0).
[[nodiscard]] Vec3 GetPositionOfCoordinate(Coords coords, Vec2 tileSize);
[[nodiscard]] constexpr bool IsAdjacent(Coords first, Coords second) { return first.IsUnitDistanceFrom(second); }
/// Throws unless the two share a row or a column.
[[nodiscard]] int DistanceBetweenCoordsOnTheSameLine(Coords first, Coords second);
/// The square around `coords`, column by column from the west, each from the south. Knows no board bounds.
[[nodiscard]] std::vector<Coords> GetCoordsAround(Coords coords, int distance, bool includeCenter);

}  // namespace CoordsHelper
}  // namespace QFN::Match3

template <>
struct std::hash<QFN::Match3::Coords> {
    std::size_t operator()(QFN::Match3::Coords coords) const { return static_cast<unsigned>(coords.GetHashCode()); }
};

template <>
struct fmt::formatter<QFN::Match3::Coords> : fmt::formatter<std::string_view> {
    auto format(QFN::Match3::Coords coords, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(coords.ToString(), context);
    }
};
