/*
 * Finds a gondola's way with a breadth-first search and derives its heading and size from the
 * steps.
 */
#include "match3/model/GondolaPath.h"

#include "match3/model/Grid.h"

namespace QFN::Match3 {

std::vector<Coords> GetGondolaPath(const Cell& start, const Grid& grid) {
    struct Step {
        const Cell* Reached;
        int From;
    };
    // `From` is the index of the step before, and -1 at the start ends the walk back. `seen`
    // admits a position once, so the steps cannot outgrow the board.
    InlineVector<Step, MaxBoardCells> steps{{&start, -1}};
    BoardMask seen;
    seen.Add(start.Coords);
    for (int index = 0; index < int(steps.size()); ++index) {
        const Cell& cell = *steps[std::size_t(index)].Reached;
        // Steps are taken in order of distance, so the first flag met is the nearest.
        if (cell.Is(CellState::FlagEnd)) {
            std::vector<Coords> path;
            for (int back = index; back >= 0; back = steps[std::size_t(back)].From) {
                path.push_back(steps[std::size_t(back)].Reached->Coords);
            }
            std::ranges::reverse(path);
            return path;
        }
        for (const CardinalDirections direction : GetAllStraight()) {
            const Cell* next = grid.GetCell(GoSingleCardinalDirection(cell.Coords, direction));
            // Only the start may lack water; a flag on a dry cell is not reached.
            if (next && next->Is(CellState::Water) && seen.Add(next->Coords)) steps.push_back({next, index});
        }
    }
    return {};
}

int GetGondolaOrientation(Coords current, Coords next) {
    switch (GetCardinalDirectionFromCoords(current, next)) {
        case CardinalDirections::E: return 0;
        case CardinalDirections::N: return 90;
        case CardinalDirections::S: return 270;
        default: return 180;
    }
}

Coords GetGondolaSize(int orientation) { return orientation == 90 || orientation == 270 ? Coords{1, 2} : Coords{2, 1}; }

}  // namespace QFN::Match3
