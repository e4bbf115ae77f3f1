#pragma once

#include "base/Data.h"
#include "base/Math.h"

/// The short ways in which content writes sizes, anchors and margins.
namespace QFN::Content {

struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
};

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// `[x, y]`, or one number for both.
[[nodiscard]] Vec2 ReadPair(const Data& value);
/// A name such as `top-left` or `fill-x`, a point, or `[minX, minY, maxX, maxY]`.
[[nodiscard]] Anchors ReadAnchors(const Data& value);
/// The middle of the anchors that the value spells.
[[nodiscard]] Vec2 ReadPivot(const Data& value);
/// Null, one number, `[horizontal, vertical]` or `[left, top, right, bottom]`.
[[nodiscard]] Margins ReadMargins(const Data& value);

/// What a map's `size`, `width` and `height` say. A side that they leave open is that of `natural`, scaled along with
/// the other side if the shape is to be kept.
[[nodiscard]] Vec2 ReadSize(const Data& keys, Vec2 natural, bool keepShape);

}  // namespace QFN::Content
