// The order in which a log is played: actions on one cell one after another, those without cells once everything
// before them is done, a checkpoint once the falls have landed.
#include "board/playback/TileTickPlayer.h"
#include "board/render/TileController.h"
#include "match3/support/LogPlayback.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

using TrackerOrder = LogPlayback;

// Ids follow the order of adding, and `Play` answers the start time of each id. The numbers behind
// the actions are these ids.
TEST_F(TrackerOrder, ActionsOnOneCellWaitForEachOtherAndThoseWithoutCellsForAll) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 0.5f});  // 0
    log.AddLogicalAction(0, ActionPauseForCoord{{1, 0}, 0.2f});  // 1
    log.AddLogicalAction(1, ActionPauseForCoord{{0, 0}, 0.2f});  // 2: after 0
    log.AddLogicalAction(1, ActionPauseForCoord{{1, 0}, 0.2f});  // 3: after 1, before 2
    log.AddLogicalAction(2, ActionTweenShakeBoard{{}, 1, {}});   // 4: lets those behind it go on
    log.AddLogicalAction(2, ActionPauseForCoord{{2, 1}, 0.2f});  // 5: at once
    // It names no cell, so it waits for everything before it. Action 2 is the last to finish, at
    // 0.5 + 0.2 = 0.7 seconds.
    log.AddLogicalAction(3, ActionRealtimePause{0.3f});          // 6: after 0 to 5
    // Nothing else uses [2,0], yet this action cannot pass the pause before it: it starts at 0.7 +
    // 0.3 = 1.0.
    log.AddLogicalAction(3, ActionPauseForCoord{{2, 0}, 0.2f});  // 7: after 6
    const std::map<int, double> started = Play(std::move(log));

    constexpr double Frame = 1.0 / 30;
    ASSERT_EQ(started.size(), 7) << "all but the instant shake";
    EXPECT_LT(started.at(0), Frame);
    EXPECT_LT(started.at(1), Frame);
    EXPECT_LT(started.at(5), Frame);
    // A successor starts on a frame, not at the exact end of the action before it. The delay adds
    // up along a chain, so the tolerance grows with the number of waits.
    EXPECT_NEAR(started.at(3), 0.2, 2 * Frame);
    EXPECT_NEAR(started.at(2), 0.5, 2 * Frame);
    EXPECT_NEAR(started.at(6), 0.7, 3 * Frame);
    EXPECT_NEAR(started.at(7), 1.0, 4 * Frame);
}

TEST_F(TrackerOrder, AnActionOnTwoCellsWaitsForBothAndThenHoldsThePlayback) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 0.3f});  // 0
    log.AddLogicalAction(0, ActionPauseForCoord{{1, 0}, 0.1f});  // 1
    // [1,0] is free at 0.1 but [0,0] only at 0.3, so the later one decides. While it waits, it
    // does not keep back actions on other cells.
    log.AddLogicalAction(0, ActionSwapElegant{{0, 0}, {1, 0}});  // 2: after 0, for two seconds
    log.AddLogicalAction(0, ActionPauseForCoord{{2, 2}, 0.1f});  // 3: at once
    log.AddLogicalAction(1, ActionPauseForCoord{{2, 2}, 0.5f});  // 4: after 3
    // Its cell is free at 0.1 + 0.5 = 0.6 seconds. By then the swap is running and holds all that
    // has not started, until 0.3 + 2 = 2.3.
    log.AddLogicalAction(1, ActionPauseForCoord{{2, 2}, 0.1f});  // 5: after 4, and once 2 lets go
    const std::map<int, double> started = Play(std::move(log), 4);

    constexpr double Frame = 1.0 / 30;
    EXPECT_LT(started.at(3), Frame);
    EXPECT_NEAR(started.at(4), 0.1, 2 * Frame);
    EXPECT_NEAR(started.at(2), 0.3, 2 * Frame);
    EXPECT_NEAR(started.at(5), 2.3, 3 * Frame);
}

TEST_F(TrackerOrder, ACheckpointWaitsForTheFallsToLand) {
    Start(Playable);
    // Clears the two cells under [0,2], so that its tile has a real way to fall.
    for (const Coords below : {Coords{0, 0}, Coords{0, 1}}) Board().HardRemoveTile(*Board().GetCell(below), 0);
    // The tiles were taken from the board directly and not by a played action, so their views have
    // to be removed by hand.
    Tiles().DestroyMissedTiles(Board());
    const int tileId = Board().GetTile({0, 2})->Id;
    GameSimulation log;
    log.AddLogicalAction(0, ActionPerformTileMovement{tileId, {0, 2}, {{0, 2}, {0, 1}, {0, 0}}, Coords{0, 0}});
    log.AddLogicalAction(0, ActionMove{{0, 2}, {0, 1}, tileId});
    log.AddLogicalAction(0, ActionMove{{0, 1}, {0, 0}, tileId});
    log.AddLogicalAction(1, ActionEndTurnCheckpoint{});
    // This pause, id 4, lies outside the column of the fall, so only the checkpoint can keep it
    // back.
    log.AddLogicalAction(1, ActionPauseForCoord{{1, 0}, 0.1f});

    double landed = -1;
    const double start = Time::Now();
    _watch = [&] {
        const TileView* view = Tiles().GetExistingTileView(tileId);
        // Both conditions are needed: a tile at rest in its old cell may be frozen too, and a
        // falling one can belong to [0,0] before it gets there. The view may also be missing,
        // hence the check.
        if (landed < 0 && view && view->TileMotionController().Mode() == TileTransformMode::Frozen &&
            view->TileMotionController().Coords() == Coords{0, 0})
            landed = Time::Now() - start;
    };
    const std::map<int, double> started = Play(std::move(log));

    ASSERT_GT(landed, 0) << "the tile fell";
    ASSERT_TRUE(started.contains(4));
    EXPECT_GE(started.at(4), landed);
    EXPECT_EQ(Board().GetTile({0, 0})->Id, tileId);
    EXPECT_FALSE(Board().GetTile({0, 2}));
}

TEST_F(TrackerOrder, AnActionThatTakesLongerThanSevenSecondsIsReportedOnce) {
    Start(Playable);
    GameSimulation log;
    // One pause lies just above the limit of seven seconds and one just below, so exactly one
    // report is expected. The nine seconds given to `Play` cover both.
    log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 7.5f});
    log.AddLogicalAction(0, ActionPauseForCoord{{1, 0}, 6.5f});
    (void)Play(std::move(log), 9);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1) << testing::PrintToString(errors);
    EXPECT_TRUE(errors[0].starts_with("[Match3] The playback is stuck in [id=0] ActionPauseForCoord")) << errors[0];
}

TEST_F(TrackerOrder, ASwapIsPlayedOnceItsSlideHasEndedWithAValidSwap) {
    Start("?^ ?^ ?^ ?^ / R R G Y / B Y R P / G B Y R");
    // The views are taken before the move is simulated, while each tile is still found at its old
    // cell.
    TileView& lower = ViewAt({2, 1});
    TileView& upper = ViewAt({2, 2});
    // Simulates the move without announcing the end of the slide, which the test does itself
    // below, first as refused and then as valid.
    const Promise<SimulationResult> result = Player().SimulateAsync(PlayerInputSwap{{{2, 1}, {2, 2}}});
    Frames(10);
    ASSERT_EQ(result.Value(), SimulationResult::Success);
    const auto unplayed = [&] { return Player().CurrentTracker()->ToString().find("playing") == std::string::npos; };
    EXPECT_TRUE(unplayed());
    Player().SwapAnimEnded({2, 1}, {2, 2}, false);
    Frames(10);
    EXPECT_TRUE(unplayed()) << "a refused swap does not count";
    // Puts the views where a finished slide leaves them, before the valid swap is announced and
    // its match is played from there.
    lower.TileMotionController().SetPosAndFreeze({2, 2});
    upper.TileMotionController().SetPosAndFreeze({2, 1});
    Player().SwapAnimEnded({2, 1}, {2, 2}, true);
    Frames(2);
    EXPECT_FALSE(unplayed());
    FinishMove();
    EXPECT_EQ(attempt->MovesEnded, 1);
}

TEST_F(TrackerOrder, CompletingAMoveShowsItsEndAtOnceWithoutEndingTheMove) {
    // The move is cut off before its first frame, near its start and further on.
    for (const int frames : {0, 3, 20}) {
        SCOPED_TRACE(fmt::format("after {} frames", frames));
        Start("?^ ?^ ?^ ?^ / R R G Y / B Y R P / G B Y R");
        ASSERT_EQ(Give(PlayerInputSwap{{{2, 1}, {2, 2}}}), SimulationResult::Success);
        Frames(frames);
        // Makes sure there is still something to cut short; otherwise the checks below would prove
        // nothing.
        ASSERT_TRUE(Player().IsPlayingSimulation());
        Player().Complete();
        EXPECT_FALSE(Player().IsPlayingSimulation());
        ExpectBoardShown();
        // The board alone does not show a view that stopped between two cells, so mode and
        // position are checked on each view.
        for (const TileView* view : Tiles().GetAllTileViews()) {
            EXPECT_EQ(view->TileMotionController().Mode(), TileTransformMode::Frozen);
            EXPECT_EQ(view->TileMotionController().Position(), view->TileMotionController().Coords().ToVector2());
        }
        // Gives an end of the move that comes late the time to be counted.
        Frames(10);
        EXPECT_EQ(attempt->MovesEnded, 0);
        ExpectPoolsComplete();
    }
}

TEST_F(TrackerOrder, ABoardWithoutMovesIsSetUpTenTimesMoreAndThenPlayedAsItIs) {
    Start("R G B / Y P R");
    const std::vector<std::string> errors = TakeErrors();
    // One report of the first failure, ten of the attempts and one at the end make twelve, so
    // index 10 holds the tenth attempt.
    ASSERT_EQ(errors.size(), 12);
    EXPECT_EQ(errors.front(),
              "[Match3] Failed to start game due to failed shuffle. Trying to restart 10 times. (levelUid=)");
    EXPECT_EQ(errors[10], "[Match3] Failed restart attempt 10. (levelUid=)");
    EXPECT_EQ(errors.back(), "[Match3] All 10 restart attempts failed due to failed shuffle. Level is not playable.");
    // The board is kept with its six tiles although no move is possible on it.
    EXPECT_EQ(Board().CountAllTiles([](const Tile&) { return true; }), 6);
}

}  // namespace
}  // namespace QFN::Match3
