// Plays a log that a test writes, on a board of the real rules and views, without a move around it.
#pragma once

#include "board/playback/SimulationTracker.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/TileController.h"
#include "support/PlaybackFixture.h"
#include "util/TextPattern.h"

namespace QFN::Match3 {

class LogPlayback : public PlaybackFixture {
protected:
    /// Has a move and no match, so that the set-up leaves it as it is.
    static constexpr std::string_view Playable = "R R G / B Y R / G B Y";

    /// Plays the log alone until it ends, and answers when each action was first seen playing, in seconds from the
    /// start. One that should not end yet is given the time to play.
    std::map<int, double> Play(GameSimulation log, double seconds = 3, bool shouldEnd = true) {
        PlaySimulationActionProxy proxy(context);
        SimulationTracker tracker(std::move(log), Board(), proxy);
        Resolve<TileTickPlayer>().BoardObjectFactory().BuildFreeFallTargetPriority(
            tracker.Simulation().GetAllSimulationSteps());
        std::map<int, double> started;
        const double start = Time::Now();
        while (!tracker.ShouldEndSimulation() && Time::Now() - start < seconds) {
            tracker.PlayFrame();
            const std::string playing = tracker.ToString();
            static const TextPattern Id(R"(playing \[id=(\d+)\])");
            for (const std::string& id : Id.All(playing)) started.try_emplace(std::stoi(id), Time::Now() - start);
            if (_watch) _watch();
            Frames();
        }
        EXPECT_EQ(tracker.ShouldEndSimulation(), shouldEnd) << tracker.ToString();
        if (!shouldEnd) tracker.Complete();
        return started;
    }

    /// Every tile has a view, which rests in its cell.
    void ExpectViewsAtRest() {
        EXPECT_EQ(std::ssize(Tiles().GetAllTileViews()), Board().CountAllTiles([](const Tile&) { return true; }));
        for (const Cell& cell : Board().Cells()) {
            if (!cell.Tile) continue;
            const TileView* view = Tiles().GetExistingTileView(cell.Tile->Id);
            ASSERT_TRUE(view) << cell.Coords.ToString();
            EXPECT_EQ(view->TileMotionController().Mode(), TileTransformMode::Frozen) << cell.Coords.ToString();
            EXPECT_EQ(view->TileMotionController().Position(), cell.Coords.ToVector2()) << cell.Coords.ToString();
        }
    }

    /// Called once a frame while the log plays.
    std::function<void()> _watch;
};

}  // namespace QFN::Match3
