#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/system/Window.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using Kind = WindowEvent::Kind;

/// What the game hears of the window, in order.
std::vector<std::string> Heard(std::initializer_list<Kind> events, bool* pausedAtEnd = nullptr) {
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
    EXPECT_EQ(WindowPixels({540, 960}, 2, 1048), (PixelSize{562, 1000})) << "as tall as the desktop less a title bar";
}

TEST(Window, OpensWhereItWasLeftWithinTheScreensThatAreThereNow) {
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

}  // namespace
}  // namespace QFN
