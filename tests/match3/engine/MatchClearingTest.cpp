#include <gtest/gtest.h>

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SimulationContext.h"
#include "match3/support/BoardPrinters.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

struct Cleared {
    std::string Log;
    /// The id of the next hit: the queue's way gives one to each hit of a neighbour too.
    int NextHitId = 0;
};

/// Clears the matches on the board and tells what that left; `throughTheQueue` sets a job due that does nothing, so
/// that the matches' hits take the queue's way.
Cleared Clear(const std::string& picture, bool inputMatches, bool throughTheQueue) {
    TestGame game(ParseBoardPicture(picture), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    if (throughTheQueue) context.MainQueue.AddPreHitAction(0, RemoveFreezeLockPreHitAction{-1});
    const MatchList matches = SearchMatchesSystem::FindAllMatches(game.Board);
    EXPECT_EQ(matches.size(), 2u);
    EXPECT_TRUE(context.Pop.ProcessNewMatches(matches, false, {}, inputMatches));
    context.Goals.PushGeneratedVisualActions(context.Handler);
    const int nextHitId = context.NewHit(*game.Board.GetCell({0, 0}), DamageSource::None, 0).HitId;
    return {log.ToString() + DrawBoardPicture(game.Board), nextHitId};
}

TEST(MatchClearing, PlainMatchesWithPlainNeighboursLeaveTheLogAndTheBoardThatTheirQueuedHitsWould) {
    const std::string picture = "B G Y B G / R R R Y G / G Y B Y G";
    for (const bool inputMatches : {false, true}) {
        const Cleared direct = Clear(picture, inputMatches, false);
        const Cleared queued = Clear(picture, inputMatches, true);
        EXPECT_EQ(direct.Log, queued.Log) << inputMatches;
        EXPECT_LT(direct.NextHitId, queued.NextHitId) << "the queue's way was taken both times";
    }
}

}  // namespace
}  // namespace QFN::Match3
