#include "match3/engine/CalculateSpecialTilesSystem.h"

#include "config_records/AssistRecords.h"
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

/// Lines that cross rank between a line of four and a line of five.
float ProcessingPriority(const Match& match, std::span<const Match> all) {
    const auto canFormCorner = [](const Match& line) { return line.Length != 5 && !line.IsSquare(); };
    const bool intersects = canFormCorner(match) && std::ranges::any_of(all, [&](const Match& other) {
                                return canFormCorner(other) && other != match && match.AnyOverlap(other);
                            });
    return intersects ? 4.5f : match.DefaultPriority();
}

/// Puts the matches into `sorted`, in place of what it held.
void SortByPriority(std::span<const Match> matches, MatchList& sorted) {
    sorted.assign(matches.begin(), matches.end());
    const auto less = [matches](const Match& a, const Match& b) {
        return ProcessingPriority(a, matches) < ProcessingPriority(b, matches);
    };
    if (sorted.size() != 3) {
        InsertionSort(sorted, less);
        return;
    }
    // Three matches go through a sorting network, which may reorder ties; recorded games depend on that.
    for (const auto [front, back] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
        if (less(sorted[back], sorted[front])) std::swap(sorted[front], sorted[back]);
    }
}

}  // namespace

struct CalculateSpecialTilesSystem::Batch {
    /// Those not processed yet.
    MatchList& Remaining;
    /// Those that went into another match's power-up.
    MatchList& Absorbed;
    SpecialTileCalculationResult& Result;

    [[nodiscard]] bool IsAbsorbed(const Match& match) const { return std::ranges::count(Absorbed, match) > 0; }
};

// The system takes the room of the thread's last system. A thread plays its moves, and its games, one after another,
// and nothing of a batch is read after its move: so the lists grow once a thread, where a room of the attempt's own
// grew in each game.
CalculateSpecialTilesSystem::CalculateSpecialTilesSystem(SimulationContext& context) : _context(context) {
    if (Room* kept = ThreadsSpare<Room>::Get()) _room = std::move(*kept);
}

CalculateSpecialTilesSystem::~CalculateSpecialTilesSystem() {
    if (Room* kept = ThreadsSpare<Room>::Get()) *kept = std::move(_room);
}

void CalculateSpecialTilesSystem::Init(const PBConfig::InternalAssistContants& assistConstants) {
    _boltSupermatchCap = assistConstants.FinalLuckyBoltCap;
    _bombSupermatchCap = assistConstants.FinalLuckyBombCap;
    _totalSupermatchCap = assistConstants.FinalLuckyPowerupCap;
    _frequencyOfSuperMatches = std::max(assistConstants.FrequencyOfSuperMatches, 1);
}

const SpecialTileCalculationResult& CalculateSpecialTilesSystem::CalculateSpecialTiles(
    std::span<const Match> matches, std::span<const Coords> preferredCoords, bool explicitHelpSpawns) {
    _room.Result.Clear();
    if (matches.empty()) return _room.Result;
    Batch batch{_room.Remaining, _room.Absorbed, _room.Result};
    batch.Absorbed.clear();
    SortByPriority(matches, batch.Remaining);
    while (!batch.Remaining.empty()) {
        const Match match = batch.Remaining.back();
        batch.Remaining.pop_back();
        // Most matches make no power-up of their own, and then need no cell for one. The cell hangs on the board and
        // the tiles that settled last, which the batch leaves as they are, so it comes out the same whenever it is
        // asked, unless it is drawn among several preferred cells: that draw is made here, in its turn, as ever.
        std::optional<Coords> spawn;
        const auto spawnCell = [&] {
            if (!spawn) {
                spawn = match.GetSpawnCoord(preferredCoords, _context.Handler.LastSettledTileIds(), _context.Board,
                                            _context.Random);
            }
            return *spawn;
        };
        if (std::ranges::count_if(preferredCoords, [&](Coords coords) { return match.Contains(coords); }) > 1) {
            (void)spawnCell();
        }
        Process(match, spawnCell, batch, explicitHelpSpawns);
    }
    ++_context.Attempt.Supermatches.TotalMatchesCounter;
    return batch.Result;
}

void CalculateSpecialTilesSystem::Process(const Match& match, const auto& spawn, Batch& batch,
                                          bool explicitHelpSpawns) {
    using enum TileSpeciality;
    std::optional<SpecialTileCalculationResult::NewPowerUp> powerUp;
    const auto make = [&](Coords coords, TileSpeciality speciality, std::span<const Match> formedBy) {
        if (powerUp) batch.Result.Discard(std::move(*powerUp));
        powerUp = batch.Result.GetOrCreateSpecialTile(_context.Board, coords, speciality, formedBy);
    };

    if (match.Length >= 5) {
        for (const Match& other : batch.Remaining) {
            if (other.Kind == match.Kind && match.EdgeIntersect(other)) batch.Absorbed.push_back(other);
        }
        make(spawn(), ColorBomb, std::span(&match, 1));
    } else if (batch.IsAbsorbed(match)) {
        return;
    } else if (match.IsSquare()) {
        MatchList& formedBy = _room.FormedBy;
        formedBy.clear();
        for (const Match& other : batch.Remaining) {
            if (other.Kind != match.Kind || other.IsSquare() || batch.IsAbsorbed(other)) continue;
            if (!match.AnyOverlap(other)) continue;
            batch.Absorbed.push_back(other);
            formedBy.push_back(other);
        }
        formedBy.push_back(match);
        make(spawn(), Propeller, formedBy);
    } else {
        if (match.Length == 4 && explicitHelpSpawns && TryCountSupermatch()) {
            make(spawn(), ColorBomb, std::span(&match, 1));
            powerUp->Tile.Add(TileState::SupermatchProduct);
        }
        for (const Match& other : batch.Remaining) {
            const auto crossing =
                other.Kind == match.Kind && !other.IsSquare() ? match.EdgeIntersect(other) : std::nullopt;
            if (!crossing) continue;
            batch.Absorbed.push_back(other);
            make(*crossing, Bomb, std::array{match, other});
            batch.Result.AddCornerMatch(match);
        }
        if (match.Length == 4 && !powerUp) {
            const SimplifiedDirections across = match.GetSimplifiedDirections();
            if (across != SimplifiedDirections::Horizontal && across != SimplifiedDirections::Vertical) {
                throw std::out_of_range(
                    fmt::format("[CalculateSpecialTilesSystem] direction {} is not supported", match.Direction));
            }
            make(spawn(), across == SimplifiedDirections::Horizontal ? ColumnBreaker : RowBreaker,
                 std::span(&match, 1));
        }
    }
    if (powerUp) batch.Result.AddTileToSpawn(std::move(*powerUp));
}

bool CalculateSpecialTilesSystem::TryCountSupermatch() {
    SupermatchCounters& made = _context.Attempt.Supermatches;
    if (made.BoltSupermatchCounter >= _boltSupermatchCap || made.TotalSupermatchCounter >= _totalSupermatchCap ||
        made.TotalMatchesCounter % _frequencyOfSuperMatches != 0) {
        return false;
    }
    ++made.BoltSupermatchCounter;
    ++made.TotalSupermatchCounter;
    return true;
}

}  // namespace QFN::Match3
