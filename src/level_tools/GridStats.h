#pragma once

#include "level_tools/ConsequenceState.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// A census of a board's tiles, taken once, which tells what can happen on it. A value.
class GridStats {
public:
    using Consequences = std::vector<ConsequenceType>;

    explicit GridStats(const Grid& grid);

    /// Those of the specialities, the modifiers and the cells, then the unconditional ones. Some come twice.
    [[nodiscard]] Consequences GetConsequences() const;

    [[nodiscard]] static Consequences SpecToConsequences(TileSpeciality speciality);
    [[nodiscard]] static Consequences ModToConsequences(TileState mod);
    [[nodiscard]] static Consequences CellStateToConsequences(CellState state);
    [[nodiscard]] static Consequences UnconditionalConsequences();

private:
    OrderedSet<TileSpeciality> _specialities;
    TileState _mods = TileState::None;
    CellState _cellStates = CellState::None;
};

}  // namespace QFN::Match3
