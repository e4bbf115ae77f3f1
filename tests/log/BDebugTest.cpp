/*
 * Checks that a mask of one category drops other categories' logs and warnings, while
 * uncategorised lines and errors pass and only the error raises the pending flag.
 */
#include "log/BDebug.h"

namespace QFN {

TEST(BDebug, TheMaskSilencesAllButErrors) {
    const Log::Capture log;
    BDebug::SetupLogMask(LogCat::Reward);
    BDebug::Log(LogCat::Rpc, "hidden {}", 1);
    BDebug::LogWarning(LogCat::Rpc, "hidden");
    BDebug::LogWarning(LogCat::Reward, "{} coins", 5);
    BDebug::Log("plain {braces}");
    EXPECT_FALSE(BDebug::AnyErrorPendingToView);
    BDebug::LogError(LogCat::Rpc, std::string("lost"));
    // Undone because the static mask outlives the test.
    BDebug::SetupLogMask(LogCat::All);

    EXPECT_THAT(log.lines, testing::ElementsAre("[Reward] 5 coins", "[Default] plain {braces}", "[Rpc] lost"));
    EXPECT_TRUE(BDebug::AnyErrorPendingToView);
}

}  // namespace QFN
