#pragma once

#include <array>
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

/// Each place of the two words of a `BoardMask`, as a position; those past the board's last lie in the row above it.
/// Kept out of a namespace of its own, which would hide the engine's `Detail` from the board's code.
inline constexpr std::array<Coords, 128> BoardMaskPlacedCoords = [] {
    std::array<Coords, 128> table{};
    for (int index = 0; index < 128; ++index) table[std::size_t(index)] = {index % MaxBoardSide, index / MaxBoardSide};
    return table;
}();

/// The position of a place in a table of `MaxBoardCells` entries; the place must lie in such a table.
[[nodiscard]] constexpr Coords BoardCoords(int index) { return BoardMaskPlacedCoords[std::size_t(index)]; }

/// A set of board positions in two words, enumerated in board order. Positions off the board are never members.
class BoardMask {
public:
    struct Iterator;
    /// Where an enumeration ends.
    struct End {};
    /// The bits of one row: bit X for column X.
    static constexpr unsigned RowBits = (1u << MaxBoardSide) - 1;

    /// True when the position was not yet a member.
    constexpr bool Add(Coords coords) {
        if (!FitsBoard(coords)) return false;
        std::uint64_t& word = Word(coords);
        const std::uint64_t bit = Bit(coords);
        if ((word & bit) != 0) return false;
        word |= bit;
        return true;
    }
    /// The same for a position that is known to fit the board.
    constexpr void AddOnBoard(Coords coords) { Word(coords) |= Bit(coords); }
    constexpr void Remove(Coords coords) {
        if (FitsBoard(coords)) Word(coords) &= ~Bit(coords);
    }
    [[nodiscard]] constexpr bool Contains(Coords coords) const {
        return FitsBoard(coords) && (_words[unsigned(BoardIndex(coords)) / 64] & Bit(coords)) != 0;
    }
    /// The members of row `y`, which must be a row of the board: bit X for column X.
    [[nodiscard]] constexpr unsigned Row(int y) const {
        const unsigned first = unsigned(y) * MaxBoardSide;
        const unsigned shift = first % 64;
        std::uint64_t bits = _words[first / 64] >> shift;
        // Only row 5 begins in the first word and ends in the second.
        if (shift > 64 - MaxBoardSide) bits |= _words[1] << (64 - shift);
        return unsigned(bits) & RowBits;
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
    /// The members that `other` does not hold.
    [[nodiscard]] constexpr BoardMask Without(BoardMask other) const {
        other._words[0] = _words[0] & ~other._words[0];
        other._words[1] = _words[1] & ~other._words[1];
        return other;
    }
    friend constexpr BoardMask operator&(BoardMask a, BoardMask b) {
        a._words[0] &= b._words[0];
        a._words[1] &= b._words[1];
        return a;
    }
    friend constexpr bool operator==(const BoardMask&, const BoardMask&) = default;

    constexpr Iterator begin() const;
    constexpr End end() const { return {}; }
    /// Calls `visit` with the place in a table of `MaxBoardCells` entries (`BoardIndex`) of each member, in board
    /// order: a walk that needs no positions.
    constexpr void ForEachIndex(auto visit) const {
        for (int word = 0; word < 2; ++word) {
            for (std::uint64_t bits = _words[word]; bits != 0; bits &= bits - 1)
                visit(word * 64 + std::countr_zero(bits));
        }
    }
    /// Adds the position at a place of a table of `MaxBoardCells` entries (`BoardIndex`).
    constexpr void AddIndex(int index) { _words[unsigned(index) / 64] |= std::uint64_t{1} << (unsigned(index) % 64); }
    /// Takes out the position at a place of a table of `MaxBoardCells` entries.
    constexpr void RemoveIndex(int index) {
        _words[unsigned(index) / 64] &= ~(std::uint64_t{1} << (unsigned(index) % 64));
    }
    /// Whether the position at a place of a table of `MaxBoardCells` entries is a member.
    [[nodiscard]] constexpr bool HasIndex(int index) const {
        return (_words[unsigned(index) / 64] >> (unsigned(index) % 64) & 1) != 0;
    }
    /// The positions of the first `rows` rows, each with the columns of `columns`, bit X for column X.
    [[nodiscard]] static constexpr BoardMask Rows(int rows, unsigned columns) {
        BoardMask mask;
        for (int y = 0; y < rows; ++y) {
            const unsigned first = unsigned(y) * MaxBoardSide;
            const std::uint64_t bits = columns & RowBits;
            mask._words[first / 64] |= bits << (first % 64);
            // Only row 5 begins in the first word and ends in the second.
            if (first % 64 > 64 - MaxBoardSide) mask._words[1] |= bits >> (64 - first % 64);
        }
        return mask;
    }

private:
    static constexpr std::uint64_t Bit(Coords coords) {
        return std::uint64_t{1} << (unsigned(BoardIndex(coords)) % 64);
    }
    constexpr std::uint64_t& Word(Coords coords) { return _words[unsigned(BoardIndex(coords)) / 64]; }

    std::uint64_t _words[2] = {};
};

/// Walks the first word and then the second; at the end the word walked is empty.
struct BoardMask::Iterator {
    /// The members left in the word walked.
    std::uint64_t Word = 0;
    /// The second word while the first is walked.
    std::uint64_t Next = 0;
    /// The place of the walked word's first bit.
    int Base = 0;

    constexpr Coords operator*() const { return BoardCoords(Base + std::countr_zero(Word)); }
    constexpr Iterator& operator++() {
        Word &= Word - 1;
        if (Word == 0) TakeNext();
        return *this;
    }
    constexpr void TakeNext() {
        Word = Next;
        Next = 0;
        Base = 64;
    }
    friend constexpr bool operator==(const Iterator& iterator, End) { return iterator.Word == 0; }
};

constexpr BoardMask::Iterator BoardMask::begin() const {
    Iterator iterator{_words[0], _words[1], 0};
    if (iterator.Word == 0) iterator.TakeNext();
    return iterator;
}

}  // namespace QFN::Match3
