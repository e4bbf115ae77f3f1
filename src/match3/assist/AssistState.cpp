/*
 * Tallies what is left of a level, as goals and as layers on the board, and derives how much an
 * attempt has achieved by subtracting the present tally from the original one. `AssistState` holds
 * such a tally and `AssistProgress` keeps the original, the remainder and their difference. An
 * update recounts the remainder first and only then works out the difference. Repeated counts read
 * just the cells that `CountedCells` follows, and `AttemptProgress` passes a finished attempt's
 * memory to a later one on the same thread.
 */
#include "match3/assist/AssistState.h"

#include "match3/goals/GoalsSystem.h"
#include "match3/model/M3Debug.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

using Param = TileParamEnum;
namespace Keys = AssistStateKeys;
using Piece = TileSpeciality;

/// A piece counts its parameter, if it names one, plus a fixed amount.
struct PieceCount {
    Piece Speciality;
    std::string_view Key;
    Param Counted = Param::AdjacentHp;
    // An egg with two layers left counts 2 + 1 = 3 under `Bird`: its layers and one more for the
    // bird.
    int Fixed = 0;
};

/// A bush and a flower pot also count what they will spread.
constexpr PieceCount PieceCounts[] = {
    {Piece::Sticker, Keys::Crate},
    {Piece::ColorCrate, Keys::Crate},
    {Piece::Frame, Keys::Animal},
    {Piece::Watermelon, Keys::Watermelon},
    {Piece::MoneyBag, Keys::MoneyBag, Param::None, 1},
    {Piece::Egg, Keys::Bird, Param::EggLayerCount, 1},
    {Piece::Bird, Keys::Bird, Param::None, 1},
    {Piece::Sheep, Keys::Sheep, Param::None, 1},
    {Piece::Banana, Keys::Banana, Param::None, 1},
    {Piece::Monkey, Keys::Banana, Param::RestoresCount},
    {Piece::Hen, Keys::Chicken},
    {Piece::Chicken, Keys::Chicken, Param::None, 1},
    {Piece::Bowling, Keys::Bowling},
    {Piece::Bush, Keys::Bush},
    {Piece::Bush, Keys::Grass, Param::None, 16},
    {Piece::Soda, Keys::Soda},
    {Piece::Safe, Keys::Safe},
    {Piece::FlowerPot, Keys::FlowerPot, Param::FlowerPotLayerCount},
    {Piece::FlowerPot, Keys::Petal, Param::None, 9},
    {Piece::IceBar, Keys::IceBar},
    {Piece::DynamiteBox, Keys::DynamiteBox},
    {Piece::GiantPinata, Keys::GiantPinata},
    {Piece::MetalBar, Keys::MetalBar},
    {Piece::Shelf, Keys::Shelf},
    {Piece::JellyFish, Keys::JellyFish},
    {Piece::GoldenScarab, Keys::GoldenScarab, Param::GoldenScarabCount},
};

// The mask below has 64 bits, so a piece numbered 64 or more could not be listed without widening
// it.
static_assert(std::ranges::all_of(PieceCounts,
                                  [](const PieceCount& count) { return unsigned(count.Speciality) < 64; }));
/// The pieces that `PieceCounts` names, a bit each: a power-up, which most counted tiles are, names none.
constexpr std::uint64_t CountedPieces = [] {
    std::uint64_t pieces = 0;
    // Pieces with two rows, such as the bush, simply set the same bit twice.
    for (const PieceCount& count : PieceCounts) pieces |= std::uint64_t{1} << unsigned(count.Speciality);
    return pieces;
}();

// A broad test: a power-up passes it and then adds nothing in `AddTile`. It must not be narrower
// than what `AddTile` counts, or the recounts would skip such tiles.
bool HasCountedTile(const Cell& cell) {
    return cell.Tile && (cell.Tile->State != TileState::None || cell.Tile->Speciality != Piece::None);
}

/// Whether `AssistState::AddCell` counts anything of the cell. Most cells hold a plain tile on a bare floor.
bool IsCounted(const Cell& cell) {
    // Each cell flag that `AddCell` counts has to be listed here as well, because both recounts
    // visit only the cells that pass this test.
    constexpr CellState Counted =
        CellState::Petal | CellState::DestructibleWall | CellState::BackOne | CellState::BackDouble;
    return HasCountedTile(cell) || cell.IsAnyOf(Counted);
}

}  // namespace

const BoardMask& CountedCells::Follow(Grid& grid) {
    // Whether a cell counts hangs on its own tile and flags alone, which the board notes whenever they change.
    return _cells.Follow(grid, IsCounted);
}

AssistState::AssistState(const Match3::GoalState& goalState, const Grid& grid) { Recount(goalState, grid); }

void AssistState::CountGoals(const Match3::GoalState& goalState) {
    GoalState = goalState;
    _counts.clear();
    for (const auto& [goal, count] : goalState) {
        // Goals that the board describes better are left out here, and their layers are counted
        // from the cells instead.
        if (!IsAssistRedefined(goal)) Add(GetGoalAssistKey(goal), count);
    }
}

void AssistState::Recount(const Match3::GoalState& goalState, Grid& grid, CountedCells& counted) {
    CountGoals(goalState);
    // The counted cells in board order, as the walk over every cell counts them; a position outside the board's size
    // has no cell here.
    grid.ForEachCellAt(counted.Follow(grid), [&](Coords, const Cell* cell) {
        if (cell) AddCell(*cell);
    });
#ifndef NDEBUG
    // Equality compares the entries in order too, so this also catches a walk that meets the cells
    // in another order than the full count does.
    if (*this != AssistState(goalState, grid)) {
        M3Debug::LogError("The assist's tally of the board differs from its cells");
        Recount(goalState, std::as_const(grid));
    }
#endif
}

void AssistState::Recount(const Match3::GoalState& goalState, const Grid& grid) {
    CountGoals(goalState);
    // The counted cells are counted in board order, which the order in which the board stores its cells nearly always
    // is.
    std::array<const Cell*, MaxBoardCells> counted;
    std::size_t countedCells = 0;
    for (const Cell& cell : grid.StoredCells()) {
        // Positions outside the board are dropped here, as the followed walk finds no cell for
        // them.
        if (IsCounted(cell) && !grid.IsOutsideGridBounds(cell.Coords.X, cell.Coords.Y)) {
            // A cell seldom moves far.
            std::size_t place = countedCells++;
            // An insertion sort by board position, close to linear on cells that are nearly in
            // order. For stored positions 5, 9, 7, the 9 moves up one place and the 7 goes in
            // between.
            for (; place > 0 && BoardIndex(counted[place - 1]->Coords) > BoardIndex(cell.Coords); --place)
                counted[place] = counted[place - 1];
            counted[place] = &cell;
        }
    }
    for (std::size_t index = 0; index < countedCells; ++index) AddCell(*counted[index]);
}

std::string_view AssistState::GetGoalAssistKey(GoalType goalType) {
    // Entries keep views of these texts, so the map is filled completely before the first view is
    // handed out and is never changed afterwards.
    static const auto keys = [] {
        OrderedMap<GoalType, std::string> all;
        for (const GoalType goal : EnumValues<GoalType>()) all[goal] = "Goal_" + QFN::ToString(goal);
        return all;
    }();
    const std::string* key = keys.Find(goalType);
    // A number outside the enum's values gets the bare prefix, which also lives as long as the
    // program.
    return key ? std::string_view(*key) : "Goal_";
}

const AssistState& AssistState::GetAssistKeys(const Match3::GoalState& goalState, const Grid& grid, AssistState& room) {
    // A recount is enough to list the keys because `Add` makes an entry even for a count of 0. The
    // result refers to `room` and lasts only as long as it does.
    room.Recount(goalState, grid);
    return room;
}

void AssistState::AddTile(const Tile& tile) {
    if (tile.Is(TileState::SquidMod)) {
        // Above 1 the hit points are what counts; at 1 or less the squids are. Hit points of 3
        // count 3, while 1 hit point with 4 squids counts 4.
        const int hp = tile.GetParam(Param::AdjacentHp);
        Add(Keys::Squid, hp > 1 ? hp : tile.GetParam(Param::SquidsCount));
    }
    // The modifiers do not exclude each other: a tile with both ice and a chain counts under both
    // keys, and its piece is counted besides.
    if (tile.Is(TileState::VaseMod)) Add(Keys::Vase, tile.GetParam(Param::VaseLayerCount));
    if (tile.Is(TileState::IceCubeMod)) Add(Keys::Ice, tile.GetParam(Param::IceLayerCount));
    if (tile.Is(TileState::ChainMod)) Add(Keys::Chain, tile.GetParam(Param::ChainLayerCount));
    // An unopened bowling piece weighs one more than its hit points, which its row in
    // `PieceCounts` adds: 4 hit points give 5.
    if (tile.Speciality == Piece::Bowling && tile.GetParam(Param::BowlingOpened) == 0) Add(Keys::Bowling, 1);
    // The range test comes first, because shifting a 64-bit value by 64 or more is undefined.
    if (unsigned(tile.Speciality) >= 64 || (CountedPieces >> unsigned(tile.Speciality) & 1) == 0) return;
    // The loop does not stop at the first match, since a bush and a flower pot have two rows each.
    for (const auto& [speciality, key, counted, fixed] : PieceCounts) {
        if (speciality == tile.Speciality) Add(key, tile.GetParam(counted) + fixed);
    }
}

void AssistState::AddCell(const Cell& cell) {
    if (HasCountedTile(cell)) AddTile(*cell.Tile);
    if (cell.IsPetal()) Add(Keys::Petal, 1);
    if (cell.Is(CellState::DestructibleWall)) Add(Keys::DestructibleWall, 1);
    if (cell.Is(CellState::BackOne)) Add(Keys::Grass, 1);
    if (cell.Is(CellState::BackDouble)) Add(Keys::Grass, 2);
}

// Entries stay in the order in which their keys first appear, and equality of two states depends
// on that order. Different pieces with one key, such as `Sticker` and `ColorCrate`, add up in one
// entry.
void AssistState::Add(std::string_view key, int count) {
    const auto entry = std::ranges::find(_counts, key, &Entry::Key);
    if (entry == _counts.end()) return _counts.push_back({key, count});
    // Added as unsigned, so that an overflow wraps instead of being undefined.
    entry->Count = int(unsigned(entry->Count) + unsigned(count));
}

float AssistState::GetValue(std::string_view key) const {
    const auto entry = std::ranges::find(_counts, key, &Entry::Key);
    return entry == _counts.end() ? 0 : float(entry->Count);
}

AssistState operator-(const AssistState& first, const AssistState& second) {
    AssistState difference;
    difference.AssignDifference(first, second);
    return difference;
}

void AssistState::AssignDifference(const AssistState& first, const AssistState& second) {
    GoalState.AssignDifference(first.GoalState, second.GoalState);
    // Neither argument may be this state itself, since its entries vanish here before they are
    // read.
    _counts.clear();
    for (const auto& [key, count] : first) {
        const auto other = std::ranges::find(second, key, &AssistState::Entry::Key);
        // A negative count on the second side is taken as 0, so it cannot raise the difference
        // above the first count.
        const int taken = other == second.end() ? 0 : std::max(other->Count, 0);
        // Crates of 9 against 4 leave 5. A key with as many or more on the second side gets no
        // entry, so layers added during play never show as negative progress.
        if (count > taken) _counts.push_back({key, count - taken});
    }
}

std::string AssistState::ToProgressString(const AssistState& targetState) const {
    std::string text = "AG: ";
    // Keys are cut to two letters, so `Chain` and `Chicken` both read "Ch" and goal keys read
    // "Go". The entries are those of the target, and one missing from this state shows 0.
    for (const auto& [key, target] : targetState)
        text += fmt::format("{}={}/{}, ", key.substr(0, 2), int(GetValue(key)), target);
    // Removes the last separator; for an empty target it leaves "AG:".
    return text.erase(text.find_last_not_of(", ") + 1);
}

AssistProgress::AssistProgress(const GoalsSystem& goals, const Grid& originalGrid, const Grid& grid)
    : Original(goals.OriginalGoals, originalGrid) {
    _left.Recount(goals.GoalProgressLeft, grid);
    Achieve(goals);
}

// Only the goals are compared, not the board, so the caller must pass an `original` that was
// tallied from `originalGrid`.
AssistProgress::AssistProgress(const AssistState* original, const GoalsSystem& goals, const Grid& originalGrid,
                               const Grid& grid)
    : Original(original && original->GoalState == goals.OriginalGoals
                   ? *original
                   : AssistState(goals.OriginalGoals, originalGrid)) {
    _left.Recount(goals.GoalProgressLeft, grid);
    Achieve(goals);
}

// The grid is not const because following its changes takes the noted cells from it.
void AssistProgress::Update(const GoalsSystem& goals, Grid& grid) {
    _left.Recount(goals.GoalProgressLeft, grid, _counted);
    Achieve(goals);
}

void AssistProgress::Restart(const AssistState* original, const GoalsSystem& goals, const Grid& originalGrid,
                             const Grid& grid) {
    if (original && original->GoalState == goals.OriginalGoals) {
        // Assigning over the old tally lets its list reuse the memory it already has.
        Original = *original;
    } else {
        Original.Recount(goals.OriginalGoals, originalGrid);
    }
    _left.Recount(goals.GoalProgressLeft, grid);
    // Follows the board anew, as a new progress does.
    _counted = {};
    Achieve(goals);
}

namespace {

/// The progress of the thread's last attempt, for its memory.
struct SpareProgress {
    std::optional<AssistProgress> Kept;
};

}  // namespace

AttemptProgress& AttemptProgress::operator=(AttemptProgress&& other) noexcept {
    // A moved-from optional would still hold a hollowed-out progress. Emptying the source keeps
    // its destructor from handing that on as the thread's spare.
    if (this != &other) _progress = std::exchange(other._progress, std::nullopt);
    return *this;
}

AttemptProgress::~AttemptProgress() {
    if (!_progress) return;
    // The thread keeps one spare at most: when several attempts end, the first fills the empty
    // place and the others are freed as usual.
    if (SpareProgress* spare = ThreadsSpare<SpareProgress>::Get(); spare && !spare->Kept)
        spare->Kept = std::move(_progress);
}

AssistProgress& AttemptProgress::Start(const AssistState* original, const GoalsSystem& goals, const Grid& originalGrid,
                                       const Grid& grid) {
    if (!_progress) {
        // The spare is taken out, not shared, so a second attempt alive on the same thread builds
        // its own progress.
        if (SpareProgress* spare = ThreadsSpare<SpareProgress>::Get())
            _progress = std::exchange(spare->Kept, std::nullopt);
    }
    if (_progress) {
        // The progress may come from another level, so everything in it must be set again here and
        // not merely updated.
        _progress->Restart(original, goals, originalGrid, grid);
    } else {
        _progress.emplace(original, goals, originalGrid, grid);
    }
    return *_progress;
}

void AssistProgress::Achieve(const GoalsSystem& goals) {
    // Needs `Original` and `_left` to be current, so callers set both first. With 9 crates at the
    // start and 4 left, 5 are achieved.
    Achieved.AssignDifference(Original, _left);
    goals.FillAssistGoalValues(AssistGoalValues);
}

}  // namespace QFN::Match3
