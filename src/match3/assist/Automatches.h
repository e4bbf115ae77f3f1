#pragma once

#include "match3/actions/IRootSimulationHandler.h"
#include "match3/assist/AssistInputs.h"
#include "match3/model/Match.h"

namespace QFN::Match3 {

namespace SearchMatchesSystem {
class MatchingColors;
}  // namespace SearchMatchesSystem

/// One colour for a few undefined tiles, and the matches that it makes.
struct PossiblePut {
    TileKinds Kind = TileKinds::None;
    InlineVector<Coords, 4> TileChanges;
    /// Those through the first of the tile changes.
    CellMatchList Matches;
    int AssistMarkersCount = 0;
    int TotalLength = 0;
    float Score = 0;

    [[nodiscard]] bool HasBoosters() const;
    /// Marks the tiles of its matches as made by the assist.
    void ApplyToGrid(Grid& grid) const;
    [[nodiscard]] bool Overlaps(const PossiblePut& other) const;
    /// Whether the two would make power-ups in the same or in neighbouring columns.
    [[nodiscard]] bool IsUnitDistanceFrom(const PossiblePut& other) const;
};

/// Plants matches that happen without the player, by choosing the colours of new tiles. Owned by the assist of one
/// simulation, during which it offers each group of cells only once.
class Automatches {
public:
    /// Chooses the puts that serve the goals best, and takes them off the input's budget. Leaves the board as it was.
    void PrepareAutomatches(Grid& grid, std::span<const TileKinds> usedKinds, AssistInputAutomatches& input,
                            RandomSystem& random);
    /// The same where the caller knows the undefined tiles, `undefined` holding at least their positions, and the
    /// colours in which the board's tiles match.
    void PrepareAutomatches(Grid& grid, std::span<const TileKinds> usedKinds, AssistInputAutomatches& input,
                            RandomSystem& random, const BoardMask& undefined,
                            const SearchMatchesSystem::MatchingColors& boardColors);
    /// Gives the chosen puts their colours, whatever the tiles have by now, and marks the tiles of their matches.
    void TryApplyAutomatches(Grid& grid, IRootSimulationHandler* handler);

    /// The memory of its lists, handed from one simulation to the next.
    struct Room {
        std::vector<PossiblePut> Detected;
        std::vector<PossiblePut> ToApply;
        std::vector<SortedCoordsSet> Offered;
        std::vector<Coords> Around;
    };
    /// Takes the memory of `room` for its lists, which start empty; `room` ends empty.
    void AdoptRoom(Room&& room);
    /// Empties its lists and hands on their memory.
    [[nodiscard]] Room ReleaseRoom();

private:
    /// A cell beside the target in a line, and its tile.
    struct Partner {
        Coords At;
        const Tile* OnIt;
    };
    void DetectPossiblePuts(const Grid& grid, SearchMatchesSystem::MatchingColors& colors, Partner first,
                            Partner second, Coords target);
    void DetectPossibleSquarePuts(const Grid& grid, SearchMatchesSystem::MatchingColors& colors, Coords target,
                                  std::span<const TileKinds> usedKinds, RandomSystem& random);
    void Offer(PossiblePut put);

    std::vector<PossiblePut> _detectedPossiblePuts;
    std::vector<PossiblePut> _putsToApply;
    std::vector<SortedCoordsSet> _duplicatePutsFilter;
    /// The neighbours of the match that is being weighed.
    std::vector<Coords> _around;
};

}  // namespace QFN::Match3
