#pragma once

#include <array>
#include <cstdint>

#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// What the fall knows of a board's cells, kept from one turn to the next and from one move to the next: it reads again
/// only the cells that the board noted since its last look, and the whole board when the board cannot tell.
struct FallReading {
    /// What a turn needs of one row of the board, bit X for column X.
    struct Row {
        /// A tile that falls when it can.
        std::uint16_t Loose = 0;
        /// Such a tile that has not landed yet.
        std::uint16_t Landing = 0;
        /// Such a tile, a drop item, on a despawner.
        std::uint16_t Leaving = 0;
        /// No tile and no cover: room for one unless the cell is busy or cracked.
        std::uint16_t Empty = 0;
        /// A loose tile that is a drop item.
        std::uint16_t DropItems = 0;
        /// A cell where a fall plainly stops and that a tile plainly leaves: uncovered, without walls, water, a flag's
        /// end or cracks. The board notes each change of these, so the bit follows the cell's flags.
        std::uint16_t Plain = 0;

        /// Clears every bit but those of `cells`.
        void Keep(std::uint16_t cells) {
            Loose &= cells;
            Landing &= cells;
            Leaving &= cells;
            Empty &= cells;
            DropItems &= cells;
            Plain &= cells;
        }

        bool operator==(const Row&) const = default;
    };

    Grid::ChangeMark Mark;
    std::array<Row, MaxBoardSide> Rows{};
    /// Each row's power-ups, which a turn visits first in it.
    std::array<std::uint16_t, MaxBoardSide> PowerUps{};
    /// Teleports, or cells outside the board's size: every turn walks every cell.
    bool WalksEveryCell = false;
};

}  // namespace QFN::Match3
