#include "ui/hud/HudColumnLayout.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void HudColumnLayout::Describe(TypeBuilder<HudColumnLayout>& type) {
    type.Extends<LayoutGroup>().Field("spacing", &HudColumnLayout::_spacing);
    type.Field("columnSpacing", &HudColumnLayout::_columnSpacing).Field("floors", &HudColumnLayout::_floors);
    type.Field("floorSpacing", &HudColumnLayout::_floorSpacing).Optional({"floors"});
}

float HudColumnLayout::HighestFloor() const {
    float highest = -1e9f;
    for (const auto& floor : _floors)
        if (floor && floor->IsActiveInTree()) highest = std::max(highest, floor->WorldRect().Max().y + _floorSpacing);
    return highest;
}

// A floor comes and goes with its screen, which the column does not hear of: it looks once a frame.
void HudColumnLayout::Update() {
    if (_floors.empty()) return;
    if (const float floor = HighestFloor(); std::abs(floor - _lastFloor) > 0.5f) {
        _lastFloor = floor;
        MarkDirty();
    }
}

float HudColumnLayout::Room(const Rect& area) const {
    const float floor = HighestFloor();
    if (floor <= -1e8f) return area.Size().y;
    const float bottom = std::max(area.Min().y, GetNode().ToLocal(Vec3(0, floor, 0)).y);
    return std::max(0.0f, area.Max().y - bottom);
}

bool HudColumnLayout::FromTheRight() const {
    return _alignment == Alignment::TopRight || _alignment == Alignment::Right || _alignment == Alignment::BottomRight;
}

std::vector<HudColumnLayout::Slot> HudColumnLayout::Fold(std::span<Node* const> items, float height) const {
    std::vector<Slot> slots;
    int column = 0;
    float top = 0;
    for (Node* item : items) {
        const float itemHeight = LayoutElement::Constrain(*item, item->Size()).y;
        // The first button of a column stays there even when it alone is too tall.
        if (top > 0 && top + itemHeight > height) {
            ++column;
            top = 0;
        }
        slots.push_back({item, column, top});
        top += itemHeight + _spacing;
    }
    return slots;
}

Vec2 HudColumnLayout::Measure(std::span<Node* const> items) const {
    const auto slots = Fold(items, Room(Padding().Shrink(GetNode().LocalRect())));
    std::vector<float> widths;
    float height = 0;
    for (const auto& [item, column, top] : slots) {
        const Vec2 size = LayoutElement::Constrain(*item, item->Size());
        if (widths.size() <= static_cast<size_t>(column)) widths.push_back(0);
        widths[column] = std::max(widths[column], size.x);
        height = std::max(height, top + size.y);
    }
    float width = 0;
    for (float columnWidth : widths) width += columnWidth;
    if (!widths.empty()) width += _columnSpacing * static_cast<float>(widths.size() - 1);
    return {width, height};
}

void HudColumnLayout::Arrange(std::span<Node* const> items, const Rect& area) {
    const auto slots = Fold(items, Room(area));
    std::vector<float> widths;
    for (const auto& [item, column, top] : slots) {
        if (widths.size() <= static_cast<size_t>(column)) widths.push_back(0);
        widths[column] = std::max(widths[column], LayoutElement::Constrain(*item, item->Size()).x);
    }
    const bool fromTheRight = FromTheRight();
    std::vector<float> edges;  // The outer edge of each column: its left one, or its right one from the right.
    float edge = fromTheRight ? area.Max().x : area.Min().x;
    for (float width : widths) {
        edges.push_back(edge);
        edge += (fromTheRight ? -1.0f : 1.0f) * (width + _columnSpacing);
    }
    for (const auto& [item, column, top] : slots) {
        const Vec2 size = LayoutElement::Constrain(*item, item->Size());
        // Each button is centred in its column, so that buttons of a little less width line up with the others.
        const float middle = edges[column] + (fromTheRight ? -1.0f : 1.0f) * widths[column] / 2;
        Layout::Place(*item, {middle - size.x / 2, area.Max().y - top - size.y, size.x, size.y});
    }
}

}  // namespace QFN
