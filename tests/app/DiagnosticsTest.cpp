/*
 * Checks the tools that measure, log and inspect the game: funnels, device grades, frame rates,
 * log files, config searches and the debug stepper. Most tests share a bare engine and a log
 * capture, and read results from the captured lines or from the settings, window and files that
 * the tools change. Several tools demand an order of calls, such as starting a funnel before
 * updating it, and the tests break that order on purpose to see the call refused. Only the stepper
 * needs a started game.
 */
#include "app/debug/DebugControls.h"
#include "app/diagnostics/CustomLoggerHandler.h"
#include "app/diagnostics/CustomScreen.h"
#include "app/diagnostics/PerformanceManager.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/FunnelTracker.h"
#include "core/diagnostics/FPSTracker.h"
#include "core/diagnostics/FileLogger.h"
#include "engine/system/Device.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"
#include "tools/configtest/ConfigTools.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Diagnostics : public testing::Test {
protected:
    Engine engine;
    Log::Capture log;
};

TEST_F(Diagnostics, AFunnelRefusesCallsOutOfTurn) {
    FunnelTracker::UpdateFunnel(Funnel::Match3Level, "early");
    FunnelTracker::StartFunnel(Funnel::Match3Level, "a");
    FunnelTracker::StartFunnel(Funnel::Match3Level, "b");
    // The second start is refused and leaves the value of the first. The open funnel lives in the
    // settings under its name, and ending it removes the key.
    EXPECT_EQ(System<Settings>().GetString("Funnels/Match3Level"), "a");
    FunnelTracker::EndFunnel(Funnel::Match3Level);
    FunnelTracker::ReplaceFunnel(Funnel::Match3Level, "late");
    EXPECT_FALSE(System<Settings>().HasKey("Funnels/Match3Level"));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("cannot be updated"), HasSubstr("Funnel Match3Level has already"),
                                        HasSubstr("cannot be replaced")));
}

TEST_F(Diagnostics, GradesTheDeviceAndOnlyLowersTheResolution) {
    IncrementalContext context;
    context.AddServiceToRegister<IConfig>(
        TestConfig::Of(R"(DeviceGradingConfig: {"1": {ProcessorCount: 8}, "2": {ProcessorCount: 4}})"));
    context.RegisterContext();
    PerformanceManager performance;
    performance.Init(context);
    // ProcessorCount is the least a grade asks for: 8 earns grade 1, 7 falls to grade 2, and 3
    // meets neither and gets 3, one past the last configured grade. The grade follows the device
    // at each call.
    for (const auto& [processors, grade] : {std::pair(8, 1), {7, 2}, {3, 3}}) {
        System<Device>().processorCount = processors;
        EXPECT_EQ(performance.GetDeviceGrading(), grade);
    }

    System<Window>().Resize({1080, 2400});
    CustomScreen::Init();
    performance.SetRenderResolution(ResolutionType::R720P);
    // Asking for more than the current resolution changes nothing. The earlier call cut the height
    // from 2400 to 720, a factor of 0.3, which takes the width from 1080 to 324.
    performance.SetRenderResolution(ResolutionType::R1080P);
    EXPECT_EQ(System<Window>().Size(), (PixelSize{324, 720}));
    EXPECT_FLOAT_EQ(CustomScreen::scaleFactor(), 2400.f / 720);
}

TEST_F(Diagnostics, RecordsTheFrameRateOfAScreenInADebugBuild) {
    const bool wasDebug = std::exchange(AppDefinesConverter::QfnDebug, true);
    Node::Create("Tracker").Add<FPSTracker>();
    FPSTracker::BeginRecordFPS("MapScreen");
    // Sets the frame length itself: 64 frames of 1/32 second make two seconds at a steady 32
    // frames per second, so all three figures agree.
    for (int i = 0; i < 64; ++i) engine.GetRuntime().Step(1.f / 32);
    // Ending under a name that was not begun logs nothing and leaves the MapScreen recording
    // running.
    FPSTracker::EndRecordFPS("LevelScreen");
    FPSTracker::EndRecordFPS("MapScreen");
    AppDefinesConverter::QfnDebug = wasDebug;
    EXPECT_THAT(log.lines, ElementsAre("FPS of MapScreen is: max:32, min:32, average:32"));
}

TEST_F(Diagnostics, TheLogFileTakesLinesOnlyOnceCreated) {
    FileLogger::Log("lost");
    FileLogger::Create("timing");
    FileLogger::Log("kept");
    const FileSystem& files = System<FileSystem>();
    // Nothing closes the log before this read, so a line must have reached the file by the time
    // Log returns.
    EXPECT_EQ(files.Read(files.List(files.PersistentFolder() / "Logs").at(0)), ToBytes("kept\n"));
}

struct HeardLines : ILogger {
    void Log(std::string_view tag, std::string_view message) const override { Add("", tag, message); }
    void LogWarning(std::string_view tag, std::string_view message) const override { Add("warning ", tag, message); }
    void LogError(std::string_view tag, std::string_view message) const override { Add("error ", tag, message); }
    void Add(std::string_view kind, std::string_view tag, std::string_view message) const {
        lines.push_back(fmt::format("{}{}: {}", kind, tag, message));
    }
    // Mutable because the ILogger methods are const.
    mutable std::vector<std::string> lines;
};

TEST_F(Diagnostics, TheLoggerHandlerTagsEachLineAndGivesAFailedFormatItsStack) {
    const auto heard = std::make_shared<HeardLines>();
    const CustomLoggerHandler handler(heard);
    handler.LogFormat(Log::Level::Warning, "low {}", fmt::make_format_args("battery"));
    // Two placeholders with one argument make the formatting throw. The handler turns that into an
    // error line with the stack, so a bad format string does not break its caller.
    handler.LogFormat(Log::Level::Exception, "{} {}", fmt::make_format_args("one"));
    ASSERT_EQ(heard->lines.size(), 2);
    EXPECT_EQ(heard->lines[0], "warning TamSprig: low battery ");
    EXPECT_THAT(heard->lines[1], testing::StartsWith("error TamSprig: argument not found\n\t  at "));
    EXPECT_THAT(heard->lines[1], HasSubstr("TheLoggerHandlerTagsEachLineAndGivesAFailedFormatItsStack"));
}

TEST_F(Diagnostics, FindsWhereTheConfigsNameAnAsset) {
    const auto config =
        TestConfig::Of("ScreenConfig: {a: {TransitionPrefab: fx/cloud}, b: {TransitionPrefab: cloudy}}");
    std::string where;
    // The text must match a whole name within the path: "fx/cloud" counts, while "cloudy" does
    // not, so only Uid a is reported. "loud" fails for the same reason.
    EXPECT_TRUE(ConfigChecker::ContainsString(*config, "cloud", where));
    EXPECT_EQ(where, "Class ScreenConfig property TransitionPrefab (Config ScreenConfig Uid a)\n");
    EXPECT_FALSE(ConfigChecker::ContainsString(*config, "loud", where));
}

TEST_F(Diagnostics, PrunesAWindowsPathInsideTheContentToOneUnderAssets) {
    const TemporaryFolder folder;
    const std::string shipped =
        engine.GetRuntime().Install<FileSystem>(folder.path / "content", folder.path).ShippedFolder().generic_string();
    // The shipped folder is given with backslashes, so they must be turned before it can match. A
    // path outside the folder keeps its full length and only has its slashes turned.
    EXPECT_EQ(CleanupUtilityExtentions::PrunePath(ReplaceAll(shipped, "/", "\\") + "\\textures\\a.png"),
              "Assets/textures/a.png");
    EXPECT_EQ(CleanupUtilityExtentions::PrunePath("C:\\elsewhere\\b.png"), "C:/elsewhere/b.png");
}

using DebugAids = GameFixture;

TEST_F(DebugAids, TheStepperServesOnlyItsLatestValue) {
    Start();
    auto& stepper = Asset<Template>("DebugComponentAddSub")->Instantiate<DebugComponentAddSub>();
    int first = 1, second = 10;
    // The second Init must replace the handlers of the first: the click adds 5 to 10 and leaves
    // the other value at 1, which would become 6 if both still listened.
    for (int* value : {&first, &second}) stepper.Init([=] { return *value; }, [=](int to) { *value = to; }, 5);
    stepper.addButton->Click();
    // A lone minus sign is not a number yet, so the value stays at 15.
    stepper.valueInput->SetText("-");
    EXPECT_EQ(std::pair(first, second), std::pair(1, 15));
}

}  // namespace
}  // namespace QFN
