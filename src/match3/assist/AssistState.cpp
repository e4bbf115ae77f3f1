#include "match3/assist/AssistState.h"

#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {
namespace {

using Param = TileParamEnum;
using Piece = TileSpeciality;

/// A piece counts its parameter, if it names one, plus a fixed amount.
struct PieceCount {
    Piece Speciality;
    std::string_view Key;
    Param Counted = Param::AdjacentHp;
    int Fixed = 0;
};

/// A bush and a flower pot also count what they will spread.
constexpr PieceCount PieceCounts[] = {
    {Piece::Sticker, "Crate"},
    {Piece::ColorCrate, "Crate"},
    {Piece::Frame, "Animal"},
    {Piece::Watermelon, "Watermelon"},
    {Piece::MoneyBag, "MoneyBag", Param::None, 1},
    {Piece::Egg, "Bird", Param::EggLayerCount, 1},
    {Piece::Bird, "Bird", Param::None, 1},
    {Piece::Sheep, "Sheep", Param::None, 1},
    {Piece::Banana, "Banana", Param::None, 1},
    {Piece::Monkey, "Banana", Param::RestoresCount},
    {Piece::Hen, "Chicken"},
    {Piece::Chicken, "Chicken", Param::None, 1},
    {Piece::Bowling, "Bowling"},
    {Piece::Bush, "Bush"},
    {Piece::Bush, "Grass", Param::None, 16},
    {Piece::Soda, "Soda"},
    {Piece::Safe, "Safe"},
    {Piece::FlowerPot, "FlowerPot", Param::FlowerPotLayerCount},
    {Piece::FlowerPot, "Petal", Param::None, 9},
    {Piece::IceBar, "IceBar"},
    {Piece::DynamiteBox, "DynamiteBox"},
    {Piece::GiantPinata, "GiantPinata"},
    {Piece::MetalBar, "MetalBar"},
    {Piece::Shelf, "Shelf"},
    {Piece::JellyFish, "JellyFish"},
    {Piece::GoldenScarab, "GoldenScarab", Param::GoldenScarabCount},
};

}  // namespace

AssistState::AssistState(const Match3::GoalState& goalState, const Grid& grid) : GoalState(goalState) {
    for (const auto& [goal, count] : goalState) {
        if (!IsAssistRedefined(goal)) Add(GetGoalAssistKey(goal), count);
    }
    for (int y = 0; y < grid.Height; ++y) {
        for (int x = 0; x < grid.Width; ++x) {
            if (const Cell* cell = grid.GetCell({x, y})) AddCell(*cell);
        }
    }
}

std::string_view AssistState::GetGoalAssistKey(GoalType goalType) {
    static const auto keys = [] {
        OrderedMap<GoalType, std::string> all;
        for (const GoalType goal : EnumValues<GoalType>()) all[goal] = "Goal_" + QFN::ToString(goal);
        return all;
    }();
    const std::string* key = keys.Find(goalType);
    return key ? std::string_view(*key) : "Goal_";
}

void AssistState::AddTile(const Tile& tile) {
    if (tile.Is(TileState::SquidMod)) {
        const int hp = tile.GetParam(Param::AdjacentHp);
        Add("Squid", hp > 1 ? hp : tile.GetParam(Param::SquidsCount));
    }
    if (tile.Is(TileState::VaseMod)) Add("Vase", tile.GetParam(Param::VaseLayerCount));
    if (tile.Is(TileState::IceCubeMod)) Add("Ice", tile.GetParam(Param::IceLayerCount));
    if (tile.Is(TileState::ChainMod)) Add("Chain", tile.GetParam(Param::ChainLayerCount));
    if (tile.Speciality == Piece::Bowling && tile.GetParam(Param::BowlingOpened) == 0) Add("Bowling", 1);
    for (const auto& [speciality, key, counted, fixed] : PieceCounts) {
        if (speciality == tile.Speciality) Add(key, tile.GetParam(counted) + fixed);
    }
}

void AssistState::AddCell(const Cell& cell) {
    if (cell.Tile && (cell.Tile->State != TileState::None || cell.Tile->Speciality != Piece::None)) AddTile(*cell.Tile);
    if (cell.IsPetal()) Add("Petal", 1);
    if (cell.Is(CellState::DestructibleWall)) Add("DestructibleWall", 1);
    if (cell.Is(CellState::BackOne)) Add("Grass", 1);
    if (cell.Is(CellState::BackDouble)) Add("Grass", 2);
}

void AssistState::Add(std::string_view key, int count) {
    const auto entry = std::ranges::find(_counts, key, &Entry::Key);
    if (entry == _counts.end()) return _counts.push_back({key, count});
    entry->Count = int(unsigned(entry->Count) + unsigned(count));
}

float AssistState::GetValue(std::string_view key) const {
    const auto entry = std::ranges::find(_counts, key, &Entry::Key);
    return entry == _counts.end() ? 0 : float(entry->Count);
}

AssistState operator-(const AssistState& first, const AssistState& second) {
    AssistState difference;
    difference.GoalState = first.GoalState - second.GoalState;
    for (const auto& [key, count] : first) {
        const auto other = std::ranges::find(second, key, &AssistState::Entry::Key);
        const int taken = other == second.end() ? 0 : std::max(other->Count, 0);
        if (count > taken) difference._counts.push_back({key, count - taken});
    }
    return difference;
}

std::string AssistState::ToProgressString(const AssistState& targetState) const {
    std::string text = "AG: ";
    for (const auto& [key, target] : targetState)
        text += fmt::format("{}={}/{}, ", key.substr(0, 2), int(GetValue(key)), target);
    return text.erase(text.find_last_not_of(", ") + 1);
}

AssistProgress::AssistProgress(const GoalsSystem& goals, const Grid& originalGrid, const Grid& grid)
    : Original(goals.OriginalGoals, originalGrid) {
    Update(goals, grid);
}

void AssistProgress::Update(const GoalsSystem& goals, const Grid& grid) {
    Achieved = Original - AssistState(goals.GoalProgressLeft, grid);
    AssistGoalValues = goals.GetAssistGoalValues();
}

}  // namespace QFN::Match3
