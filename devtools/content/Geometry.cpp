/*
 * Reads the short notations for pairs, anchors, margins and sizes from content values. Anchors and
 * margins both go through ReadFour, which repeats short lists, and a pivot is derived from
 * anchors. Malformed input fails at the value's own origin.
 */
#include "content/Geometry.h"

#include "content/Values.h"

namespace QFN::Content {
namespace {

// Each entry is the minimum and maximum corner, with y growing upwards: "top" has y = 1.
const OrderedMap<std::string, Anchors> NamedAnchors = {
    {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"top", {{0.5f, 1}, {0.5f, 1}}},
    {"bottom", {{0.5f, 0}, {0.5f, 0}}},       {"left", {{0, 0.5f}, {0, 0.5f}}},
    {"right", {{1, 0.5f}, {1, 0.5f}}},        {"top-left", {{0, 1}, {0, 1}}},
    {"top-right", {{1, 1}, {1, 1}}},          {"bottom-left", {{0, 0}, {0, 0}}},
    {"bottom-right", {{1, 0}, {1, 0}}},       {"fill", {{0, 0}, {1, 1}}},
    {"fill-x", {{0, 0.5f}, {1, 0.5f}}},       {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
    {"fill-top", {{0, 1}, {1, 1}}},           {"fill-bottom", {{0, 0}, {1, 0}}},
    {"fill-left", {{0, 0}, {0, 1}}},          {"fill-right", {{1, 0}, {1, 1}}},
};

/// Four numbers, from one, two or four.
Vec4 ReadFour(const Data& value) {
    const auto items = Items(value);
    // Lists of three or of more than four leave a remainder and fail. `[8, 4]` becomes 8, 4, 8, 4,
    // so as margins left and right are 8, top and bottom 4.
    if (items.empty() || 4 % items.size() != 0) value.Fail("expected one, two or four numbers");
    Vec4 four;
    for (int index = 0; index < 4; ++index) four[index] = items[index % items.size()].AsFloat();
    return four;
}

}  // namespace

Vec2 ReadPair(const Data& value) {
    const auto items = Items(value);
    if (items.empty() || items.size() > 2) value.Fail("expected a number or [x, y]");
    return {items.front().AsFloat(), items.back().AsFloat()};
}

Anchors ReadAnchors(const Data& value) {
    if (!value.IsString()) {
        const Vec4 four = ReadFour(value);
        return {{four.x, four.y}, {four.z, four.w}};
    }
    const Anchors* named = NamedAnchors.Find(value.AsString());
    if (!named) value.Fail(fmt::format("'{}' is none of {}", value.AsString(), fmt::join(KeysOf(NamedAnchors), ", ")));
    return *named;
}

// "fill-top" spans (0, 1) to (1, 1), so its pivot is (0.5, 1).
Vec2 ReadPivot(const Data& value) {
    const Anchors anchors = ReadAnchors(value);
    return (anchors.min + anchors.max) / 2.0f;
}

Margins ReadMargins(const Data& value) {
    if (value.IsNull()) return {};
    const Vec4 four = ReadFour(value);
    return {four.x, four.y, four.z, four.w};
}

Vec2 ReadSize(const Data& keys, Vec2 natural, bool keepShape) {
    const Data &both = keys["size"], &width = keys["width"], &height = keys["height"];
    Vec2 size = both.IsNull() ? natural : ReadPair(both);
    if (!width.IsNull()) size.x = width.AsFloat();
    if (!height.IsNull()) size.y = height.AsFloat();
    // Scales only if exactly one side is given and `size` is not. With a natural 200 by 100 and a
    // height of 50, the factor is 0.5 and the result 100 by 50.
    if (keepShape && both.IsNull() && width.IsNull() != height.IsNull()) {
        size = natural * (width.IsNull() ? size.y / natural.y : size.x / natural.x);
    }
    return size;
}

}  // namespace QFN::Content
