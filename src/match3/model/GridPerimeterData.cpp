/*
 * Finds the empty positions that border a board and picks a frame piece and angle for each of
 * their four quarters. The scan goes one step beyond the board on every side, so the outer frame
 * is found as well as holes; positions that touch no cell are dropped.
 */
#include "match3/model/GridPerimeterData.h"

namespace QFN::Match3 {
namespace {

// The corner counts only when neither side is filled. With just the west filled, quarter 0 gives
// Face at 270 and quarter 1 gives 360 - 90 = 270, so both halves of that side agree.
std::optional<EdgeQuarterState> GenerateQuarterState(bool first, bool corner, bool second, float baseAngle) {
    using enum EdgeQuarterType;
    if (first) return second ? EdgeQuarterState{Recess, 270 - baseAngle} : EdgeQuarterState{Face, 360 - baseAngle};
    if (second || corner) return EdgeQuarterState{second ? Face : Corner, 270 - baseAngle};
    return std::nullopt;
}

Edge GenerateEdge(Coords coords, const Grid& grid) {
    Edge edge{coords};
    Coords side{0, -1};
    for (int quarter = 0; quarter < 4; ++quarter, side = side.Perp()) {
        edge.States[quarter] =
            GenerateQuarterState(grid.Contains(coords + side), grid.Contains(coords + side + side.Perp()),
                                 grid.Contains(coords + side.Perp()), 90.0f * float(quarter));
    }
    return edge;
}

}  // namespace

GridPerimeterData::GridPerimeterData(const Grid& grid) {
    for (int x = -1; x <= MaxBoardSide; ++x) {
        for (int y = -1; y <= MaxBoardSide; ++y) {
            if (grid.Contains({x, y})) continue;
            const Edge edge = GenerateEdge({x, y}, grid);
            if (edge.States != Edge{}.States) Edges.push_back(edge);
        }
    }
}

}  // namespace QFN::Match3
