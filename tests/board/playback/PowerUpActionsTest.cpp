// What a power-up that goes off leaves on the board for the hits that wait for it, and what it sounds like.
#include "board/playback/BoardObjectFactory.h"
#include "core/audio/AudioProxy.h"
#include "match3/support/LogPlayback.h"
#include "support/HeardSounds.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Plays single power-up and item actions from logs written by hand. It reads their markers from
// the board object factory, the start times of the actions behind them, and the sounds in the
// order they were heard. Markers are found by kind and by the identifier given in the action, so a
// test that plays several logs on one board has to keep those identifiers apart or delete the old
// markers.
class PowerUpActions : public LogPlayback {
protected:
    PowerUpActions() { AudioProxy::SetInstances(nullptr, nullptr, &heard); }
    ~PowerUpActions() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    [[nodiscard]] BoardObjectFactory& Objects() { return Resolve<TileTickPlayer>().BoardObjectFactory(); }

    HeardSounds heard;
};

TEST_F(PowerUpActions, LineBreakersAimAtTheCellsOfTheirLinesAndAreHeardOnceTheyFire) {
    // In the second case W 1 adds no cell to the origin [0,1], E 3 adds [1,1] and [2,1], N 2 adds
    // [0,2] and S 2 adds [0,0]. In the first, N 3 would reach [1,2] too, but that tile is spared.
    // Two directions sound as a line, four as a cross.
    const struct {
        Coords Origin;
        decltype(ActionLinebreakers::Distances) Directions;
        std::set<Coords> Targets;
        std::string Sound;
    } cases[] = {
        // [1,2] holds a tile that the colour-bomb combination made.
        {{1, 0}, {{CardinalDirections::S, 1}, {CardinalDirections::N, 3}}, {{1, 0}, {1, 1}}, "LineBreaker"},
        {{0, 1},
         {{CardinalDirections::W, 1},
          {CardinalDirections::E, 3},
          {CardinalDirections::N, 2},
          {CardinalDirections::S, 2}},
         {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},
         "CrossBreaker"},
    };
    Start(Playable);
    Board().MutableTile({1, 2})->Origin.CreatorType = Creator::ColorBombCombo;
    // A hit from a bomb that is still to go off.
    const HitWaitParams waiting{.Coords = {2, 2}, .DamageSource = DamageSource::Bomb, .BoostInfo = BombInfo{3}};
    for (const auto& [origin, directions, targets, sound] : cases) {
        GameSimulation waits;
        waits.AddLogicalAction(0, ActionLinebreakers{origin, directions, 7, waiting});
        std::set<Coords> aimed;
        _watch = [&] {
            // Emptied on each call, so that the set ends up with the markers of the last frame and
            // not with all that were ever there.
            aimed.clear();
            // The scan goes one step beyond the coordinates 0 to 2, so a marker set outside them
            // fails the comparison too.
            for (int x = -1; x <= 3; ++x) {
                for (int y = -1; y <= 3; ++y) {
                    if (Objects().Find(MarkerKind::RocketTarget, 7, Coords{x, y})) aimed.insert({x, y});
                }
            }
        };
        heard.ids.clear();
        (void)Play(std::move(waits), 0.2, false);
        EXPECT_EQ(aimed, targets) << origin.ToString();
        EXPECT_TRUE(heard.ids.empty()) << "it has not fired";
        // The lambda refers to `aimed`, which ends with this pass of the loop.
        _watch = nullptr;
        // The waiting line breaker never fired and left its markers. The next case uses id 7 again
        // and would find them among its own.
        Objects().DeleteObjects(MarkerKind::RocketTarget, 7);

        GameSimulation fires;
        fires.AddLogicalAction(0, ActionLinebreakers{origin, directions, 8, {}});
        (void)Play(std::move(fires), 1);
        EXPECT_EQ(heard.ids, std::vector{sound}) << origin.ToString();
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PowerUpActions, AWhirlpoolLetsGoAtOnceAndItsTargetsLastByTheirDistance) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionWhirlpool{4, {{0, 0}, {2, 0}, {2, 2}}, {0, 0}, {1, 0}});
    log.AddLogicalAction(0, ActionPauseForCoord{{1, 0}, 0});
    std::optional<float> farthest;
    // Only the first sighting counts, because the marker ages and a later frame would read another
    // value.
    _watch = [&] {
        if (farthest) return;
        if (const BoardMarker* target = Objects().Find(MarkerKind::WhirlpoolTarget, 4, Coords{2, 2}))
            farthest = target->LifeTime;
    };
    const std::map<int, double> started = Play(std::move(log));
    EXPECT_LT(started.at(1), 0.04);
    ASSERT_TRUE(farthest);
    // [2,2] lies sqrt(2 * 2 + 2 * 2), about 2.83 cells, from [0,0]. Divided by 9 this is about
    // 0.31 seconds, and the tolerance leaves room for the ageing of the first frame.
    EXPECT_NEAR(*farthest, std::sqrt(8.0f) / 9, 0.03) << "it ages from the first frame";
    EXPECT_EQ(heard.ids.front(), "Whirlpool");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PowerUpActions, AShovelHoldsThePlaybackUntilItStrikes) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionItemShovel{{0, 0}});
    // This cell is not the one the shovel strikes, so its late start shows that the whole playback
    // is held and not just [0,0].
    log.AddLogicalAction(0, ActionPauseForCoord{{2, 2}, 0});
    const std::map<int, double> started = Play(std::move(log));
    EXPECT_NEAR(started.at(1), 0.75, 0.04);
    EXPECT_EQ(heard.ids, (std::vector<std::string>{"ShovelStart", "ShovelHit"}));
}

TEST_F(PowerUpActions, TheBalloonAndTheWindAreHeardAsTheySetOff) {
    // Each call starts a new board and empties the list after that, so only sounds of the item
    // itself are compared.
    const auto expectHeard = [this](auto item, std::string_view sound) {
        Start(Playable);
        heard.ids.clear();
        GameSimulation log;
        log.AddLogicalAction(0, item);
        (void)Play(std::move(log));
        EXPECT_EQ(heard.ids, std::vector<std::string>{std::string(sound)});
    };
    expectHeard(ActionItemBalloon{{{0, 0}, {1, 1}, {2, 2}}, 4}, "BalloonFloat");
    expectHeard(ActionSwapElegant{{0, 0}, {2, 2}}, "WindSwap");
}

TEST_F(PowerUpActions, ARainCutShortBeforeItsCloudStillEndsAsARain) {
    Start(Playable);
    GameSimulation log;
    log.AddLogicalAction(0, ActionStartRain{});
    log.AddLogicalAction(0, ActionEndRain{});
    (void)Play(std::move(log), 0.5, false);
    EXPECT_EQ(heard.ids, std::vector<std::string>{"SuperBoostEnd"}) << "no umbrella opens after the end";
    EXPECT_FALSE(attempt->Locked);
    // At 30 frames a second this is five more seconds, in which a sound still pending from the
    // start of the rain would be heard.
    Frames(150);
    EXPECT_EQ(heard.ids, std::vector<std::string>{"SuperBoostEnd"});
}

}  // namespace
}  // namespace QFN::Match3
