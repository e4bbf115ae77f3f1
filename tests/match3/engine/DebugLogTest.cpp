/*
 * Checks which errors reach the log, what text they carry and when nothing is written. A static
 * switch decides whether errors pass, and the seed that follows a message comes from the generator
 * passed in or from the innermost RandomScope open on the thread. PropellerSettings reports under
 * the same switch, so its constructor serves as a second source of errors. Each test sets the
 * switch before it opens a capture.
 */
#include <thread>

#include "base/Log.h"
#include "config_records/AssistRecords.h"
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
        // An empty message leaves no entry: the two errors counted below come from the next call
        // and from the settings made without a config.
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

TEST(M3Debug, AnErrorWithoutAGeneratorCarriesThatOfTheMoveOnItsThread) {
    const Switch on(false);
    const RandomSystem move(7), lookahead(8);
    const Log::Capture log;
    M3Debug::LogError("before");
    {
        const M3Debug::RandomScope outer(move);
        {
            const M3Debug::RandomScope inner(lookahead);
            M3Debug::LogError("inner");
        }
        M3Debug::LogError("outer");
        // A scope counts only on the thread that opened it, so this message ends without a seed
        // though `outer` is still open. The join fixes its place in the log before "after".
        std::jthread([] { M3Debug::LogError("elsewhere"); }).join();
    }
    M3Debug::LogError("after");
    ASSERT_EQ(log.errors.size(), 5u);
    EXPECT_THAT(log.errors[0], testing::EndsWith("before\n"));
    EXPECT_THAT(log.errors[1], testing::EndsWith("inner\n" + lookahead.SeedToString() + "\n"));
    EXPECT_THAT(log.errors[2], testing::EndsWith("outer\n" + move.SeedToString() + "\n"));
    EXPECT_THAT(log.errors[3], testing::EndsWith("elsewhere\n"));
    EXPECT_THAT(log.errors[4], testing::EndsWith("after\n"));
}

TEST(M3Debug, ALayerMissingFromTheWeightTableIsToldOnceWhenThereIsATable) {
    const Switch on(false);
    PBConfig::PropellerTargetingConfig config;
    // With every other layer weighted, only Gondola can be reported; None has no entry either and
    // must stay unreported.
    for (const GeneralizedLayer layer : EnumValues<GeneralizedLayer>())
        if (layer != GeneralizedLayer::None && layer != GeneralizedLayer::Gondola)
            config.WeightTable[ToString(layer)] = 1;
    const Log::Capture log;
    const PropellerSettings settings(&config);
    EXPECT_FALSE(settings.PropellerWeightTable[std::size_t(GeneralizedLayer::Gondola)]);
    const PBConfig::PropellerTargetingConfig noTable;
    const PropellerSettings withoutTable(&noTable);
    ASSERT_EQ(log.errors.size(), 1u) << testing::PrintToString(log.errors);
    EXPECT_THAT(log.errors[0], testing::HasSubstr("Gondola not found in weight table\n"));
}

}  // namespace
}  // namespace QFN::Match3
