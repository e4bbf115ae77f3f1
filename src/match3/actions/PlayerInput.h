#pragma once

#include "base/Enum.h"
#include "match3/model/CardinalDirections.h"
#include "match3/model/TileTypes.h"

#include <string>
#include <variant>
#include <vector>

namespace QFN::Match3 {

QFN_ENUM(PlayerInputType, int, None = 0, Swap = 1, Item = 2, Tap = 3, DTap = 4);

struct CoordsPair {
    Coords FirstCoords;
    Coords SecondCoords;
};

/// The board set-up.
struct PlayerInputNone {};

struct PlayerInputSwap {
    Match3::CoordsPair CoordsPair;

    /// Swaps `firstCoords` with its neighbour towards `directionCoords`, which must share its row or column.
    [[nodiscard]] static PlayerInputSwap CreateBasedOnDirection(Coords firstCoords, Coords directionCoords);
};

struct PlayerInputSingleTap {
    Coords TargetCoords;
};

struct PlayerInputDoubleTap {
    Coords TargetCoords;
};

struct PlayerInputItemReshuffle {
    static constexpr BoosterItem Item = BoosterItem::Reshuffle;
};

template <BoosterItem Booster>
struct PlayerInputItemSingleCell {
    static constexpr BoosterItem Item = Booster;
    Coords TargetCoord;
};

using PlayerInputItemShovel = PlayerInputItemSingleCell<BoosterItem::Shovel>;
using PlayerInputItemCreateBomb = PlayerInputItemSingleCell<BoosterItem::CreateBomb>;
using PlayerInputItemCreateColorBomb = PlayerInputItemSingleCell<BoosterItem::CreateColorBomb>;
using PlayerInputItemBallon = PlayerInputItemSingleCell<BoosterItem::Balloon>;

struct PlayerInputItemCreateLineBreaker {
    static constexpr BoosterItem Item = BoosterItem::CreateLineBreaker;
    Coords TargetCoord;
    SimplifiedDirections Direction = SimplifiedDirections::Horizontal;
};

struct PlayerInputItemWind {
    static constexpr BoosterItem Item = BoosterItem::Wind;
    Coords FirstCoord;
    Coords SecondCoord;
};

/// Strikes a share of the plain tiles; the log's `HitPositions` tells which.
struct PlayerInputItemRain {
    static constexpr BoosterItem Item = BoosterItem::Rain;
    float Percent = 0;
};

using PlayerInputVariant =
    std::variant<PlayerInputNone, PlayerInputSwap, PlayerInputSingleTap, PlayerInputDoubleTap, PlayerInputItemReshuffle,
                 PlayerInputItemShovel, PlayerInputItemCreateLineBreaker, PlayerInputItemCreateBomb,
                 PlayerInputItemCreateColorBomb, PlayerInputItemBallon, PlayerInputItemWind, PlayerInputItemRain>;

/// One thing that the player did: a value that holds any of the inputs above.
class IPlayerInput {
public:
    IPlayerInput() = default;
    template <std::convertible_to<PlayerInputVariant> Input>
    IPlayerInput(Input input) : Value(input) {}

    PlayerInputVariant Value;

    /// The input when it is of that kind, else null.
    template <class Input>
    [[nodiscard]] const Input* As() const {
        return std::get_if<Input>(&Value);
    }
    [[nodiscard]] PlayerInputType Type() const;
    /// `None` for anything but a booster item.
    [[nodiscard]] BoosterItem Item() const;
    /// The cells of a swap or a tap; items name none.
    [[nodiscard]] std::vector<Coords> AffectedCoordinates() const;
    /// False for the items that only place a power-up: their playback does not end a move.
    [[nodiscard]] bool ShouldEndSimulation() const;
    [[nodiscard]] std::string ToString() const;
};

}  // namespace QFN::Match3
