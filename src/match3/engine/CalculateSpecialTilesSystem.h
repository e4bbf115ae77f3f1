#pragma once

#include "match3/engine/SpecialTileCalculationResult.h"

namespace PBConfig {
struct InternalAssistContants;
}

namespace QFN::Match3 {

struct SimulationContext;

/// Decides which power-ups a batch of matches makes, and where. Owned by the simulation's context.
class CalculateSpecialTilesSystem {
public:
    /// The lists of a batch, whose memory serves the batches after it, from move to move and game to game.
    struct Room {
        MatchList Remaining;
        MatchList Absorbed;
        MatchList FormedBy;
        SpecialTileCalculationResult Result;
    };

    /// Takes the room that the thread's last system handed on.
    explicit CalculateSpecialTilesSystem(SimulationContext& context);
    CalculateSpecialTilesSystem(const CalculateSpecialTilesSystem&) = delete;
    /// Hands the room on to the thread's next system.
    ~CalculateSpecialTilesSystem();

    /// Allows the assist to turn lines of four into colour bombs: up to the caps between two wins, and only in every
    /// `FrequencyOfSuperMatches`th batch of matches. Without this call it makes none. The counters are kept.
    void Init(const PBConfig::InternalAssistContants& assistConstants);

    /// `preferredCoords` are the cells of the swap that made the matches, if any. The result holds until the next
    /// batch, which makes its own in the same memory.
    [[nodiscard]] const SpecialTileCalculationResult& CalculateSpecialTiles(std::span<const Match> matches,
                                                                            std::span<const Coords> preferredCoords,
                                                                            bool explicitHelpSpawns);

private:
    struct Batch;

    /// `spawn` gives the cell of the match's own power-up.
    void Process(const Match& match, const auto& spawn, Batch& batch, bool explicitHelpSpawns);
    [[nodiscard]] bool TryCountSupermatch();

    SimulationContext& _context;
    int _boltSupermatchCap = 0;
    /// Kept with the others; no rule makes an assisted bomb yet.
    int _bombSupermatchCap = 0;
    int _totalSupermatchCap = 0;
    int _frequencyOfSuperMatches = 1;
    Room _room;
};

}  // namespace QFN::Match3
