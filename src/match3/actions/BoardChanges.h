// What each action does to the shown board's model, views apart. Applying a whole log in order to the board that it
// was simulated from gives the board that the simulation ended with.
#pragma once

#include "match3/actions/GameSimulation.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// False, with nothing changed, when the board lacks the cell or tile that the action names.
/// True for the actions that only show something.
bool ModifyGrid(Grid& grid, const LoggedAction& action, const DefinedKinds& definedTileKinds);

}  // namespace QFN::Match3
