// How the actions that do no damage pace the playback at the end of a level.
#include "board/render/M3BoardSettings.h"
#include "match3/support/LogPlayback.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

// Measures how long an action keeps back the ones logged after it. Actions get their ids in the
// order they are added, and the start time of a later id shows when the earlier ones let go; a
// pause of no length at the end serves as the probe.
class PresentationActions : public LogPlayback {};

TEST_F(PresentationActions, CometsFollowEachOtherAtTheirIntervalWhileEachFliesLonger) {
    Start(Playable);
    GameSimulation log;
    for (const Coords target : std::initializer_list<Coords>{{0, 0}, {1, 1}, {2, 2}})
        log.AddLogicalAction(0, ActionComet{target});
    log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 0});
    const std::map<int, double> started = Play(std::move(log));
    // Each comet holds the next for 0.17 seconds: the second starts at 0.17, the third at 0.34 and
    // the pause at about 0.51.
    EXPECT_NEAR(started.at(1), 0.17, 0.04);
    EXPECT_NEAR(started.at(2), 0.34, 0.04);
    EXPECT_GE(started.at(3), 0.5) << "the last comet holds the board for its interval";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PresentationActions, ADimmingHoldsTheBoardForItsTimeAndOneOfNoTimeDoesNothing) {
    Start(Playable);
    // The time is changed between two playbacks on one board, so the second pass also shows that
    // the setting is read anew.
    for (const float dimTime : {0.3f, 0.0f}) {
        Resolve<M3BoardSettings>().DimTime = dimTime;
        GameSimulation log;
        log.AddLogicalAction(0, ActionDimBoard{true});
        log.AddLogicalAction(0, ActionPauseForCoord{{0, 0}, 0});
        const std::map<int, double> started = Play(std::move(log));
        EXPECT_NEAR(started.at(1), dimTime, 0.04) << dimTime;
    }
}

}  // namespace
}  // namespace QFN::Match3
