/*
 * Plays clips of one constant level, so that a sample's value tells the gain wherever in the sound
 * it was taken. Some tests make SDL fail to open a device and count the frames of game time until
 * the source falls silent. Others let a device write to disk and poll that file for its newest
 * sample. The rest drive a VoicePool directly and inspect the mixed buffer. A source keeps playing
 * between these steps, so the order of opening, playing and stepping matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/system/FileSystem.h"
#include "support/DiskAudio.h"

namespace QFN {
namespace {

constexpr int Rate = 44100;

// The sample count is truncated: 0.001 seconds at 44100 gives 44 samples.
std::shared_ptr<AudioClip> Steady(int16_t level, float seconds) {
    return std::make_shared<AudioClip>("steady", Rate, std::vector(static_cast<size_t>(seconds * Rate), level));
}

// Members are initialised in order, so the runtime exists before the node that holds the source is
// created.
struct AudioTest : testing::Test {
    Runtime runtime;
    AudioSource& source = Node::Create("node").Add<AudioSource>();
};

TEST_F(AudioTest, WithoutADeviceASoundStillLastsItsLength) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    EXPECT_FALSE(System<AudioSystem>().OpenDevice());
    source.clip = Steady(1000, 1);
    // One second in steps of 0.25 takes 4 frames, or 2 at double pitch; a looping sound runs into
    // the cap of 20.
    for (const auto [pitch, loop, frames] : {std::tuple{1.0f, false, 4}, {2.0f, false, 2}, {1.0f, true, 20}}) {
        source.pitch = pitch;
        source.loop = loop;
        source.Play();
        int played = 0;
        for (; source.IsPlaying() && played < 20; ++played) runtime.Step(0.25f);
        EXPECT_EQ(played, frames);
    }
    // The last case loops, so the source is still playing here and destroying its node has to end
    // the sound.
    source.GetNode().Destroy();
    EXPECT_EQ(System<AudioSystem>().PlayingCount(), 0);
}

/// The last sample that the disk's device wrote, once it wrote one.
int16_t LastHeard(const Path& heard) {
    int16_t sample = 0;
    // Zero stands for nothing heard yet, since a missing or empty file leaves the sample
    // untouched; after about ten seconds the zero is returned.
    for (int tries = 0; sample == 0 && tries < 1000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(heard, std::ios::binary).seekg(-2, std::ios::end).read(reinterpret_cast<char*>(&sample), 2);
    }
    return sample;
}

TEST_F(AudioTest, ADeviceHearsTheSoundThroughItsMixers) {
    const DiskAudio device;
    const Path& heard = device.heard;
    ASSERT_TRUE(System<AudioSystem>().OpenDevice());

    const auto master = std::make_shared<AudioMixer>(AudioMixer{.name = "Master", .parameters = {"Sound"}});
    source.mixer =
        std::make_shared<AudioMixer>(AudioMixer{.name = "Sound", .output = master, .outputParameter = "Sound"});
    // Master lists just "Sound" as a parameter, so setting "Volume" on it is refused.
    EXPECT_FALSE(master->SetFloat("Volume", -6));
    master->SetFloat("Sound", -20);
    // Two cuts of 20 decibels make 40, a factor of 0.01, which turns 20000 into 200.
    source.mixer->SetFloat("Volume", -20);
    source.clip = Steady(20000, 0.1f);
    source.loop = true;
    source.Play();
    EXPECT_NEAR(LastHeard(heard), 200, 1);
}

TEST_F(AudioTest, ADeviceOpenedAsideHearsWhatStartedWhileItOpened) {
    const DiskAudio device;
    const Path& heard = device.heard;
    AudioSystem& audio = System<AudioSystem>();
    audio.OpenDeviceAside();
    source.clip = Steady(10000, 0.1f);
    source.loop = true;
    source.Play();
    // Frames go on meanwhile; the device is taken at the end of the first after it opened.
    for (int frame = 0; frame < 500 && !std::filesystem::exists(heard); ++frame) {
        runtime.Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The file can appear before a frame has ended and taken the device, hence one more step.
    runtime.Step(0.01f);
    EXPECT_NEAR(LastHeard(heard), 10000, 1);
    EXPECT_TRUE(audio.OpenDevice());
}

// A sound started partway, as a film's after a seek, lasts what is left of it and is heard from there.
TEST_F(AudioTest, ASoundStartedPartwayIsHeardFromThere) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    EXPECT_FALSE(System<AudioSystem>().OpenDevice());
    source.clip = Steady(1000, 1);
    // Starting at 0.5 leaves two quarter seconds, a negative start counts as the beginning, and a
    // start at or past the end plays nothing.
    for (const auto [from, frames] : {std::pair{0.5, 2}, {-1.0, 4}, {1.0, 0}, {5.0, 0}}) {
        source.PlayFrom(from);
        int played = 0;
        for (; source.IsPlaying() && played < 20; ++played) runtime.Step(0.25f);
        EXPECT_EQ(played, frames) << from;
    }

    std::vector<int16_t> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i * 10);
    VoicePool pool(Rate);
    // Sample 600 holds 6000 and 400 samples remain, so frame 399 holds 9990 and frame 400 is
    // silent. The buffer interleaves two channels, hence the factor 2.
    pool.Start(1, std::make_shared<AudioClip>("ramp", Rate, ramp), {}, 600);
    pool.Start(2, std::make_shared<AudioClip>("ramp", Rate, ramp), {}, 1000);
    std::vector<int16_t> out(2 * 500);
    pool.Mix(out);
    EXPECT_NEAR(out[0], 6000, 2);
    EXPECT_NEAR(out[2 * 399], 9990, 2);
    EXPECT_EQ(out[2 * 400], 0);
}

TEST(VoicePoolTest, LoudSumsDoNotClipAndStoppingDoesNotClick) {
    VoicePool pool(Rate);
    std::vector<int16_t> out(2000);
    for (int id = 1; id <= 60; ++id) pool.Start(id, Steady(20000, 0.01f), {});
    pool.Mix(out);
    EXPECT_GT(out.front(), 30000);
    EXPECT_LT(out.front(), 32767);
    EXPECT_EQ(out.back(), 0);

    VoicePool quiet(Rate);
    quiet.Start(1, Steady(20000, 0.001f), {.pitch = 1.5f, .loop = true});
    quiet.Stop(1);
    quiet.Mix(out);
    EXPECT_GT(out.front(), 19000);
    EXPECT_EQ(out.back(), 0);
    // Falling from 19000 in steps of at most 100 takes 95 frames or more, while a pass of the clip
    // lasts about 29, so the fade must cross the loop's seam.
    EXPECT_EQ(std::ranges::adjacent_find(out, [](int a, int b) { return std::abs(a - b) > 100; }), out.end());
}

}  // namespace
}  // namespace QFN
