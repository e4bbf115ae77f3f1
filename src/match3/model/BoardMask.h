#pragma once

#include <bit>
#include <cstdint>

#include "match3/model/Coords.h"

namespace QFN::Match3 {

inline constexpr int MaxBoardSide = 11;
inline constexpr int MaxBoardCells = MaxBoardSide * MaxBoardSide;

[[nodiscard]] constexpr bool FitsBoard(Coords coords) {
    return unsigned(coords.X) < unsigned(MaxBoardSide) && unsigned(coords.Y) < unsigned(MaxBoardSide);
}
/// The place of a position in a table of `MaxBoardCells` entries. The position must fit the board.
[[nodiscard]] constexpr int BoardIndex(Coords coords) { return coords.Y * MaxBoardSide + coords.X; }
[[nodiscard]] constexpr Coords BoardCoords(int index) { return {index % MaxBoardSide, index / MaxBoardSide}; }

/// A set of board positions in two words, enumerated in board order. Positions off the board are never members.
class BoardMask {
public:
    struct Iterator;

    /// True when the position was not yet a member.
    constexpr bool Add(Coords coords) {
        if (!FitsBoard(coords) || Contains(coords)) return false;
        _words[BoardIndex(coords) / 64] |= Bit(coords);
        return true;
    }
    /// The same for a position that is known to fit the board.
    constexpr void AddOnBoard(Coords coords) { _words[BoardIndex(coords) / 64] |= Bit(coords); }
    constexpr void Remove(Coords coords) {
        if (FitsBoard(coords)) _words[BoardIndex(coords) / 64] &= ~Bit(coords);
    }
    [[nodiscard]] constexpr bool Contains(Coords coords) const {
        return FitsBoard(coords) && (_words[BoardIndex(coords) / 64] & Bit(coords)) != 0;
    }
    [[nodiscard]] constexpr bool IsEmpty() const { return (_words[0] | _words[1]) == 0; }
    [[nodiscard]] constexpr int Count() const { return std::popcount(_words[0]) + std::popcount(_words[1]); }
    /// The lowest member; the set must not be empty.
    [[nodiscard]] constexpr Coords First() const {
        return BoardCoords(_words[0] != 0 ? std::countr_zero(_words[0]) : 64 + std::countr_zero(_words[1]));
    }

    constexpr BoardMask& operator|=(BoardMask other) {
        _words[0] |= other._words[0];
        _words[1] |= other._words[1];
        return *this;
    }
    friend constexpr BoardMask operator|(BoardMask a, BoardMask b) { return a |= b; }
    friend constexpr BoardMask operator&(BoardMask a, BoardMask b) {
        a._words[0] &= b._words[0];
        a._words[1] &= b._words[1];
        return a;
    }
    friend constexpr bool operator==(const BoardMask&, const BoardMask&) = default;

    constexpr Iterator begin() const;
    constexpr Iterator end() const;

private:
    static constexpr std::uint64_t Bit(Coords coords) { return std::uint64_t{1} << (BoardIndex(coords) % 64); }

    std::uint64_t _words[2] = {};
};

struct BoardMask::Iterator {
    BoardMask Rest;

    constexpr Coords operator*() const { return Rest.First(); }
    constexpr Iterator& operator++() {
        std::uint64_t& word = Rest._words[Rest._words[0] != 0 ? 0 : 1];
        word &= word - 1;
        return *this;
    }
    constexpr bool operator==(const Iterator&) const = default;
};

constexpr BoardMask::Iterator BoardMask::begin() const { return {*this}; }
constexpr BoardMask::Iterator BoardMask::end() const { return {}; }

}  // namespace QFN::Match3
