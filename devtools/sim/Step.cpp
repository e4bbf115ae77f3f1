/*
 * Plays a single player input on a board given as data, and returns the result, the goals left and
 * the board afterwards. Step checks the whole request before it builds the goals, the spawner and
 * the attempt, and the simulation then works on that board and those goals in place.
 */
#include "match3/actions/PlayerInputDto.h"
#include "match3/model/DataReader.h"
#include "match3/model/LevelDto.h"
#include "sim/Commands.h"

namespace QFN::Sim {
namespace {

using namespace Match3;

/// Takes a snapshot, a level's sparser form, or anything between: the tiles are made as a level makes them, and then
/// keep what only a snapshot knows.
Grid ReadBoard(const Data& dto) {
    std::optional<Grid> board = GridDto::ToGrid(dto);
    if (!board) throw std::invalid_argument("GridDto has no cells");
    const Grid snapshot = GridDto::FromDto(dto);
    OrderedSet<int> ids;
    for (const Cell& cell : snapshot.Cells()) {
        if (cell.Tile) ids.insert(cell.Tile->Id);
    }
    // Ids count only if every tile has its own. Three tiles that all read as id 0 give a set of
    // one, so the board keeps the ids it made itself.
    const bool keepsIds = std::ssize(ids) == board->CountAllTiles([](const Tile&) { return true; });
    for (const Cell& cell : snapshot.Cells()) {
        if (!cell.Tile) continue;
        Tile& tile = *board->MutableTile(cell.Coords);
        // Adds the snapshot's flags to those the tile was made with, except InTransition, which
        // would carry over a movement that isn't being played.
        tile.State |= cell.Tile->State & ~TileState::InTransition;
        tile.Hp = cell.Tile->Hp;
        if (keepsIds) tile.Id = cell.Tile->Id;
    }
    board->TilesSpawnedCount = std::max(board->TilesSpawnedCount, snapshot.TilesSpawnedCount);
    // The move is spelled out because returning *board would copy the grid out of the optional.
    return std::move(*board);
}

}  // namespace

Data Step(const Data& request, const RulesTuning& tuning) {
    DataReader read(request);
    int usedKinds = 0b11111;
    int moves = 10;
    std::uint32_t seed = 1;
    read("UsedKindsTypes", usedKinds)("moves", moves)("seed", seed);
    if (usedKinds == 0) throw std::invalid_argument("UsedKindsTypes names no colour");
    if (moves < 1) throw std::invalid_argument("moves must be 1 or more");
    Grid board = ReadBoard(read["GridDto"]);
    const GoalState wanted = GoalState::FromJson(Data(read["goals"].AsMap()).ToJson());
    const std::optional<IPlayerInput> input = PlayerInputDto::FromDto(read["input"]);
    if (!input) throw std::invalid_argument("input has no known inputType, or no known itemType");
    read.Finish();

    SimulationInputParams params{
        .Settings = tuning.Settings, .UsedKinds = TileKindsFromInt(usedKinds), .TurnsLimit = moves};
    GoalsSystem goals;
    goals.Rules = tuning.Scores;
    goals.RefreshForLevel(wanted);
    M3SpawnSystem spawner;
    spawner.Setup(params.UsedKinds, "step", tuning.Spawners);
    AttemptState attempt{RandomSystem(seed)};
    // Changes board and goals, so both must be read after this call.
    const GameSimulation log =
        GravitySystem(params, goals, attempt).CreateSimulationSync(board, *input, moves, spawner);

    Data::Map left;
    // Goes through the wanted goals, so the answer names the same goals as the request, finished
    // ones included.
    for (const auto& [goal, count] : wanted) left[ToString(goal)] = goals.GetLeftGoalCount(goal);
    return Data::Map{{"result", ToString(log.Result)}, {"goals", left}, {"GridDto", GridDto::ToDto(board)}};
}

}  // namespace QFN::Sim
