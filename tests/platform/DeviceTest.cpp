/*
 * Checks device ids, system version parsing, haptics, player settings and mixer volumes. Most
 * tests share a hand-built engine and context whose config allows vibrations, and hand its haptics
 * wrapper to a UserSettings, so a switch flipped in the settings shows up in the wrapper. The lock
 * and sound tests run on level and game fixtures instead, because they need won levels or a
 * restart.
 */
#include "account/player/IPlayerManager.h"
#include "core/audio/AudioProxy.h"
#include "core/context/ScopedContext.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/Engine.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "expr/LuaManager.h"
#include "platform/device/AudioPlayerConfigurator.h"
#include "platform/device/MMVibrationsWrapper.h"
#include "platform/device/QFNHapticManager.h"
#include "platform/device/UserSettings.h"
#include "support/GameFixture.h"
#include "support/LevelFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LocationManager.h"
#include "world/cities/LockEvaluationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;

class DeviceTest : public testing::Test {
protected:
    // The members are built before this body runs, so the wrapper is already in the context when
    // the config joins it and RegisterContext is called.
    DeviceTest() {
        context.AddServiceToRegister<IConfig>(config);
        context.RegisterContext();
    }

    Engine engine;
    std::shared_ptr<TestConfig> config =
        TestConfig::Of("SystemConfig: {default: {VibrationsEnabled: true, HapticQueuePause: 0.11}}");
    IncrementalContext context;
    // Bound through `context`, so it must stay declared below it.
    MMVibrationsWrapper& haptics = context.Add<MMVibrationsWrapper>();
};

TEST_F(DeviceTest, ThePlaceholderIdIsReplacedOnceAndTheUserIdComesFirst) {
    System<PlatformPlugin>().deviceId = "";
    System<Device>().uniqueId = "cd9e459ea708a948d5c2f5a6ca8838cf";
    const std::string id = MultiDevice::GetUserId();
    // The id has 36 characters where uniqueId has 32, so it cannot be uniqueId passed through
    // unchanged.
    EXPECT_EQ(id.size(), 36);
    MultiDevice::SetUserId("Ann");
    // Setting a user id changes what GetUserId returns but leaves the device id at the value first
    // handed out.
    EXPECT_EQ(MultiDevice::GetDeviceId(), id);
    EXPECT_EQ(MultiDevice::GetUserId(), "Ann");
}

TEST_F(DeviceTest, ReadsTheVersionOfTheSystem) {
    // An Android description yields the number between the system name and the API level, or
    // nothing when there is no number, as with Q. Another system's description comes back whole.
    for (const auto& [description, version] :
         {std::pair("Android OS 8.1.0 / API-27", "8.1.0"), {"Android OS Q", ""}, {"Linux 6.1", "Linux 6.1"}}) {
        System<Device>().operatingSystem = description;
        EXPECT_EQ(PlatformUtil::GetPlatformVersion(), version);
    }
}

// Six requests make four pulses: the repeated id 1 inside the burst and the request made before
// SetEnabled add none. A pause of 0.11 seconds is 6.6 frames at 60 frames a second, so after frame
// 0 the next pulse waits for frame 7 and the third for frame 14.
TEST_F(DeviceTest, SpacesABurstOfHapticsIntoPulses) {
    std::vector<int64_t> frames;
    System<HapticEngine>().played.Add(&engine, [&] { frames.push_back(Time::Frame()); });
    haptics.EnqueueHaptic(ImpactPreset::HeavyImpact, 1);
    haptics.SetEnabled(true);
    for (const int id : {1, 2, 1, 3}) haptics.EnqueueHaptic(ImpactPreset::MediumImpact, id);
    while (Time::Frame() < 30) {
        engine.Step();
        haptics.Tick(Time::Now());
    }
    // The queue has long run dry by frame 30, so id 1 is accepted again and plays at once.
    haptics.EnqueueHaptic(ImpactPreset::MediumImpact, 1);
    EXPECT_THAT(frames, ElementsAre(0, 7, 14, 30));
}

TEST_F(DeviceTest, VibratesOnlyWhenBothThePlayerAndTheConfigsAllow) {
    UserSettings settings(&haptics);
    // This toggle turns the player's choice on, yet vibrations stay off until Setup gives the
    // settings a config that allows them.
    settings.ToggleVibrations();
    EXPECT_FALSE(settings.VibrationsON() || haptics.Enabled());
    settings.Setup(context);
    EXPECT_TRUE(haptics.Enabled());
    settings.ToggleVibrations();
    // The fallback is true, so a false here must be the stored choice.
    EXPECT_FALSE(haptics.Enabled() || System<Settings>().GetBool("VibrationsON", true));
}

TEST_F(DeviceTest, AnnouncesOnlyRealChangesAndReadsOnlyOneAsOn) {
    // Only 1 reads as on; a stored 2 counts as off.
    System<Settings>().SetInt("SFXOn", 2);
    UserSettings settings(&haptics);
    EXPECT_FALSE(settings.SFXOn());
    int changes = 0;
    settings.HintsSettingsChanged.Add(&settings, [&] { ++changes; });
    // Hints start on, so the first call changes nothing, the second announces the change and the
    // third repeats it silently.
    for (const bool on : {true, false, false}) settings.SetHintsOn(on);
    EXPECT_EQ(changes, 1);
}

// Records each volume as text. Two decimals hide float noise: -6.0206 is compared as -6.02.
struct MixerValues : IAudioConfigurable {
    void AddContext(const AudioContextSettings*) override {}
    void RemoveContext(const AudioContextSettings*) override {}
    void SetMixerValue(std::string_view mixer, std::string_view value, float decibels) override {
        set.push_back(fmt::format("{} {} {:.2f}", mixer, value, decibels));
    }
    [[nodiscard]] float GetMixerValue(std::string_view, std::string_view) const override { return 0; }

    std::vector<std::string> set;
};

// The volume becomes 20 * log10(value), so 0.5 gives -6.02 and 2 gives +6.02 without being cut off
// at 0. By that formula 0.005 would be -46.02, but so small a value drops to -80. Authored has no
// Volume and sets nothing.
TEST(AudioPlayerConfigurator, SetsEachConfiguredVolumeInDecibelsWithoutAnUpperBound) {
    const auto config = TestConfig::Of(
        "AudioMixerConfig: {Music: {ValuesDict: {Volume: 0.5}}, Quiet: {ValuesDict: {Volume: 0.005}}, "
        "Authored: {ValuesDict: {Pitch: 0.3}}, Loud: {ValuesDict: {Volume: 2}}, Full: {ValuesDict: {Volume: 1}}}");
    MixerValues mixers;
    AudioPlayerConfigurator::Configure(mixers, *config);
    EXPECT_THAT(mixers.set,
                ElementsAre("Music Volume -6.02", "Quiet Volume -80.00", "Loud Volume 6.02", "Full Volume 0.00"));
}

using VibrationLock = LevelFixture;

TEST_F(VibrationLock, AWonLevelThatOpensTheLockStartsTheHapticsWithoutAToggle) {
    ScopedContext context;
    const auto config = TestConfig::Of(R"(
        SystemConfig: {default: {VibrationsEnabled: true}}
        LockItemConfig: {vibration: {ItemType: Other, ConditionType: Match3Level, Args: [paris3]}}
    )");
    context.AddServiceToRegister<IConfig>(config);
    // The lock manager joins the context before RegisterContext, so the settings can find it in
    // Setup.
    context.Add<LockManager>(
        *config,
        std::make_unique<LockEvaluationManager>(&Resolve<LuaManager>(), &Resolve<LocationManager>(),
                                                &Resolve<IPlayerManager>(), &Resolve<MapPlaceableManager>()),
        LockReasonTextManager{&Resolve<ILocalizationManager>(), *config});
    context.RegisterContext(&App().Context());
    MMVibrationsWrapper haptics;
    UserSettings settings(&haptics);
    settings.Setup(context);
    settings.ToggleVibrations();
    EXPECT_FALSE(settings.VibrationsON() || haptics.Enabled());
    EXPECT_TRUE(System<Settings>().GetBool("VibrationsON", false)) << "the player's choice stays on";

    // Nothing from here on calls the settings, so the haptics can come on only if the settings
    // follow the level progress themselves.
    PassLevels(3);
    Resolve<LocationManager>().LevelPassed(std::make_shared<PBGame::LevelState>(), true, false);
    EXPECT_TRUE(settings.VibrationsON() && haptics.Enabled());
}

using Sound = GameFixture;

TEST_F(Sound, FollowsThePlayersSwitchesThroughARestart) {
    Start();
    Resolve<UserSettings>().ToggleMusic();
    Restart();
    // Read after the restart, so the -80 comes from the saved switch; the sound switch was not
    // touched and stays at 0 decibels.
    EXPECT_EQ(AudioProxy::GetMixerValue("MasterMixer", "MasterMusic"), -80);
    EXPECT_EQ(AudioProxy::GetMixerValue("MasterMixer", "MasterSound"), 0);
}

}  // namespace
}  // namespace QFN
