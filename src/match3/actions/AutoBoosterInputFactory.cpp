/*
 * Turns configured boosters into the inputs that place them. AddBooster must first fill two maps,
 * uid to kind and kind to uid; GetInputForAutoBoost then gathers the suitable cells once, takes a
 * fixed or drawn cell for each known booster and hands it to PlacingInput, which picks the input
 * type. The board is only read here, and the draws come from the caller's random source, so their
 * order is part of the result.
 */
#include "match3/actions/AutoBoosterInputFactory.h"

#include "base/StackTrace.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

IPlayerInput PlacingInput(BoosterItem item, Coords cell, std::optional<SimplifiedDirections> direction,
                          RandomSystem& random) {
    switch (item) {
        case BoosterItem::CreateBomb: return PlayerInputItemCreateBomb{cell};
        case BoosterItem::CreateColorBomb: return PlayerInputItemCreateColorBomb{cell};
        case BoosterItem::CreateLineBreaker:
            return PlayerInputItemCreateLineBreaker{
                cell, direction ? *direction : AutoBoosterInputFactory::DrawLineBreakerDirection(random)};
        // AddBooster accepts every kind that parses, so a kind that places no power-up is refused
        // only here, when it is about to be used.
        default: throw std::out_of_range(fmt::format("{} boost can not be used as autoboost", item));
    }
}

}  // namespace

void AutoBoosterInputFactory::AddBooster(const std::string& uid, std::string_view enumName) {
    const auto item = ParseEnum<BoosterItem>(enumName);
    if (!item) {
        BDebug::LogError(LogCat::Match3, "Exception while parsing booster enum name for {} {} {}", uid,
                         fmt::format("no booster kind is named \"{}\"", enumName), CurrentStackTrace());
        return;
    }
    _enumMap[uid] = *item;
    // The first uid of a kind stays the reported one. If a and b both name CreateBomb, added in
    // that order, a request for b yields an input under a.
    if (!_enumMapReversed.contains(*item)) _enumMapReversed[*item] = uid;
}

std::vector<AutoBoostPlayerInput> AutoBoosterInputFactory::GetInputForAutoBoost(
    std::span<const AutoBoostInstance> boosters, const Grid& grid, bool checkNeighbourCellsForBoosters,
    RandomSystem& random) const {
    std::vector<Coords> candidates = GetAppropriateCells(grid, checkNeighbourCellsForBoosters);
    if (candidates.empty()) BDebug::LogError(LogCat::Match3, "No enough cells found to put auto-boosters");

    std::vector<AutoBoostPlayerInput> inputs;
    for (const AutoBoostInstance& booster : boosters) {
        const auto known = _enumMap.find(booster.Name);
        // Skipped before any draw, so an unknown name leaves the random sequence as it was.
        if (known == _enumMap.end()) continue;
        if (candidates.empty()) break;
        const Coords cell = booster.CellPos ? *booster.CellPos : random.DeterministicRandomInSelf(candidates);
        if (!grid.GetCell(cell)) throw std::out_of_range("[AutoBoosterInputFactory] No cell at " + cell.ToString());
        // Keeps later draws off this cell. The list is not gathered again, so its neighbour check
        // does not see the boosters placed during this call.
        std::erase(candidates, cell);
        const BoosterItem item = known->second;
        // The lookup cannot miss, since AddBooster gives every kind in the first map an entry in
        // the second.
        inputs.push_back({_enumMapReversed.find(item)->second, PlacingInput(item, cell, booster.ExtraInfo, random)});
    }
    return inputs;
}

std::vector<Coords> AutoBoosterInputFactory::GetAppropriateCells(const Grid& grid,
                                                                 bool checkNeighbourCellsForBoosters) {
    std::vector<Coords> cells;
    for (const Cell& cell : grid.Cells()) {
        if (checkNeighbourCellsForBoosters ? IsCellAppropriateAndWithoutNeighbourBoosters(grid, cell)
                                           : IsAppropriateCell(cell)) {
            cells.push_back(cell.Coords);
        }
    }
    return cells;
}

bool AutoBoosterInputFactory::IsAppropriateCell(const Cell& cell) {
    return cell.IsBaseCellMatchable() && IsMatchable(cell.Tile) && cell.Tile->IsNoneOf(TileState::NotShufflable) &&
           !cell.Tile->IsBoost() && !cell.HasSpeciality(TileSpeciality::ColorCrate);
}

bool AutoBoosterInputFactory::IsCellAppropriateAndWithoutNeighbourBoosters(const Grid& grid, const Cell& cell) {
    return IsAppropriateCell(cell) && std::ranges::none_of(grid.GetAdjacentTiles(cell.Coords), &Tile::IsBoost);
}

SimplifiedDirections AutoBoosterInputFactory::DrawLineBreakerDirection(RandomSystem& random) {
    // A draw of exactly 0.5 gives Vertical.
    return random.Next() > 0.5f ? SimplifiedDirections::Horizontal : SimplifiedDirections::Vertical;
}

}  // namespace QFN::Match3
