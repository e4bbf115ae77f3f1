#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "match3/actions/PlayerInput.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// A booster to be put on the board without the player's tap.
struct AutoBoostInstance {
    /// The uid of its config record.
    std::string Name;
    /// Drawn when empty.
    std::optional<Coords> CellPos{};
    /// A line breaker's direction; drawn when empty.
    std::optional<SimplifiedDirections> ExtraInfo{};
};

struct AutoBoostPlayerInput {
    std::string AutoboostUid;
    IPlayerInput Input;
};

/// Turns equipped boosters into the inputs that place them on suitable cells. Owned by the level's services.
class AutoBoosterInputFactory {
public:
    /// Learns one booster config record: its uid and the name of its `BoosterItem`. A bad name is logged and skipped.
    void AddBooster(const std::string& uid, std::string_view enumName);

    /// One input for each known booster, each on a cell of its own, while cells last.
    /// Throws for a booster that places no power-up and for a fixed cell that the board lacks.
    [[nodiscard]] std::vector<AutoBoostPlayerInput> GetInputForAutoBoost(std::span<const AutoBoostInstance> boosters,
                                                                         const Grid& grid,
                                                                         bool checkNeighbourCellsForBoosters,
                                                                         RandomSystem& random) const;

    /// The cells whose tile may give way to a power-up, in the board's order.
    [[nodiscard]] static std::vector<Coords> GetAppropriateCells(const Grid& grid, bool checkNeighbourCellsForBoosters);
    [[nodiscard]] static bool IsAppropriateCell(const Cell& cell);
    [[nodiscard]] static bool IsCellAppropriateAndWithoutNeighbourBoosters(const Grid& grid, const Cell& cell);
    [[nodiscard]] static SimplifiedDirections DrawLineBreakerDirection(RandomSystem& random);

private:
    OrderedMap<std::string, BoosterItem> _enumMap;
    OrderedMap<BoosterItem, std::string> _enumMapReversed;
};

}  // namespace QFN::Match3
