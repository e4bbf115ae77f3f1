// How a falling tile travels its path, claims its cells, waits and crosses teleports.
#include <gtest/gtest.h>

#include "board/playback/TileTickPlayer.h"
#include "board/render/CommonSettings.h"
#include "board/render/TileMotionController.h"
#include "match3/actions/GameSimulation.h"

namespace QFN::Match3 {
namespace {

using Result = TileTransformUpdateResult;

// Plays the rest of the board with plain sets: a test puts a cell into one of them and the motion
// meets that obstacle in its next step. The int arguments are ignored, so the cell alone decides.
struct Traffic : ITickPlayerProxy {
    bool Occupied(Coords coords, int) const override { return taken.contains(coords); }
    bool CoordsAreBlocked(Coords coords, int) const override { return blocked.contains(coords); }
    bool TryMoveTo(int, Coords coords) override { return !notYourTurn.contains(coords); }
    void AddToWaitingCoords(Coords coords, Coords waitingForCoords) override { waits[coords] = waitingForCoords; }
    void RemoveFromWaitingCoords(Coords coords) override { waits.erase(coords); }
    // Answers from waitsInRing, not from waits, so what the motion registers through
    // AddToWaitingCoords cannot become a ring by accident. A test that wants one must say so.
    bool IsWaitingForCoords(Coords coords, Coords waitingForCoords) const override {
        return waitsInRing.contains(coords) && waitingForCoords == waitsInRing.at(coords);
    }
    void OnTeleported(int, const TeleportAdapter& teleport) override { teleported.push_back(teleport.ExitCoord); }

    std::set<Coords> taken, blocked, notYourTurn;
    std::map<Coords, Coords> waits, waitsInRing;
    std::vector<Coords> teleported;
};

class TileMotion : public testing::Test, IPositionUpdatable, IFadable {
protected:
    // Down is negative. From -2 to -10 in one second adds 8 for each second of falling: -4 after
    // 0.25 s, -6 after 0.5 s.
    TileMotion() {
        settings.InitialFallingVelocity = -2;
        settings.LimitFallingVelocity = -10;
        settings.TimeToAccelerate = 1;
        motion.ApplySettings(settings);
    }

    void Fall(std::vector<Coords> path, int teleports = 0) {
        motion.SetPosAndFreeze(path.front().ToVector2());
        motion.MakeFreeFallToTarget(path, teleports, path.back(), 7, [this] { ++settled; });
    }
    Result Step(float seconds) { return motion.Update(seconds, {teleports, traffic}); }

    void UpdatePositionDependentProperties() override { ++moves; }
    void ActivateFadeIn(float start, float end) override { fades.emplace_back(start, end); }

    MotionSettings settings;
    TileMotionController motion{*this, *this};
    Traffic traffic;
    std::vector<TeleportAdapter> teleports;
    int settled = 0, moves = 0;
    std::vector<std::pair<float, float>> fades;
};

TEST_F(TileMotion, PassesSeveralCellsInAStepAndSnapsIntoTheLastOnce) {
    // The constructor has applied the settings already, yet this late change must reach the
    // motion: starting at -2 the tile could not cover 2.5 cells in the first step, and the 6.5
    // below would fail.
    settings.InitialFallingVelocity = settings.LimitFallingVelocity = -10;
    Fall({{0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}});

    EXPECT_EQ(Step(0.25f), Result::JustStartedFreeFall);
    EXPECT_FLOAT_EQ(motion.Position().y, 6.5f);
    EXPECT_EQ(motion.CurrentlyOnCoords(), (Coords{0, 6}));
    EXPECT_EQ(motion.TargetPosition(), (Vec2{0, 4}));
    EXPECT_EQ(Step(0.25f), Result::Settle);
    EXPECT_EQ(motion.Position(), (Vec2{0, 4}));
    EXPECT_EQ(motion.Mode(), TileTransformMode::Frozen);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(Step(0.25f), Result::None);
    motion.Clean();
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(motion.TileId(), -1);
}

TEST_F(TileMotion, AcceleratesFromItsFirstVelocityToItsLimit) {
    Fall({{0, 30}, {0, 0}});
    Step(0.5f);
    EXPECT_FLOAT_EQ(motion.VerticalVelocity(), -6);
    Step(0.5f);
    EXPECT_FLOAT_EQ(motion.VerticalVelocity(), -10);
    Step(0.5f);
    EXPECT_FLOAT_EQ(motion.VerticalVelocity(), -10);
}

TEST_F(TileMotion, WaitsInItsCellForATakenOneAndStartsAfreshWhenItIsFree) {
    Fall({{0, 4}, {0, 3}, {0, 2}, {0, 1}});
    EXPECT_EQ(Step(0.25f), Result::JustStartedFreeFall);
    // Row 2 is taken while the tile is at 3.5 with a speed of -4. The step could carry it to 2.5,
    // but it ends at 3, and the speed falls back to the initial -2.
    traffic.taken.insert({0, 2});
    EXPECT_EQ(Step(0.25f), Result::Settle) << "it stops where it claimed its cell";
    EXPECT_EQ(motion.Mode(), TileTransformMode::Blocked);
    EXPECT_EQ(motion.Position(), (Vec2{0, 3}));
    EXPECT_FLOAT_EQ(motion.VerticalVelocity(), -2);
    EXPECT_EQ(traffic.waits.at({0, 3}), (Coords{0, 2}));
    EXPECT_EQ(Step(0.25f), Result::None);

    traffic.taken.clear();
    EXPECT_EQ(Step(0.25f), Result::JustStartedFreeFall);
    EXPECT_FALSE(traffic.waits.contains({0, 3}));
    EXPECT_EQ(settled, 0);
}

TEST_F(TileMotion, EntersATakenCellWhoseTileWaitsForItsOwn) {
    Fall({{0, 4}, {0, 3}});
    traffic.taken.insert({0, 3});
    // The tile in row 3 wants row 4 and this one wants row 3. If both waited for an empty cell
    // neither would move, so a ring opens a taken cell.
    traffic.waitsInRing[{0, 3}] = {0, 4};
    Step(0.25f);
    EXPECT_EQ(motion.Mode(), TileTransformMode::FreeFall);
    EXPECT_LT(motion.Position().y, 4);
}

TEST_F(TileMotion, NeitherWaitsForItsTurnNorLeavesABlockedCell) {
    Fall({{0, 4}, {0, 3}});
    traffic.notYourTurn.insert({0, 3});
    Step(0.25f);
    EXPECT_EQ(motion.Position(), (Vec2{0, 4}));
    traffic.notYourTurn.clear();
    traffic.blocked.insert({0, 4});
    Step(0.25f);
    EXPECT_EQ(motion.Position(), (Vec2{0, 4}));
    traffic.blocked.clear();
    Step(0.25f);
    EXPECT_LT(motion.Position().y, 4);
}

TEST_F(TileMotion, StopsOnItsWayIntoACellThatABoardObjectBlocksAndGoesOnAtItsSpeed) {
    Fall({{0, 4}, {0, 3}, {0, 2}, {0, 1}});
    Step(0.25f);
    // The first step runs at the initial speed: 2 cells a second for 0.25 s is half a cell. The -4
    // applies from the next step.
    ASSERT_FLOAT_EQ(motion.Position().y, 3.5f);
    ASSERT_EQ(motion.CurrentlyOnCoords(), (Coords{0, 3}));
    const float speed = motion.VerticalVelocity();

    // The tile is already entering row 3. Unlike a taken cell ahead, this only suspends the fall
    // in mid-air: no snap to a cell, no change of mode, no loss of speed.
    traffic.blocked.insert({0, 3});
    EXPECT_EQ(Step(0.25f), Result::None) << "held by an object, it has not settled";
    EXPECT_EQ(Step(0.25f), Result::None);
    EXPECT_FLOAT_EQ(motion.Position().y, 3.5f);
    EXPECT_EQ(motion.Mode(), TileTransformMode::FreeFall);
    EXPECT_FLOAT_EQ(motion.VerticalVelocity(), speed);

    traffic.blocked.clear();
    Step(0.25f);
    EXPECT_FLOAT_EQ(motion.Position().y, 3.5f + speed * 0.25f);
}

TEST_F(TileMotion, CrossesATeleportInOneStepAndFadesInHalfACellAboveItsExit) {
    teleports = {{{0, 3}, {5, 8}}};
    Fall({{0, 4}, {0, 3}, {5, 8}, {5, 7}}, 1);
    // At 2 cells a second the step is worth 1.5 cells, and one of them reaches the entry in row 3.
    // The half left over is dropped: the tile begins anew at 8.5 with the initial speed.
    Step(0.75f);
    EXPECT_EQ(motion.Position(), (Vec2{5, 8.5f}));
    EXPECT_EQ(fades, (std::vector<std::pair<float, float>>{{8.5f, 8}}));
    EXPECT_EQ(traffic.teleported, (std::vector<Coords>{{5, 8}}));
    EXPECT_FLOAT_EQ(motion.VerticalVelocity(), -2);

    Step(10);
    EXPECT_EQ(motion.Position(), (Vec2{5, 7}));
    EXPECT_EQ(settled, 1);
}

TEST_F(TileMotion, FollowsAPathThatVisitsACellTwice) {
    teleports = {{{0, 2}, {0, 5}}};
    // Row 4 is both the second cell and the last. Progress has to be kept as a place in the path,
    // since a search by coordinates would confuse the first visit with the second.
    Fall({{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 5}, {0, 4}}, 1);
    // The limit of 50 steps turns a tile that circles without end into a failed check instead of a
    // hanging test.
    for (int step = 0; step < 50 && motion.Mode() != TileTransformMode::Frozen; ++step) Step(0.1f);
    EXPECT_EQ(motion.Position(), (Vec2{0, 4}));
    EXPECT_EQ(fades.size(), 1);
}

TEST_F(TileMotion, ASwapOrTheRevealMovesItAndNoStepDoes) {
    motion.HandleSwapStart();
    // A quarter of the progress gives half of the distance, so the curve runs ahead of a straight
    // blend, which would stand at 1.25.
    motion.QuadLerpPos({1, 1}, {2, 1}, 0.25f);
    EXPECT_EQ(motion.Position(), (Vec2{1.5f, 1}));
    EXPECT_EQ(Step(0.5f), Result::None);
    EXPECT_EQ(motion.Position(), (Vec2{1.5f, 1}));
    motion.SetToZeroGravity();
    EXPECT_EQ(Step(0.5f), Result::None);
    EXPECT_EQ(motion.Mode(), TileTransformMode::ZeroGravity);
}

TEST(TickPlayer, FollowsAChainOfWaitingTilesAndStopsAtARing) {
    TileTickPlayer traffic;
    // Three entries close a ring. The first question below needs two hops, from (0,0) over (0,1)
    // to (1,1). The second asks for a cell outside the ring and ends only if the walk notices that
    // it has come round.
    traffic.AddToWaitingCoords({0, 0}, {0, 1});
    traffic.AddToWaitingCoords({0, 1}, {1, 1});
    traffic.AddToWaitingCoords({1, 1}, {0, 0});
    EXPECT_TRUE(traffic.IsWaitingForCoords({0, 0}, {1, 1}));
    EXPECT_FALSE(traffic.IsWaitingForCoords({0, 0}, {2, 2}));
    EXPECT_FALSE(traffic.IsWaitingForCoords({3, 3}, {0, 0}));
    traffic.RemoveFromWaitingCoords({0, 1});
    EXPECT_FALSE(traffic.IsWaitingForCoords({0, 0}, {1, 1}));
}

TEST(BoardObjects, LetTilesIntoACellInTheOrderOfTheLog) {
    using namespace Actions;
    GameSimulation log;
    // The actions are numbered 0 to 4 across the steps. Cell (0,1) is due to take tile 5, then 6,
    // and cell (0,2) takes 6, then 8. The tiles end in (0,0) for 5, (0,1) for 6 and (0,2) for 8.
    log.AddLogicalAction(0, ActionMove{{0, 2}, {0, 1}, 5});
    log.AddLogicalAction(0, ActionMove{{0, 3}, {0, 2}, 6});
    log.AddLogicalAction(1, ActionMove{{0, 2}, {0, 1}, 6});
    log.AddLogicalAction(1, ActionMove{{0, 4}, {0, 2}, 8});
    log.AddLogicalAction(2, ActionMove{{0, 1}, {0, 0}, 5});
    BoardObjectFactory objects;
    objects.BuildFreeFallTargetPriority(log.GetAllSimulationSteps());

    EXPECT_FALSE(objects.TryMoveToCell(6, {0, 1})) << "5 comes first";
    EXPECT_TRUE(objects.AreThereFutureTargetLocks({0, 1}, 3)) << "6 will still come";
    EXPECT_FALSE(objects.AreThereFutureTargetLocks({0, 1}, 2)) << "for the action that brings it";
    // Action 1 did bring 6 here, but action 2 took it on. Tile 8 does stay here, but action 3
    // itself brings it and is not held up by its own move.
    EXPECT_FALSE(objects.AreThereFutureTargetLocks({0, 2}, 3)) << "a tile keeps only its last cell";
    EXPECT_TRUE(objects.TryMoveToCell(5, {0, 1}));
    EXPECT_FALSE(objects.TryMoveToCell(5, {0, 1})) << "once";
    EXPECT_TRUE(objects.TryMoveToCell(6, {0, 2}));

    objects.NotifyTileRemoved(6);
    EXPECT_FALSE(objects.AreThereFutureTargetLocks({0, 1}, 4)) << "the removed tile holds nothing up";
    EXPECT_TRUE(objects.TryMoveToCell(8, {0, 2}));
    EXPECT_TRUE(objects.AreThereFutureTargetLocks({0, 0}, 5));
    objects.RemoveFutureTargetLock({0, 0}, 5);
    EXPECT_FALSE(objects.AreThereFutureTargetLocks({0, 0}, 5));
}

TEST(BoardObjects, KeepLaterTilesOutOfTheirCellsForAWhile) {
    BoardObjectFactory objects;
    objects.CreateOccupiersOver(0.5f, Coords{1, 1}, Coords{2, 3}, 4);
    objects.Create({MarkerKind::BoltTarget, {0, 0}, 4, 1});
    EXPECT_TRUE(objects.Blocks({2, 3}, -1));
    EXPECT_FALSE(objects.Blocks({3, 3}, -1));
    EXPECT_FALSE(objects.Blocks({0, 0}, -1)) << "a bolt's target lets tiles fall through";

    using namespace Actions;
    GameSimulation log;
    // The move of tile 9 is action 0, the syncs fill 1 to 5, and the move of tile 10 is action 6.
    // The occupiers belong to action 4, so 9 may pass and 10 has to wait.
    log.AddLogicalAction(0, ActionMove{{1, 2}, {1, 1}, 9});
    for (int later = 0; later < 5; ++later) log.AddLogicalAction(0, ActionSyncCoords{});
    log.AddLogicalAction(0, ActionMove{{2, 3}, {2, 2}, 10});
    objects.BuildFreeFallTargetPriority(log.GetAllSimulationSteps());
    objects.CreateOccupiersOver(0.5f, Coords{1, 1}, Coords{2, 3}, 4);
    EXPECT_FALSE(objects.Blocks({1, 1}, 9)) << "a move from before the occupier's action";
    EXPECT_TRUE(objects.Blocks({2, 2}, 10));

    objects.Age(0.4f);
    EXPECT_TRUE(objects.Blocks({2, 2}, 10));
    objects.Age(0.2f);
    EXPECT_FALSE(objects.Blocks({2, 2}, 10));
}

TEST(BoardObjects, ARocketPassesTheCellsAheadOfItsStart) {
    // The rocket has flown left from 5 to 2.5. Cells at 5 and 3 lie on that stretch, 2 is still
    // ahead and 6 lies behind the start. Only the distance along the flight counts, so (3,5) in
    // another row is passed as well.
    const MovingObject rocket{.Hits = MarkerKind::RocketTarget,
                              .SourceId = 1,
                              .Direction = {-1, 0},
                              .StartPosition = {5, 2},
                              .Position = {2.5f, 2}};
    const struct {
        Coords Cell;
        bool Passed;
    } cells[] = {{{5, 2}, true}, {{3, 2}, true}, {{2, 2}, false}, {{6, 2}, false}, {{3, 5}, true}};
    for (const auto& [cell, passed] : cells) EXPECT_EQ(rocket.Passed(cell), passed) << cell.ToString();
}

}  // namespace
}  // namespace QFN::Match3
