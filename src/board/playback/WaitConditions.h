// In the simulation a hit happens at once; on screen it waits for its cause to arrive.
#pragma once

#include <memory>

#include "match3/actions/HitWaitParams.h"

namespace QFN::Match3 {

class Grid;
class PlaySimulationActionProxy;

/// What an action waits for before it starts. Owned by the action.
class WaitConditionBase {
public:
    virtual ~WaitConditionBase() = default;
    /// True while the action must wait.
    [[nodiscard]] virtual bool WaitForExpectedState(const PlaySimulationActionProxy& proxy) const = 0;
    /// What it waits for, for the report of a stuck action.
    [[nodiscard]] virtual std::string GetTextData(const Grid& grid, const PlaySimulationActionProxy& proxy) const = 0;
};

using WaitCondition = std::unique_ptr<const WaitConditionBase>;

namespace ActionWaitConditionFactory {

/// For the hit's cause or, where that is nothing that travels, for the tile to come to rest. -1 is no tile.
[[nodiscard]] WaitCondition Create(const OptionalHit& hit, int tileId = -1);
/// For the tiles of all these cells to come to rest.
[[nodiscard]] WaitCondition Create(std::vector<Coords> cells);

}  // namespace ActionWaitConditionFactory
}  // namespace QFN::Match3
