/*
 * A value type for integer rectangles, stored as a corner and a size, with the right and bottom
 * edges derived from them. Tests and combinations work on those edges, and `Create` turns edges
 * back into a size. Sizes are not checked anywhere, so a negative one can be stored, and
 * `Intersect` relies on that to detect rectangles that lie apart.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "base/Math.h"

namespace QFN {

/// A rectangle of whole cells. Its `Top` is its least Y.
struct Rectangle {
    /// Converts to and from any pair of integers named X and Y, such as the board's coordinates.
    struct Point {
        int X = 0, Y = 0;

        constexpr Point(int x, int y) : X(x), Y(y) {}
        template <class Coords>
            requires requires(Coords coords) { coords.X + coords.Y; }
        constexpr Point(const Coords& coords) : X(coords.X), Y(coords.Y) {}
        template <class Coords>
            requires requires(Coords coords) { coords.X + coords.Y; }
        // The values are passed in braces, X first, so the target type must take them in that
        // order.
        constexpr operator Coords() const {
            return {X, Y};
        }
    };

    int X = 0, Y = 0, Width = 0, Height = 0;

    static constexpr Rectangle Empty() { return {}; }
    // `right` and `bottom` are exclusive: edges 1, 1, 4, 3 give a width of 3 and a height of 2.
    // Edges in the wrong order give negative sizes.
    static constexpr Rectangle Create(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }

    [[nodiscard]] constexpr int Left() const { return X; }
    [[nodiscard]] constexpr int Top() const { return Y; }
    [[nodiscard]] constexpr int Right() const { return X + Width; }
    [[nodiscard]] constexpr int Bottom() const { return Y + Height; }
    [[nodiscard]] constexpr Point Location() const { return {X, Y}; }
    [[nodiscard]] constexpr Point Size() const { return {Width, Height}; }
    [[nodiscard]] Vec2 Center() const { return ToEngineRect().Center(); }
    // True only when all four fields are zero. A rectangle at (3,4) without width or height is not
    // empty by this test, though it contains no cell.
    [[nodiscard]] constexpr bool IsEmpty() const { return *this == Empty(); }

    [[nodiscard]] constexpr Point RightTop() const { return {Right(), Y}; }
    [[nodiscard]] constexpr Point LeftTop() const { return {Right(), Bottom()}; }
    [[nodiscard]] constexpr Point RightBot() const { return {X, Y}; }
    [[nodiscard]] constexpr Point LeftBot() const { return {X, Bottom()}; }

    /// Without the right and bottom edges.
    [[nodiscard]] constexpr bool Contains(int x, int y) const {
        return X <= x && x < Right() && Y <= y && y < Bottom();
    }
    [[nodiscard]] constexpr bool Contains(Point point) const { return Contains(point.X, point.Y); }
    // Shared edges are allowed, so a rectangle contains itself.
    [[nodiscard]] constexpr bool Contains(const Rectangle& rect) const {
        return rect.X >= X && rect.Right() <= Right() && rect.Y >= Y && rect.Bottom() <= Bottom();
    }
    /// With all edges.
    [[nodiscard]] constexpr bool Bordered(Point p) const {
        return X <= p.X && p.X <= Right() && Y <= p.Y && p.Y <= Bottom();
    }

    /// Touching is not enough.
    [[nodiscard]] constexpr bool IntersectsWith(const Rectangle& rect) const {
        return rect.X < Right() && X < rect.Right() && rect.Y < Bottom() && Y < rect.Bottom();
    }
    /// Whether a corner of `rect` lies in or on this one.
    [[nodiscard]] constexpr bool BorderWith(const Rectangle& rect) const {
        return Bordered(rect.RightTop()) || Bordered(rect.Location()) || Bordered(rect.LeftBot()) ||
               Bordered(rect.LeftTop());
    }

    static constexpr Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
        const Rectangle shared = Create(std::max(a.X, b.X), std::max(a.Y, b.Y), std::min(a.Right(), b.Right()),
                                        std::min(a.Bottom(), b.Bottom()));
        // A negative size means a gap between the two. Rectangles that merely touch pass: spans 0
        // to 2 and 2 to 4 give X 2 and Width 0, although `IntersectsWith` is false for them.
        return shared.Width >= 0 && shared.Height >= 0 ? shared : Empty();
    }
    // The smallest rectangle around both. `Empty()` is not neutral here, as it pulls in the
    // origin: with {5,5,1,1} it gives {0,0,6,6}.
    static constexpr Rectangle Union(const Rectangle& a, const Rectangle& b) {
        return Create(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Right(), b.Right()),
                      std::max(a.Bottom(), b.Bottom()));
    }

    // Grows by the given amount on both sides, so {2,2,3,3} inflated by 1 and 1 becomes {1,1,5,5}.
    // Negative amounts shrink it, without a stop at zero.
    constexpr void Inflate(int width, int height) {
        *this = {X - width, Y - height, Width + 2 * width, Height + 2 * height};
    }
    constexpr void Offset(int x, int y) { *this = {X + x, Y + y, Width, Height}; }

    [[nodiscard]] Rect ToEngineRect() const { return {float(X), float(Y), float(Width), float(Height)}; }
    [[nodiscard]] std::string ToString() const {
        return fmt::format("X: {}, Y: {}, Width: {}, Height: {}\n", X, Y, Width, Height);
    }

    bool operator==(const Rectangle&) const = default;
};

}  // namespace QFN
