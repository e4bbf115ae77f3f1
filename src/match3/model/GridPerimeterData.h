#pragma once

#include <array>
#include <optional>
#include <vector>

#include "match3/model/Grid.h"

namespace QFN::Match3 {

QFN_ENUM(EdgeQuarterType, int, Corner, Recess, Face);

struct EdgeQuarterState {
    EdgeQuarterType QuarterType = EdgeQuarterType::Corner;
    /// In degrees.
    float Angle = 0;

    bool operator==(const EdgeQuarterState&) const = default;
};

/// An empty position that touches the board, with the frame piece of each quarter: south-west first, then clockwise.
struct Edge {
    Match3::Coords Coords;
    std::array<std::optional<EdgeQuarterState>, 4> States;
};

/// The outline of a board, holes included, from which the renderer builds its frame.
struct GridPerimeterData {
    /// Column by column from the west, each from the south.
    std::vector<Edge> Edges;

    explicit GridPerimeterData(const Grid& grid);
};

}  // namespace QFN::Match3
