/*
 * Drives the static AudioProxy in front of a real player, with made-up clips and a logger that
 * writes sound ids, and "!" for a warning, into the story. Play moves time forward, and Told()
 * hands over the story and starts it afresh. The checks thus concern which requests were accepted,
 * in what order, and how many sounds are still playing.
 */
#include "core/CoreTest.h"
#include "core/audio/StandardAudioPlayer.h"
#include "engine/audio/AudioSystem.h"

namespace QFN {
namespace {

class AudioTest : public CoreTest {
protected:
    struct Logger : IAudioLogger {
        explicit Logger(std::string& story) : story(story) {}
        void LogSound(std::string_view id, const AudioClipInfo&, bool) override { story += id; }
        void LogWarning(std::string_view) override { story += "!"; }
        std::string& story;
    };

    /// Every name is a sound of one second.
    struct Clips : IAssetSource {
        std::shared_ptr<const void> Load(const std::type_info&, std::string_view name) override {
            // 10 samples at 10 a second.
            return std::make_shared<AudioClip>(std::string(name), 10, std::vector<int16_t>(10));
        }
    };

    // The clips are installed before the player is created. The proxy is static, so each test
    // points it at its own player, and it gets the address of context, which must stay alive while
    // registered.
    AudioTest() {
        runtime.Install<IAssetSource, Clips>();
        auto& player =
            StandardAudioPlayer::Create({std::make_shared<AudioMixer>("Sounds")}, std::make_shared<Logger>(story));
        AudioProxy::SetInstances(&player, &player, &player);
        AudioProxy::AddContext(&context);
    }

    AudioContextSettings context{"Sounds", {{"a", "a"}, {"b", "b"}}};
};

TEST_F(AudioTest, RepeatsAreDroppedWhileNearOrUnwanted) {
    AudioProxy::PlaySound("a");
    // Dropped for coming at the same moment as the first.
    AudioProxy::PlaySound("a");
    Play(0.2f);
    // Here the clip is still playing, and the last flag refuses a second copy of it.
    AudioProxy::PlaySound("a", false, false);
    EXPECT_EQ(Told(), "a");
    System<AudioSystem>().PlayNamed("a");
    // The flag makes b loop, so it is still on after two seconds while a has ended. Of the two
    // repeats below only a is accepted, giving "aba".
    AudioProxy::PlayRandomSound("b", true);
    Play(2);
    for (const auto* id : {"a", "b"}) AudioProxy::PlaySound(id, false, false);
    EXPECT_EQ(Told(), "aba");
    AudioProxy::StopSound("b");
    EXPECT_EQ(System<AudioSystem>().PlayingCount(), 1);
}

TEST_F(AudioTest, ContextsDecideWhatCanPlayAndThePoolGrowsOnlyWhenAllAreBusy) {
    // A second registration reports both of its ids, a and b, as duplicates. It isn't counted
    // either: one removal is enough to silence a.
    AudioProxy::AddContext(&context);
    EXPECT_EQ(log.Count("AudioSettings duplicate key error for "), 2);
    AudioProxy::RemoveContext(&context);
    AudioProxy::PlaySound("a");
    EXPECT_EQ(Told(), "");

    // Lists no ids; the flag lets any name play.
    const AudioContextSettings any{"Sounds", {}, true};
    AudioProxy::AddContext(&any);
    // The first round outgrows the pool and warns once. The second finds enough idle players after
    // the stop, so the count stays at 1.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 21; ++i) AudioProxy::PlaySound(std::to_string(i));
        AudioProxy::StopAllSounds();
    }
    EXPECT_EQ(std::ranges::count(story, '!'), 1);
}

TEST_F(AudioTest, MusicChangesAfterItsFadeAndARestartSilencesTheFacade) {
    AudioProxy::PlayMusic("a");
    Play(1);
    AudioProxy::PlayMusic("b");
    // The old music keeps its id while it fades: still a after 0.4 seconds, b after 0.6.
    Play(0.4f);
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "a");
    Play(0.2f);
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "b");
    AudioProxy::StopMusic();
    Play(0.6f);
    EXPECT_EQ(AudioProxy::CurrentMusicId(), "");

    AudioProxy::SetMixerVolume("Sounds", "Volume", 0.5f);
    // Half volume in decibels: 20 * log10(0.5) = -6.02.
    EXPECT_NEAR(AudioProxy::GetMixerValue("Sounds", "Volume"), -6.02, 0.01);
    StandardAudioPlayer::Restart();
    EXPECT_FALSE(AudioProxy::IsInitialized());
    // After a restart the proxy has no player, and a call must do nothing instead of failing.
    AudioProxy::PlayMusic("a");
    EXPECT_EQ(System<AudioSystem>().PlayingCount(), 0);
}

}  // namespace
}  // namespace QFN
