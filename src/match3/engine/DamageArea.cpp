/*
 * Works out the cells that a line breaker or a bomb covers from a seed cell, and a point in that
 * area to aim at.
 */
#include "match3/engine/DamageArea.h"

#include "match3/engine/Match3Settings.h"

namespace QFN::Match3 {

constexpr int Radius = Match3Settings::DefaultBombRadius;

DamageArea::DamageArea(TileSpeciality speciality, Coords seedCoords, const Grid& grid) : _tileSpeciality(speciality) {
    const auto [x, y] = seedCoords;
    // A tuple of references, so assigning to it writes the four fields; with no match they keep
    // their 0.
    auto bounds = std::tie(FromX, ToX, FromY, ToY);
    if (speciality == TileSpeciality::RowBreaker) bounds = std::tuple(0, grid.Width - 1, y, y);
    if (speciality == TileSpeciality::ColumnBreaker) bounds = std::tuple(x, x, 0, grid.Height - 1);
    if (speciality == TileSpeciality::Bomb) bounds = std::tuple(x - Radius, x + Radius, y - Radius, y + Radius);
}

std::vector<Coords> DamageArea::GetAllCoords() const {
    std::vector<Coords> all;
    // Both ends are included, hence the + 1: a row from 0 to 8 holds 9 cells. With all bounds 0
    // the list is the single cell (0, 0).
    all.reserve((ToX - FromX + 1) * (ToY - FromY + 1));
    for (int x = FromX; x <= ToX; ++x) {
        for (int y = FromY; y <= ToY; ++y) all.push_back({x, y});
    }
    return all;
}

Coords DamageArea::GetTargetCoords(RandomSystem& random) const {
    switch (_tileSpeciality) {
        case TileSpeciality::RowBreaker: return {random.Next(ToX), FromY};
        case TileSpeciality::ColumnBreaker: return {FromX, random.Next(ToY)};
        // Undoes the subtraction in the constructor and so gives back the seed cell.
        case TileSpeciality::Bomb: return {FromX + Radius, FromY + Radius};
        default: return Coords::OutOfGrid;
    }
}

}  // namespace QFN::Match3
