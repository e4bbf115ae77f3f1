#pragma once

#include <vector>

#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// The rectangle that a line breaker or a bomb would hit from one cell. The bounds are included and not clipped to
/// the board; any other speciality has all bounds 0.
class DamageArea {
public:
    DamageArea(TileSpeciality speciality, Coords seedCoords, const Grid& grid);

    int FromX = 0;
    int ToX = 0;
    int FromY = 0;
    int ToY = 0;

    [[nodiscard]] bool Contains(Coords coords) const {
        return FromX <= coords.X && coords.X <= ToX && FromY <= coords.Y && coords.Y <= ToY;
    }
    /// Column by column from the south-west.
    [[nodiscard]] std::vector<Coords> GetAllCoords() const;
    /// Where to aim: a bomb's centre, or a random place on a line short of its last. Else `Coords::OutOfGrid`.
    [[nodiscard]] Coords GetTargetCoords(RandomSystem& random) const;

private:
    TileSpeciality _tileSpeciality;
};

}  // namespace QFN::Match3
