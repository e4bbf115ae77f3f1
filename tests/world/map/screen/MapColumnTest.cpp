#include <gtest/gtest.h>

#include "world/map/screen/MapScreenViewPresenter.h"

namespace QFN {
namespace {

// The map's column across the window: the whole width of a phone or a tall window, three quarters of the height of a
// wide one, so that the map is never squeezed and never shown past its edges.
TEST(MapColumn, TakesTheWidthThatTheMapIsSeenAt) {
    const struct {
        Vec2 screen;
        float columnPixels;
    } cases[] = {
        {{540, 960}, 540},  {{720, 1280}, 720},  {{540, 1200}, 540}, {{720, 960}, 720},
        {{1280, 720}, 540}, {{1920, 1080}, 810}, {{800, 600}, 450},  {{2560, 720}, 540},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_NEAR(MapColumnShare(c.screen) * c.screen.x, c.columnPixels, 0.01f);
    }
    EXPECT_EQ(MapColumnShare({0, 0}), 1);
}

}  // namespace
}  // namespace QFN
