#include "hud/HudColumnLayout.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/orientation/WideWindowPlacement.h"

namespace QFN {

bool IsLightAround(const Drawable& drawable) {
    const auto* image = dynamic_cast<const Image*>(&drawable);
    return image && (image->sprite.Name() == "glow" || image->sprite.Name() == "rays");
}

namespace {

/// The least room between a timer or a badge and what it would otherwise touch.
constexpr float DrawnGap = 4;

/// The bounds, in the space of `root`, of what its tree draws for good: not lights, nor the bubbles that open over it
/// for a while, and each part at its place at rest, as though none of the parts within were scaled, turned or tweened
/// away from it, so that a badge's heartbeat moves nothing. The root's own rectangle when it draws nothing more.
Rect DrawnAtRest(Node& root) {
    Rect drawn = root.LocalRect();
    const auto visit = [&](auto&& self, Node& node, Vec2 offset) -> void {
        // A part scaled to nothing is hidden so until it pops in, as a bubble is.
        const Vec3 scale = node.Scale();
        if (node.Get<GenericSpeechBubble>() || node.Get<SpeechBubbleActivator>() || std::abs(scale.x) < 0.01f ||
            std::abs(scale.y) < 0.01f)
            return;
        const Drawable* drawable = node.Get<Drawable>();
        const Rect& rect = node.LocalRect();
        if (drawable && !dynamic_cast<const HitArea*>(drawable) && !IsLightAround(*drawable) &&
            drawable->color.a > 0.01f && rect.width > 0 && rect.height > 0)
            drawn = Rect::FromMinMax(glm::min(drawn.Min(), rect.Min() + offset),
                                     glm::max(drawn.Max(), rect.Max() + offset));
        for (Node* child : node.Children())
            if (child->IsActive()) self(self, *child, offset + Vec2(child->LocalPosition()));
    };
    for (Node* child : root.Children())
        if (child->IsActive()) visit(visit, *child, Vec2(child->LocalPosition()));
    return drawn;
}

}  // namespace

void HudColumnLayout::Describe(TypeBuilder<HudColumnLayout>& type) {
    type.Extends<LayoutGroup>().Field("spacing", &HudColumnLayout::_spacing);
    type.Field("columnSpacing", &HudColumnLayout::_columnSpacing).Field("floors", &HudColumnLayout::_floors);
    type.Field("floorSpacing", &HudColumnLayout::_floorSpacing).Field("lowerOn", &HudColumnLayout::_lowerOn);
    type.Field("lowerBy", &HudColumnLayout::_lowerBy).Field("hudManager", &HudColumnLayout::_hudManager);
    type.Field("shrinks", &HudColumnLayout::_shrinks).Field("smallest", &HudColumnLayout::_smallest);
    type.Optional({"floors", "hudManager", "shrinks", "smallest"});
}

float HudColumnLayout::HighestFloor() const {
    float highest = -1e9f;
    for (const auto& floor : _floors) {
        if (!floor || !floor->IsActiveInTree()) continue;
        const Rect drawn = DrawnAtRest(*floor);
        for (const Vec2 corner : {drawn.Min(), Vec2(drawn.x, drawn.Max().y), drawn.Max(), Vec2(drawn.Max().x, drawn.y)})
            highest = std::max(highest, floor->ToWorld(corner).y + _floorSpacing);
    }
    return highest;
}

bool HudColumnLayout::IsLowered() const {
    return _hudManager && std::ranges::find(_lowerOn, _hudManager->CurrentScreenType()) != _lowerOn.end();
}

// Floors and screens come and go, which the column does not hear of: it looks once a frame.
void HudColumnLayout::Update() {
    const float floor = HighestFloor();
    const bool lowered = IsLowered();
    if (std::abs(floor - _lastFloor) > 0.5f || lowered != _lastLowered) {
        _lastFloor = floor;
        _lastLowered = lowered;
        MarkDirty();
    }
}

Rect HudColumnLayout::Room(const Rect& area) const {
    const float top = area.Max().y - (IsLowered() ? _lowerBy : 0);
    float bottom = area.Min().y;
    if (const float floor = HighestFloor(); floor > -1e8f)
        bottom = std::max(bottom, GetNode().ToLocal(Vec3(0, floor, 0)).y);
    return Rect::FromMinMax({area.Min().x, std::min(bottom, top)}, {area.Max().x, top});
}

bool HudColumnLayout::FromTheRight() const {
    return _alignment == Alignment::TopRight || _alignment == Alignment::Right || _alignment == Alignment::BottomRight;
}

namespace {

HudColumnLayout::Overhang OverhangOf(Node& item) {
    const Rect drawn = DrawnAtRest(item), own = item.LocalRect();
    return {.above = std::max(0.0f, drawn.Max().y - own.Max().y), .below = std::max(0.0f, own.Min().y - drawn.Min().y)};
}

}  // namespace

float HudColumnLayout::SpacingBetween(const Overhang& upper, const Overhang& lower, float scale) const {
    const float reach = (upper.below + lower.above) * scale;
    return reach > 0 ? std::max(_spacing, reach + DrawnGap) : _spacing;
}

float HudColumnLayout::Shrink(std::span<Node* const> items, float height) const {
    // A wide window has room beside the map for more columns, and there buttons drawn smaller would leave their timers
    // too small to read.
    if (!_shrinks || items.empty() || WideWindowPlacement::IsWide(Screen::Size(), WideAspect)) return 1;
    const auto oneColumn = [&](float scale) {
        const auto slots = Fold(items, height, scale);
        return slots.back().column == 0;
    };
    if (oneColumn(1)) return 1;
    if (!oneColumn(_smallest)) return _smallest;
    // The largest scale at which they all keep to one column: it fits, and nothing larger by a hair does.
    float fits = _smallest, fails = 1;
    while (fails - fits > 0.001f) {
        const float middle = (fits + fails) / 2;
        (oneColumn(middle) ? fits : fails) = middle;
    }
    return fits;
}

std::vector<HudColumnLayout::Slot> HudColumnLayout::Fold(std::span<Node* const> items, float height,
                                                         float scale) const {
    std::vector<Slot> slots;
    int column = 0;
    float top = 0;
    Overhang upper;
    for (Node* item : items) {
        const Overhang overhang = OverhangOf(*item);
        const float itemHeight = LayoutElement::Constrain(*item, item->Size()).y * scale;
        if (top > 0) top += SpacingBetween(upper, overhang, scale);
        // The first button of a column stays there even when it alone is too tall. Rounding must not fold the last.
        if (top > 0 && top + itemHeight + overhang.below * scale > height + 0.5f) {
            ++column;
            top = 0;
        }
        slots.push_back({item, column, top, scale});
        top += itemHeight;
        upper = overhang;
    }
    return slots;
}

Vec2 HudColumnLayout::Measure(std::span<Node* const> items) const {
    const auto slots = Fold(items, Room(Padding().Shrink(GetNode().LocalRect())).Size().y);
    std::vector<float> widths;
    float height = 0;
    for (const auto& [item, column, top, scale] : slots) {
        const Vec2 size = LayoutElement::Constrain(*item, item->Size()) * scale;
        if (widths.size() <= static_cast<size_t>(column)) widths.push_back(0);
        widths[column] = std::max(widths[column], size.x);
        height = std::max(height, top + size.y);
    }
    float width = 0;
    for (float columnWidth : widths) width += columnWidth;
    if (!widths.empty()) width += _columnSpacing * static_cast<float>(widths.size() - 1);
    return {width, height};
}

void HudColumnLayout::Arrange(std::span<Node* const> items, const Rect& whole) {
    const Rect area = Room(whole);
    const auto slots = Fold(items, area.Size().y);
    std::vector<float> widths;
    for (const auto& [item, column, top, scale] : slots) {
        if (widths.size() <= static_cast<size_t>(column)) widths.push_back(0);
        widths[column] = std::max(widths[column], LayoutElement::Constrain(*item, item->Size()).x * scale);
    }
    const bool fromTheRight = FromTheRight();
    std::vector<float> edges;  // The outer edge of each column: its left one, or its right one from the right.
    float edge = fromTheRight ? area.Max().x : area.Min().x;
    for (float width : widths) {
        edges.push_back(edge);
        edge += (fromTheRight ? -1.0f : 1.0f) * (width + _columnSpacing);
    }
    for (const auto& [item, column, top, scale] : slots) {
        const Vec2 size = LayoutElement::Constrain(*item, item->Size());
        const Vec2 shown = size * scale;
        // Each button keeps to its column's outer edge, as the first column keeps to the screen's.
        const float left = fromTheRight ? edges[column] - shown.x : edges[column];
        // A button drawn smaller keeps its own size and shrinks about its pivot, so its drawn corner is the slot's.
        const Vec2 corner = Vec2(left, area.Max().y - top - shown.y) + (shown - size) * item->Pivot();
        if (_shrinks && std::abs(item->Scale().x - scale) > 0.001f) item->SetScale(Vec2(scale));
        Layout::Place(*item, {corner.x, corner.y, size.x, size.y});
    }
}

}  // namespace QFN
