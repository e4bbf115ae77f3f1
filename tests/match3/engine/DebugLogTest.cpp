#include "base/Log.h"
#include "match3/engine/PropellerSettings.h"
#include "match3/model/M3Debug.h"
#include "match3/model/RandomSystem.h"

namespace QFN::Match3 {
namespace {

/// Leaves the switch as a fresh process has it.
struct Switch {
    explicit Switch(bool disabled) { M3Debug::Disabled = disabled; }
    ~Switch() { M3Debug::Disabled = false; }
};

TEST(M3Debug, ErrorsCarryTheSeedAndFallSilentWhileSwitchedOff) {
    const RandomSystem random(42);
    {
        const Switch on(false);
        const Log::Capture log;
        M3Debug::LogError("");
        M3Debug::LogError("Tile lost", &random);
        const PropellerSettings missing(nullptr);
        ASSERT_EQ(log.errors.size(), 2u) << testing::PrintToString(log.lines);
        EXPECT_THAT(log.errors[0], testing::HasSubstr("Tile lost\n" + random.SeedToString() + "\n"));
        EXPECT_THAT(log.errors[1], testing::HasSubstr("PropellerTargetingConfig not found"));
    }
    const Switch off(true);
    const Log::Capture log;
    M3Debug::LogError("Tile lost", &random);
    const PropellerSettings missing(nullptr);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace QFN::Match3
