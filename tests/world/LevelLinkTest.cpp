/*
 * Pins the path that TraceLink draws through two, three or four points: a straight piece, a
 * rounded corner and a cubic curve. Results are compared through Near, except where the points
 * come back unchanged.
 */
#include <gmock/gmock.h>

#include "world/map/markers/LevelLink.h"

namespace QFN {
namespace {

using testing::ElementsAre;

// Curve points are computed in floats, so a hundredth of a unit counts as equal.
[[nodiscard]] bool Near(Vec2 a, Vec2 b) { return distance(a, b) < 0.01f; }

TEST(LevelLink, TwoPointsAreOneStraightPiece) {
    const std::vector<Vec2> points{{0, 0}, {300, 40}};
    EXPECT_THAT(TraceLink(points), ElementsAre(Vec2(0, 0), Vec2(300, 40)));
}

TEST(LevelLink, ThreePointsTurnARoundedCornerOverTheLastAndFirstHundredUnits) {
    // The legs are 400 and 300 long, so the corner starts at 400 - 100 = 300 on the first and ends
    // at x = 100 on the second.
    const std::vector<Vec2> longLegs{{0, 0}, {0, 400}, {300, 400}};
    const std::vector<Vec2> path = TraceLink(longLegs);
    ASSERT_GE(path.size(), 5u);
    EXPECT_TRUE(Near(path[0], {0, 0}));
    EXPECT_TRUE(Near(path[1], {0, 300})) << "straight up to a hundred units short of the corner";
    EXPECT_TRUE(Near(path[path.size() - 2], {100, 400})) << "and straight on from a hundred units past it";
    EXPECT_TRUE(Near(path.back(), {300, 400}));
    for (const Vec2 point : path) {
        EXPECT_FALSE(Near(point, {0, 400})) << "the corner itself is cut";
        EXPECT_TRUE(point.x <= 300.01f && point.y <= 400.01f) << "within the two legs' bounds";
    }

    const std::vector<Vec2> shortLegs{{0, 0}, {0, 80}, {60, 80}};
    const std::vector<Vec2> corner = TraceLink(shortLegs);
    EXPECT_TRUE(Near(corner.front(), {0, 0}));
    EXPECT_TRUE(Near(corner.back(), {60, 80})) << "legs of a hundred or less are all corner";
    for (size_t i = 1; i + 1 < corner.size(); ++i) EXPECT_GT(corner[i].x, 0) << "curved from the first point on";
}

TEST(LevelLink, FourPointsAreACubicCurveThroughItsEnds) {
    const std::vector<Vec2> points{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const std::vector<Vec2> path = TraceLink(points);
    EXPECT_TRUE(Near(path.front(), {0, 0}));
    EXPECT_TRUE(Near(path.back(), {100, 0}));
    // At t = 0.5 the four points weigh 1, 3, 3 and 1 eighths: x = (300 + 100) / 8 = 50 and y =
    // (300 + 300) / 8 = 75.
    const Vec2 middle = path[path.size() / 2];
    EXPECT_TRUE(Near(middle, {50, 75})) << "the curve's middle, B(0.5)";
}

}  // namespace
}  // namespace QFN
