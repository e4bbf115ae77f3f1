/*
 * Converts board positions to and from vectors and text, and measures distances between them.
 * Unreadable text gives no value and odd floats are brought into the range of int, while two
 * positions that share no line make the line distance throw.
 */
#include "match3/model/Coords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Strings.h"

namespace QFN::Match3 {
namespace {

// The clamp runs in double because a float cannot hold the largest int exactly: it would round up
// to 2147483648 and the cast would overflow. So 3e9 gives 2147483647 and -2.7 gives -2.
int Truncate(float value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return Limits::min();
    return int(std::clamp(double(value), double(Limits::min()), double(Limits::max())));
}

// The result is a view into `text`, empty when nothing but `characters` is there.
std::string_view Strip(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    return first == text.npos ? std::string_view{} : text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

Coords Coords::FromVector2(Vec2 vector) { return {Truncate(vector.x), Truncate(vector.y)}; }

std::optional<Coords> Coords::StringToCoords(std::string_view text) {
    text = Strip(text, "[]");
    const auto comma = text.find(',');
    if (comma == text.npos) return std::nullopt;
    const auto x = ParseNumber<int>(text.substr(0, comma));
    const auto y = ParseNumber<int>(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Coords{*x, *y};
}

float Coords::DistanceFrom(Vec2 anchorPoint) const { return std::sqrt(SqrDistanceFrom(anchorPoint)); }

float Coords::SqrDistanceFrom(Vec2 anchorPoint) const {
    const float dx = float(X) - anchorPoint.x;
    const float dy = float(Y) - anchorPoint.y;
    return dx * dx + dy * dy;
}

std::string Coords::ToString() const { return fmt::format("[{},{}]", X, Y); }

Vec3 CoordsHelper::GetPositionOfCoordinate(Coords coords, Vec2 tileSize) {
    return {float(coords.X) * tileSize.x + tileSize.x / 2, float(coords.Y) * tileSize.y + tileSize.y / 2, 0.0f};
}

// One difference is 0 on a shared line, so the sum is the distance: (2,5) and (2,1) give 4.
int CoordsHelper::DistanceBetweenCoordsOnTheSameLine(Coords first, Coords second) {
    if (first.X != second.X && first.Y != second.Y) {
        throw std::invalid_argument(fmt::format("[CoordsHelper]: Coordinates not on the same line: {} and {}",
                                                first.ToString(), second.ToString()));
    }
    return std::abs(first.X - second.X) + std::abs(first.Y - second.Y);
}

// The side is 2 * distance + 1, so distance 1 without the centre gives 8 positions; a negative
// distance gives none.
std::vector<Coords> CoordsHelper::GetCoordsAround(Coords coords, int distance, bool includeCenter) {
    std::vector<Coords> square;
    for (int x = -distance; x <= distance; ++x) {
        for (int y = -distance; y <= distance; ++y) {
            if (includeCenter || x != 0 || y != 0) square.push_back(coords + Coords{x, y});
        }
    }
    return square;
}

}  // namespace QFN::Match3
