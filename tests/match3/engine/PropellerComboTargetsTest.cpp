#include <gtest/gtest.h>

#include "match3/engine/PropellerTargetSelector.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

/// Where a propeller drops what it carries, found the plain way: over the cells in random order, the first area of
/// the highest sum, each piece counted once at its main cell, each cell weighed on its own; then the area's aim, or
/// its heaviest cell.
const Cell* PlainTarget(const Grid& grid, const StandardLayerWeightDeterminer& weigher, TileSpeciality carried,
                        std::span<const Coords> excluded, RandomSystem& random) {
    std::optional<DamageArea> best;
    float bestSum = 0;
    for (const Cell& seed : grid.GetCellsInRandomOrder(random)) {
        if (std::ranges::count(excluded, seed.Coords) > 0) continue;
        const DamageArea area(carried, seed.Coords, grid);
        float sum = 0;
        std::vector<Coords> counted;
        for (const Coords coords : area.GetAllCoords()) {
            const Cell* cell = grid.GetCell(coords);
            if (!cell) continue;
            const Cell& anchor = grid.GetMainCellReference(*cell);
            if (std::ranges::count(counted, anchor.Coords) > 0) continue;
            counted.push_back(anchor.Coords);
            sum += weigher.DetermineWeights(anchor).Weight;
        }
        if (!best || sum > bestSum) std::tie(best, bestSum) = std::tuple(area, sum);
    }
    if (!best) return nullptr;
    if (const Cell* aimedAt = grid.GetCell(best->GetTargetCoords(random))) return aimedAt;
    const Cell* heaviest = nullptr;
    float most = 0;
    for (const Coords coords : best->GetAllCoords()) {
        const Cell* cell = grid.GetCell(coords);
        if (!cell) continue;
        const float weight = weigher.DetermineWeights(*cell).Weight;
        if (!heaviest || weight > most) std::tie(heaviest, most) = std::tuple(cell, weight);
    }
    return heaviest;
}

std::string Name(const Cell* cell) { return cell ? cell->Coords.ToString() : "none"; }

const BoardLegend ComboLegend = {{'x', "Sticker SizeX=2 SizeY=2"}, {'s', "Sticker"}, {'g', "BackOne"}};

struct Board {
    const char* Picture;
    GoalState Goals;
};

const Board Boards[] = {
    // Drop items over plain tiles, a red goal: each cell weighs by its distance below a drop item.
    {"! G ! B / R Y R P / G R B Y / Y B G R / R G Y B", {{GoalType::DropItems, 2}, {GoalType::Red, 6}}},
    // A piece of four cells, which counts once in every area that reaches into it, beside holes and floors.
    {"# R G B # / Bg x . Yg G / R . . B Y / Yg G s R B / # B R G #", {{GoalType::Stickers, 2}, {GoalType::Blue, 4}}},
    // A drop item over a piece and a hole.
    {"R ! G B / x . # Y / . . R G / G B Yg R", {{GoalType::DropItems, 1}, {GoalType::Backgrounds, 2}}},
};

/// Weights of whole numbers take the running totals; fractions, the sums cell by cell.
PropellerSettings Weights(bool fractional) {
    PropellerSettings settings;
    settings.PropellerWeightTable.fill(fractional ? 2.35f : 10.0f);
    settings.PropellerWeightTable[std::size_t(GeneralizedLayer::Simple)] = fractional ? 0.7f : 1.0f;
    settings.PropellerWeightTable[std::size_t(GeneralizedLayer::GrassOne)] = fractional ? 0.45f : 2.0f;
    settings.GoalTypeRelatedWeights = {{GoalType::TileKindTypes, fractional ? 1.15f : 3.0f},
                                       {GoalType::Stickers, fractional ? 3.3f : 5.0f}};
    settings.WeightUnderDropItem = fractional ? 1.25f : 4.0f;
    settings.DropItemWeightDiminishStep = fractional ? 0.3f : 1.0f;
    return settings;
}

// The sums that the selector keeps (the running totals, a line's sum for every seed on it, the weights of the cells
// below drop items found a column at a time) choose what the plain sums choose, draw for draw: the generator ends
// in the same state.
TEST(PropellerComboTargets, EveryBoardWeightAndCarriedPowerUpChoosesAsThePlainSumsDo) {
    for (const auto& [picture, goalState] : Boards) {
        for (const bool fractional : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {} weights", picture, fractional ? "fractional" : "whole"));
            TestGame game(ParseBoardPicture(picture, ComboLegend), goalState);
            const PropellerSettings settings = Weights(fractional);
            const StandardLayerWeightDeterminer weigher(game.Board, game.Goals, settings);
            SharedPropellerWeights shared(BoardMask{});
            const PropellerComboTargetSelector plain(game.Board, game.Goals, settings);
            const PropellerComboTargetSelector sharing(game.Board, game.Goals, settings, &shared);

            std::array<PropellerTargetInfo, MaxBoardCells> found, foundShared;
            plain.DetermineAllWeights(found);
            sharing.DetermineAllWeights(foundShared);
            for (const Cell& cell : game.Board.Cells()) {
                const float own = weigher.DetermineWeights(cell).Weight;
                EXPECT_EQ(found[BoardIndex(cell.Coords)].Weight, own) << cell.Coords.ToString();
                EXPECT_EQ(foundShared[BoardIndex(cell.Coords)].Weight, own) << cell.Coords.ToString();
            }

            const Coords excluded[] = {{1, 1}};
            for (const TileSpeciality carried :
                 {TileSpeciality::RowBreaker, TileSpeciality::ColumnBreaker, TileSpeciality::Bomb}) {
                for (const std::span<const Coords> exclude :
                     {std::span<const Coords>(), std::span<const Coords>(excluded)}) {
                    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
                        SCOPED_TRACE(fmt::format("{}, seed {}, {} excluded", ToString(carried), seed, exclude.size()));
                        RandomSystem expected(seed), drawn(seed), drawnShared(seed);
                        const std::string want = Name(PlainTarget(game.Board, weigher, carried, exclude, expected));
                        EXPECT_EQ(Name(plain.SelectTarget(carried, exclude, drawn)), want);
                        EXPECT_EQ(Name(sharing.SelectTarget(carried, exclude, drawnShared, &found)), want);
                        // The same draws, so that the game goes on from the same state of its generator.
                        EXPECT_EQ(drawn.GetRandomGenerationValues(), expected.GetRandomGenerationValues());
                        EXPECT_EQ(drawnShared.GetRandomGenerationValues(), expected.GetRandomGenerationValues());
                    }
                }
            }
        }
    }
}

// A single propeller's weight of a cell, found alone without the look upwards where no layer weighs or with the
// board's, is the whole weighing's total: also where the table leaves plain tiles and some floors without a weight, so
// that the cells below a drop item or of a goal's colour add to a weight that does not count.
TEST(PropellerComboTargets, ATotalWeightIsThatOfTheWholeWeighing) {
    PropellerSettings sparse = Weights(false);
    sparse.PropellerWeightTable.fill(std::nullopt);
    sparse.PropellerWeightTable[std::size_t(GeneralizedLayer::GrassOne)] = 2.0f;
    for (const auto& [picture, goalState] : Boards) {
        TestGame game(ParseBoardPicture(picture, ComboLegend), goalState);
        int uncounted = 0;
        for (const PropellerSettings& settings : {Weights(false), Weights(true), sparse}) {
            const StandardLayerWeightDeterminer weigher(game.Board, game.Goals, settings);
            std::array<float, MaxBoardCells> totals;
            totals.fill(-1);
            weigher.DetermineAllTotalWeights(totals);
            for (const Cell& cell : game.Board.Cells()) {
                const PropellerTargetInfo whole = weigher.DetermineWeights(cell);
                EXPECT_EQ(weigher.DetermineTotalWeight(cell), whole.TotalWeight()) << picture << cell.Coords.ToString();
                EXPECT_EQ(totals[BoardIndex(cell.Coords)], whole.TotalWeight()) << picture << cell.Coords.ToString();
                totals[BoardIndex(cell.Coords)] = -1;
                uncounted += int(!whole.HasWeightedLayer && whole.Weight != 0);
            }
            // Positions without a cell keep what they held.
            EXPECT_TRUE(std::ranges::all_of(totals, [](float total) { return total == -1; })) << picture;
        }
        EXPECT_GT(uncounted, 0) << picture;
    }
}

}  // namespace
}  // namespace QFN::Match3
