/*
 * Checks the tune notation by parsing it alone, and sound recipes by compiling them and measuring
 * the samples of the loaded clips. Pitch is measured by counting wave cycles, which equals the
 * frequency only for a clip one second long.
 */
#include "ContentFixture.h"
#include "content/sounds/Tune.h"
#include "engine/audio/AudioClip.h"

namespace QFN::Content {
namespace {

using SoundsTest = ContentFixture;

// A wave goes from zero or below to above zero once a cycle, so the count is the number of cycles
// in the clip. A clip with fewer than two samples gives 0.
int RisingCrossings(const AudioClip& clip) {
    int count = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i) count += clip.samples[i - 1] <= 0 && clip.samples[i] > 0;
    return count;
}

TEST(TuneTest, ReadsLengthsRestsHoldsChordsAndGroups) {
    // A4 takes 2 steps, the rest 1, and the group 2 for each of its two rounds: 2 + 1 + 4 = 7. The
    // bar line takes none. Five notes sound, as each round holds a chord of two. The last Bb3
    // starts at 2 + 1 + 2 = 5, and the hold stretches it to 2.
    const Tune tune = Tune::Parse("A4:2 . | (C#5+Bb3! -)*2");
    EXPECT_EQ(tune.steps, 7);
    ASSERT_EQ(tune.notes.size(), 5);
    EXPECT_NEAR(tune.notes[1].frequency, 554.37, 0.01);
    EXPECT_NEAR(tune.notes[4].frequency, 233.08, 0.01);
    EXPECT_EQ(std::pair(tune.notes[4].start, tune.notes[4].length), std::pair(5.0, 2.0));
    for (const char* text : {"H4", "C", "C4:0", "(C4", "C4)*2", "C4+"}) {
        EXPECT_THROW(Tune::Parse(text), std::invalid_argument) << text;
    }
}

TEST_F(SoundsTest, ARecipeGivesItsPitchLevelAndLength) {
    // A level of -6 dB peaks at 32767 * 10^(-6/20), about 16422. Higher doubles 440 to 880 with
    // its 12 semitones but lasts a quarter of the second, so 220 cycles remain. The loop's four
    // steps fill one second at tempo 120, and its reverb must not lengthen it.
    Write("sounds/a.yaml", R"(
Tone: {notes: A4, step: 1, level: -6}
Higher: {extends: Tone, pitch: 12, speed: 4}
Loop: {loop: true, tempo: 120, reverb: 0.5, layers: [{voice: bell, notes: "C4 . . E4"}, {voice: hat, notes: x}]}
)");
    CompileAndMount();
    const auto tone = library.Load<AudioClip>("Tone");
    EXPECT_NEAR(RisingCrossings(*tone), 440, 8);
    EXPECT_NEAR(std::ranges::max(tone->samples), 16422, 20);
    // Starting and ending at zero avoids a click.
    EXPECT_EQ(std::pair(tone->samples.front(), tone->samples.back()), (std::pair<int16_t, int16_t>(0, 0)));
    EXPECT_NEAR(RisingCrossings(*library.Load<AudioClip>("Higher")), 220, 14);
    EXPECT_EQ(library.Load<AudioClip>("Loop")->Length(), 1);
}

TEST_F(SoundsTest, AFaultNamesItsLine) {
    for (const auto& [recipe, fault] : {std::pair{"{voice: kazoo}", "no voice 'kazoo'"},
                                        {"{lenght: 1}", "did you mean 'length'"},
                                        {"{notes: C4 Q2}", "cannot read 'Q2'"},
                                        {"{gain: 0}", "makes no sound"}}) {
        Write("sounds/a.yaml", fmt::format("Good: {{length: 0.01}}\nBad: {}", recipe));
        EXPECT_THAT(Faults(), testing::AllOf(testing::HasSubstr("a.yaml:2"), testing::HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace QFN::Content
