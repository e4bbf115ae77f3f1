/*
 * Checks how the game reacts to its window and where that window opens. Focus and minimise events
 * are fed straight into a new Engine, and the signals it sends are compared in order. Scale, size
 * and position come from plain functions, which are tested with tables and no screen. The last
 * test opens a real window on a virtual X server and has another program destroy it.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Window.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using Kind = WindowEvent::Kind;

/// What the game hears of the window, in order.
std::vector<std::string> Heard(std::initializer_list<Kind> events, bool* pausedAtEnd = nullptr) {
    // A new engine for each list of events, so that no pause is carried over from the one before.
    Engine engine;
    std::vector<std::string> heard;
    Runtime& runtime = engine.GetRuntime();
    runtime.focusChanged.Add(Owner::Forever(), [&](bool focus) { heard.push_back(focus ? "focus" : "blur"); });
    runtime.pauseChanged.Add(Owner::Forever(), [&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    for (const Kind event : events) engine.HandleWindowEvent({event});
    if (pausedAtEnd) *pausedAtEnd = engine.IsPaused();
    return heard;
}

TEST(Window, LosingTheFocusPausesTheGameAsAPhoneSendsAnAppToTheBackground) {
    bool paused = false;
    // The way back mirrors the way out: blur comes before pause, and resume before focus.
    EXPECT_THAT(Heard({Kind::FocusLost}, &paused), ElementsAre("blur", "pause"));
    EXPECT_TRUE(paused);
    EXPECT_THAT(Heard({Kind::FocusLost, Kind::FocusGained}, &paused), ElementsAre("blur", "pause", "resume", "focus"));
    EXPECT_FALSE(paused);
    // A window minimised loses its focus first; restored, it stays paused until the focus is back.
    EXPECT_THAT(Heard({Kind::FocusLost, Kind::Minimized, Kind::Restored}, &paused), ElementsAre("blur", "pause"));
    EXPECT_TRUE(paused);
    EXPECT_THAT(Heard({Kind::Minimized, Kind::FocusLost, Kind::Restored, Kind::FocusGained}, &paused),
                ElementsAre("pause", "blur", "resume", "focus"));
    EXPECT_FALSE(paused);
}

TEST(Window, TakesTheDesktopsScaleOrTheScreensDensityAndFitsTheDesktop) {
    // A scale set by the desktop goes before the density, which counts as dots / 96: 144 gives
    // 1.5. The result stays between 1 and 4, so 60 dots give 1 and "9" gives 4. An empty or
    // unreadable setting is passed over, and a density of 0 means unknown and gives 1.
    const struct {
        const char *gdk, *qt;
        float dotsPerInch, scale;
    } cases[] = {
        {nullptr, nullptr, 96, 1},    {nullptr, nullptr, 0, 1},  {nullptr, nullptr, 192, 2},
        {nullptr, nullptr, 144, 1.5}, {nullptr, nullptr, 60, 1}, {"2", nullptr, 96, 2},
        {nullptr, "1.25", 96, 1.25},  {"", "x", 192, 2},         {"9", nullptr, 96, 4},
    };
    for (const auto& [gdk, qt, dotsPerInch, scale] : cases)
        EXPECT_FLOAT_EQ(ScreenScale(gdk, qt, dotsPerInch), scale)
            << (gdk ? gdk : "-") << (qt ? qt : "-") << dotsPerInch;

    EXPECT_EQ(WindowPixels({540, 960}, 2, 2100), (PixelSize{1080, 1920}));
    EXPECT_EQ(WindowPixels({540, 960}, 2, 0), (PixelSize{1080, 1920})) << "no desktop to fit";
    // Of the 1048 pixels 48 are kept for the title bar, which leaves a height of 1000. The width
    // follows the shape, 1000 * 540 / 960 = 562.5, and is cut to 562.
    EXPECT_EQ(WindowPixels({540, 960}, 2, 1048), (PixelSize{562, 1000})) << "as tall as the desktop less a title bar";
}

TEST(Window, OpensWhereItWasLeftWithinTheScreensThatAreThereNow) {
    // The same 48 pixels are held back below. On the second screen a window of 960 may start no
    // lower than 1024 - 48 - 960 = 16, and one that is too tall shrinks to 1040 - 48 = 992. The
    // window at 1800 has 120 pixels on the main screen and 420 on the other, so it moves to the
    // other. From a lost screen it goes to the main one's right edge, 1920 - 540 = 1380.
    const WindowPlacement main{.x = 0, .y = 0, .size = {1920, 1040}}, right{.x = 1920, .y = 0, .size = {1280, 1024}};
    const std::vector both{main, right}, mainOnly{main};
    const struct {
        WindowPlacement left;
        const std::vector<WindowPlacement>& screens;
        WindowPlacement opened;
        const char* why;
    } cases[] = {
        {{100, 20, {540, 960}, true}, both, {100, 20, {540, 960}, true}, "on a screen, as it was"},
        {{2000, 40, {540, 800}, false}, both, {2000, 40, {540, 800}, false}, "on the second screen"},
        {{2000, 40, {540, 800}, false}, mainOnly, {1380, 40, {540, 800}, false}, "that screen is gone"},
        {{1800, 100, {540, 960}, false}, both, {1920, 16, {540, 960}, false}, "mostly on the second"},
        {{-300, -200, {540, 960}, false}, mainOnly, {0, 0, {540, 960}, false}, "off the top left"},
        {{10, 10, {1200, 2000}, false}, both, {10, 0, {1200, 992}, false}, "taller than any screen"},
        {{5000, 5000, {540, 960}, false}, both, {1380, 32, {540, 960}, false}, "on no screen: the main one"},
    };
    for (const auto& [left, screens, opened, why] : cases) EXPECT_EQ(KeptOnScreen(left, screens), opened) << why;
    EXPECT_EQ(KeptOnScreen(cases[0].left, {}), cases[0].left) << "no screen to measure";
}

/// A virtual X server of the test's own, for as long as it lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        // The server picks a free display number and writes it to descriptor 3, which the shell
        // sends to this file. With exec the server takes the shell's place, so the process id kept
        // here is its own and the signal at the end reaches it.
        const Path number = _folder.path / "display";
        const std::string command = fmt::format(
            "exec Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -terminate 3>'{}' 2>/dev/null", number.string());
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        if (posix_spawnp(&_server, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) _server = -1;
        // Waits at most 100 times 100 ms, ten seconds. If no number appears the name stays empty,
        // which the test checks before it goes on.
        for (int wait = 0; wait < 100 && name.empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::ifstream file(number);
            std::string read;
            if (std::getline(file, read) && !read.empty()) name = ":" + read;
        }
    }
    ~VirtualDisplay() {
        // After a failed start the id is -1, and kill with -1 would signal every process this user
        // may signal.
        if (_server <= 0) return;
        kill(_server, SIGTERM);
        // Collects the ended child, so that no zombie is left, before the folder with its file is
        // removed.
        waitpid(_server, nullptr, 0);
    }

    std::string name;

private:
    TemporaryFolder _folder;
    pid_t _server = -1;
};

// Another program may destroy the window, as a desktop's close of a window that does not answer does: the game hears a
// close, which saves and quits as the window's close button does, where X's own answer would end it on the spot.
TEST(Window, ThatAnotherProgramDestroyedIsHeardAsAClose) {
    const VirtualDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no virtual X server: this test needs Xvfb";
    // Both variables have to be set before the window is installed, as SDL reads them when it
    // starts its video.
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Optional, so that the runtime can be destroyed at a chosen point while the display still
    // runs.
    std::optional<Runtime> runtime(std::in_place);
    runtime->Install<Window>(WindowOptions{.title = "Lost window", .size = {108, 192}, .headless = false});
    Window& window = System<Window>();
    // Steps for up to 200 frames with 10 ms between them, about two seconds, and stops at the
    // first close it hears.
    const auto closes = [&] {
        for (int frame = 0; frame < 200; ++frame) {
            runtime->Step();
            while (const auto event = window.Poll())
                if (event->kind == WindowEvent::Kind::Close) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    // This also gives the window its time to appear, without which the search by title below could
    // find nothing.
    EXPECT_FALSE(closes()) << "a close before anything happened";

    const std::string destroy =
        fmt::format("DISPLAY={} xdotool search --name 'Lost window' windowclose >/dev/null 2>&1", display.name);
    ASSERT_EQ(std::system(destroy.c_str()), 0) << "this test needs xdotool";
    EXPECT_TRUE(closes());
    // Nor does it wait, as it goes, for the desktop to confirm what it does to a window that is gone.
    runtime.reset();
    // Keeps later tests in this process from being bound to X11.
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace QFN
