/*
 * Checks the text that a stopwatch returns, stepping frames by hand so that their count is exact.
 */
#include "core/CoreTest.h"
#include "core/diagnostics/LogTools.h"

namespace QFN {
namespace {

using LogStopwatchTest = CoreTest;

TEST_F(LogStopwatchTest, CountsFramesOnlyWhenSomePassedAndStandsAtZeroAfterItsLine) {
    LogStopwatch watch("red", 2);
    watch.Start();
    EXPECT_EQ(watch.StopLog("same frame"), "\t\t<color=red>same frame in 0ms</color>");
    watch.Start();
    Frames(3);
    EXPECT_THAT(watch.StopLog("later"), testing::MatchesRegex("\t\t<color=red>later in [0-9]+ms & 3frames</color>"));
    // These frames pass while the watch is stopped, so the next line counts neither them nor any
    // time.
    Frames(2);
    EXPECT_EQ(watch.StopLog("again"), "\t\t<color=red>again in 0ms</color>");
}

}  // namespace
}  // namespace QFN
