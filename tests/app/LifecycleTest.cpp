/*
 * Drives a whole game application through start, restart, pause, loss of focus and quit, and
 * checks what survives each step and what is released. Most tests take a weak Ref or an object
 * count before the step, cause it, let frames or time pass, and then compare. Restarts are
 * requests that a later point of the frame loop carries out, so the tests wait for the old
 * application object to vanish before they use the new one. Breadcrumbs and collected errors tell
 * which path the application took. Further suites vary build flags, server access and an open
 * level.
 */
#include "app/background/AppRestartOnRPCErrorDaemon.h"
#include "app/background/AsyncCommandManager.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/FunnelTracker.h"
#include "core/audio/AudioProxy.h"
#include "core/commands/CommandQueues.h"
#include "core/device/MultiDevice.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/diagnostics/MemoryTracker.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/INotice.h"
#include "economy/lives/LivesManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "net/TimeManager.h"
#include "platform/ads/AdMostService.h"
#include "platform/ads/FakeAdsService.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/device/UserSettings.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Stands in for the crash reporting service and keeps the messages in their order of arrival, so a
// test can tell which branch of the application ran.
struct Breadcrumbs : ICrashlyticsService {
    void Log(std::string_view message) override { lines.emplace_back(message); }
    std::vector<std::string> lines;
};

class Lifecycle : public GameFixture {
protected:
    // The default initialiser of _breadcrumbs has already run when this body starts, so the shared
    // pointer handed over here is not null.
    Lifecycle() {
        Launch();
        CrashLoggerService::AddService(_breadcrumbs);
    }

    // Empties the list as it returns it, so each call yields just the lines logged since the
    // previous one.
    std::vector<std::string> TakeBreadcrumbs() { return std::exchange(_breadcrumbs->lines, {}); }

    // Probes the queue with a command that does nothing: it can be finished after the wait only if
    // the command manager is processing its queue at present.
    bool RunsBackgroundCommands() {
        const auto command = std::make_shared<CustomActionCommand>([] {});
        Resolve<IAsyncCommandManager>().PushCmd(command);
        Pass(2);
        return command->IsFinished();
    }

private:
    std::shared_ptr<Breadcrumbs> _breadcrumbs = std::make_shared<Breadcrumbs>();
};

TEST_F(Lifecycle, StartsUpWithRisingProgress) {
    std::vector<float> progress;
    // The handler goes in before Start(), since values reported during the start-up would
    // otherwise be missed.
    Resolve<ProgressCommandsManager>().OnProgressEvent.Add(&App(), [&](float value) { progress.push_back(value); });
    Start();
    // Equal neighbours also count as sorted, so progress may stand still but may not fall back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1);
    EXPECT_NE(&App().Context(), &App().GlobalContext());
    EXPECT_TRUE(AudioProxy::IsInitialized());
    EXPECT_TRUE(Resolve<UserSettings>().VibrationsON());
}

TEST_F(Lifecycle, TwentyRestartsLeaveNothingBehind) {
    // Measures the state after one more restart as a pair of live objects and scene roots. The
    // wait lets work that follows the restart settle before the count.
    const auto census = [this] {
        Restart();
        Pass(2);
        return std::pair(Object::LiveCount(), System<Scene>().Roots().size());
    };
    Start();
    // The first restart may still hold something of what only a first start shows; the count is taken from the second.
    census();
    const auto first = census();
    // Each round is compared with the same first count instead of the round before, so even a leak
    // of one object per restart fails at once, and the message names the round.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(census(), first) << "after restart " << i;
}

// Asks for two restarts within one update. The first is carried out after the frame, the second is
// refused with an error, and one "Restarting Game" breadcrumb remains.
TEST_F(Lifecycle, RestartsOnceAndOnlyBetweenFrames) {
    Start();
    // The Ref does not keep the application alive: it turns false once the object is destroyed,
    // which the checks below rely on.
    const Ref old(&App());
    const auto settings = App().Context().Link<UserSettings>();
    bool wasWhole = false;
    App().OnUpdate.Add(old, [old] {
        old->Restart();
        old->Restart();
    });
    // Late update runs in the same frame after the restart was requested. A settings link that
    // still holds here shows that nothing was torn down in the middle of the frame.
    App().OnLateUpdate.Add(old, [&] { wasWhole = settings; });
    Frames();
    EXPECT_TRUE(wasWhole);
    EXPECT_FALSE(old || settings);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("while game is restarting")));
    Start();
    EXPECT_EQ(std::ranges::count(TakeBreadcrumbs(), "Restarting Game"), 1);
}

TEST_F(Lifecycle, QuitsAtAnyPointOfTheStartUp) {
    // The fixture's constructor has launched an application already. It has to go first, so that
    // the count below is that of no application at all.
    Quit();
    const int before = Object::LiveCount();
    // Twenty rounds, cut off after 0, 3, 6 and so on up to 57 frames, so the quit meets the
    // start-up at many different stages.
    for (int frames = 0; frames < 60; frames += 3) {
        Launch();
        Frames(frames);
        // Losing and regaining focus has to work on a half-built application too, before the quit
        // that follows.
        SetFocus(false);
        SetFocus(true);
        Quit();
        ASSERT_EQ(Object::LiveCount(), before) << "after " << frames << " frames";
    }
}

TEST_F(Lifecycle, RestartsAtAnyPointOfTheStartUp) {
    // Returns as soon as the old application object is gone. It does not wait for the new one to
    // finish its start-up, which is what lets the loop interrupt that start-up.
    const auto restartNow = [this] {
        const Ref old(&App());
        old->Restart();
        Await("the restart", [&] { return !old; });
    };
    // The baseline is counted after a restart, because the loop compares restarted applications
    // with it and not a first start.
    Start();
    Restart();
    const int before = Object::LiveCount();
    // The start-up takes some fifty frames; the last restarts come during the first screen change. A restart before the
    // managers exist says which of them it could not reset.
    for (int frames = 0; frames < 66; frames += 3) {
        // The first restart gives a new application at its very beginning, the frames carry it
        // part of the way, and the second restart interrupts it there.
        restartNow();
        Frames(frames);
        restartNow();
        Start();
        ASSERT_NE(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::LoadingScreen)
            << "after " << frames << " frames";
        ASSERT_EQ(Object::LiveCount(), before) << "after " << frames << " frames";
        // An empty list passes as well. Errors are tolerated only if they end in this one form, so
        // a different message from an interrupted start-up still fails.
        EXPECT_THAT(TakeErrors(), testing::Each(testing::ContainsRegex("OnSceneUnloaded _[a-zA-Z]+ null$")));
    }
}

TEST_F(Lifecycle, ResumesAfterAShortPauseAndStartsANewSessionAfterALongOne) {
    Start();
    // The two rows lie on either side of the limit: five short of MaxSleptTime resumes, exactly
    // MaxSleptTime already takes the long-pause path, so the limit itself counts as too long.
    for (const auto& [pause, breadcrumb] : {std::pair(App().MaxSleptTime - 5, "ResumeAppFromBackground callback"),
                                            std::pair(App().MaxSleptTime, "Restart due to large pause duration")}) {
        const Ref app(&App());
        SetFocus(false);
        // While the application is in the background, the command queue must stand still; the same
        // probe has to succeed after the return.
        EXPECT_FALSE(RunsBackgroundCommands());
        EXPECT_THAT(TakeBreadcrumbs(), Contains("SendAppToBackground"));
        Runtime::Current().ShiftDate(pause);
        SetFocus(true);
        Pass(1);
        EXPECT_TRUE(RunsBackgroundCommands());
        EXPECT_THAT(TakeBreadcrumbs(), Contains(breadcrumb));
        // Holds for both rows: even the long pause begins its new session within the same
        // application object, unlike Restart(), which replaces it.
        EXPECT_TRUE(app);
    }
}

// The second argument is in minutes and the result in seconds: 30 gives 1800, 5.5 gives 330, and 2
// would give 120 but is raised to 300. Zero and negative minutes return the kept value unchanged.
TEST(ResumeLimit, IsTheConfigsTimeButNeverBelowFiveMinutesAndKeptWhereTheConfigGivesNone) {
    for (const auto& [kept, minutes, limit] :
         {std::tuple(300.0, 30.0f, 1800.0), std::tuple(900.0, 2.0f, 300.0), std::tuple(900.0, 0.0f, 900.0),
          std::tuple(900.0, -4.0f, 900.0), std::tuple(300.0, 0.0f, 300.0), std::tuple(600.0, 5.5f, 330.0)})
        EXPECT_EQ(AppController::ResumeLimit(kept, minutes), limit) << kept << " " << minutes;
}

TEST_F(Lifecycle, ALongPauseGivesBackTheLivesThatCameMeanwhile) {
    Start();
    auto& lives = Resolve<LivesManager>();
    auto& clock = Resolve<TimeManager>();
    for (const double days : {0.0, 3.0}) {
        while (lives.GetNumberOfLives() > 0) lives.SpendLife(true);
        // The pause must reach both the long-pause limit and the full refill time, so the larger
        // one is taken. The second round adds 3 * 86400 = 259200 seconds, which must not push the
        // lives above their maximum.
        const double pause = std::max<double>(App().MaxSleptTime, lives.RemainingTimeToFullReFill()) + days * 86400;
        SetFocus(false);
        Runtime::Current().ShiftDate(pause);
        // The device date and the server time move by the same amount, so the two clocks still
        // agree when the game returns.
        clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + pause);
        SetFocus(true);
        Pass(1);
        EXPECT_EQ(lives.GetNumberOfLives(), lives.MaxLives()) << "after a pause of " << pause << " s";
    }
}

// The first three fields are the build flags to set; simulated is the expected outcome, not an
// input.
struct AdsBuild {
    bool android, ios, editor, simulated;
};

class AdsAtLogin : public GameFixture, public testing::WithParamInterface<AdsBuild> {
protected:
    // The flags are static and are set before the test body calls Start(), so the start-up already
    // sees the build under test.
    AdsAtLogin() {
        AppDefinesConverter::AndroidBuild = GetParam().android;
        AppDefinesConverter::IosBuild = GetParam().ios;
        AppDefinesConverter::EditorBuild = GetParam().editor;
    }
    // Static flags outlive the fixture; without this, later tests in the same process would run
    // with this build's flags.
    ~AdsAtLogin() override {
        std::tie(AppDefinesConverter::AndroidBuild, AppDefinesConverter::IosBuild, AppDefinesConverter::EditorBuild) =
            _kept;
    }

private:
    // Initialised before the constructor's body overwrites the flags, so it holds the values from
    // before the test.
    std::tuple<bool, bool, bool> _kept{AppDefinesConverter::AndroidBuild, AppDefinesConverter::IosBuild,
                                       AppDefinesConverter::EditorBuild};
};

// The two checks are opposites: exactly one of the two services may be registered in any build.
TEST_P(AdsAtLogin, TakeTheSimulatedServiceWhereTheBuildHasNoMediationSdk) {
    Start();
    EXPECT_EQ(App().Managers().Find<FakeAdsService>() != nullptr, GetParam().simulated);
    EXPECT_EQ(App().Managers().Find<AdMostService>() != nullptr, !GetParam().simulated);
}

// The last row sets android and editor together and still expects the simulated service, so the
// editor flag outweighs the platform.
INSTANTIATE_TEST_SUITE_P(, AdsAtLogin,
                         testing::Values(AdsBuild{true, false, false, false}, AdsBuild{false, true, false, false},
                                         AdsBuild{false, false, false, true}, AdsBuild{true, false, true, true}));

TEST_F(Lifecycle, OverlooksTheFocusThatTheKeyboardTakes) {
    Start();
    // Drops the breadcrumbs of the start-up, so that the empty list expected below speaks of the
    // focus change alone.
    TakeBreadcrumbs();
    AppController::IgnoreActionsOnLosingApplicationFocus = true;
    SetFocus(false);
    SetFocus(true);
    EXPECT_THAT(TakeBreadcrumbs(), testing::IsEmpty());
    // The flag works once: one loss and return of focus uses it up, and a later real loss is
    // treated normally again.
    EXPECT_FALSE(AppController::IgnoreActionsOnLosingApplicationFocus);
}

TEST_F(Lifecycle, QuittingSavesAndTheNextRunReportsWhatWasLeftUnfinished) {
    Start();
    const std::string userId = MultiDevice::GetUserId();
    Resolve<UserSettings>().ToggleMusic();
    // The funnel is started and updated but never finished, so the next run finds it open and
    // reports its two details joined as "coins|paying".
    FunnelTracker::StartFunnel(Funnel::Purchases, "coins");
    FunnelTracker::UpdateFunnel(Funnel::Purchases, "paying");
    Quit();
    EXPECT_THAT(TakeBreadcrumbs(), Contains("SendAppToBackground"));

    Start();
    // Waits for the workers' pending jobs before the analytics file is read directly, since the
    // report may still be on its way to disk.
    System<Workers>().Flush();
    EXPECT_EQ(MultiDevice::GetUserId(), userId);
    EXPECT_FALSE(Resolve<UserSettings>().MusicOn());
    EXPECT_FALSE(FunnelTracker::IsRunning(Funnel::Purchases));
    const Bytes events = System<FileSystem>().Read(dataFolder.path / CloudPlatform::AnalyticsFile);
    EXPECT_THAT(std::string(AsText(events)), HasSubstr(R"({"funnel_id":"Purchases","stuck_details":"coins|paying"})"));
}

TEST_F(Lifecycle, AConnectionErrorRestartsOnceTheNetworkIsBack) {
    Start();
    const Ref app(&App());
    Pass(10);
    App().SceneObject().Require<AppRestartOnRPCErrorDaemon>().OnError();
    Pass(7.5);
    // The network goes away after the error was raised but before the restart has come. The
    // application must then survive the whole wait, and restart only after the network returns.
    System<Device>().isNetworkReachable = false;
    Pass(10);
    ASSERT_TRUE(app);
    System<Device>().isNetworkReachable = true;
    Await("the restart", [&] { return !app; }, 5 * 60);
    Start();
}

TEST_F(Lifecycle, ALowMemoryWarningIsRememberedThroughARestart) {
    Start();
    int warnings = 0;
    // The event is static while the handler is tied to the application object. The remembered
    // warning is read after that object has been replaced.
    AppController::OnLowMemory.Add(&App(), [&] { ++warnings; });
    Runtime::Current().lowMemory();
    Restart();
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(MemoryTracker::IsShouldDisposeUnusedAssets());
}

/// A player without a network: the game has no server, or its server refuses the connection.
class StartWithoutServer : public GameFixture, public testing::WithParamInterface<bool> {};

TEST_P(StartWithoutServer, ReachesTheGlobeAboutAsSoonAsWithOne) {
    if (GetParam()) {
        options.offline = true;
    } else {
        const TemporaryFolder folder;
        // The server is a temporary and is destroyed at the end of this statement, so the kept
        // address is one on which nothing listens any more. Giving it a name would leave it
        // running.
        options.server = StandInServer({folder.path, options.engine.contentDir}).Url();
    }
    // The options are filled in before the launch, which is the point from which they take effect.
    Launch();
    // With the built-in server it takes some 60 frames.
    Await("the end of the start-up", [this] { return !Resolve<ProgressCommandsManager>().IsRunning(); }, 300);
    EXPECT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MainScreen);
}

INSTANTIATE_TEST_SUITE_P(, StartWithoutServer, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Offline" : "ServerNotListening"; });

class LevelLifecycle : public LevelFixture {};

// Leaves a level by a restart after 0, 1 and 2 moves and compares the live objects each time. The
// notice is shown before every count, so its view is in the baseline as well.
TEST_F(LevelLifecycle, ARestartInTheMiddleOfALevelLeavesNothingBehind) {
    // A restart after a level's first move tells, at the next start, that the level kept its life: the notice's view,
    // made at its first showing and kept, is counted in every start alike.
    const auto liveWithANotice = [this] {
        Resolve<INotice>().Show("LEVEL_LEFT_LIFE_SPENT", INotice::Kind::LifeLost);
        Frames(30);
        return Object::LiveCount();
    };
    Start();
    Restart();
    const int before = liveWithANotice();
    for (int moves = 0; moves < 3; ++moves) {
        Open("paris1");
        // Each start is a new session, in which the level's start dialog is spoken again.
        HearOutDialog();
        for (int i = 0; i < moves; ++i) Move();
        ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::LevelScreen);
        const Ref old(&App());
        // Restarts straight from the open level, without closing it first, so the teardown has to
        // release the level together with the application.
        old->Restart();
        Await("the restart", [&] { return !old; });
        Start();
        ASSERT_EQ(liveWithANotice(), before) << "after " << moves << " moves";
    }
}

}  // namespace
}  // namespace QFN
