/*
 * Stacks HUD buttons downwards in columns, and starts another column when the height runs out.
 * Room works out the height left between the top, which some screens lower, and the highest active
 * floor; Shrink may scale the buttons to fit it; Fold then gives each button a column and an
 * offset from the top. Measure and Arrange both go through Fold, so the size reported and the
 * places given follow the same rules. Update marks the layout dirty when a floor or the screen
 * changes.
 */
#include "ui/hud/HudColumnLayout.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "ui/hud/GenericHudManager.h"

namespace QFN {

void HudColumnLayout::Describe(TypeBuilder<HudColumnLayout>& type) {
    type.Extends<LayoutGroup>().Field("spacing", &HudColumnLayout::_spacing);
    type.Field("columnSpacing", &HudColumnLayout::_columnSpacing).Field("floors", &HudColumnLayout::_floors);
    type.Field("floorSpacing", &HudColumnLayout::_floorSpacing).Field("lowerOn", &HudColumnLayout::_lowerOn);
    type.Field("lowerBy", &HudColumnLayout::_lowerBy).Field("hudManager", &HudColumnLayout::_hudManager);
    type.Field("shrinks", &HudColumnLayout::_shrinks).Field("smallest", &HudColumnLayout::_smallest);
    type.Optional({"floors", "hudManager", "shrinks", "smallest"});
}

float HudColumnLayout::HighestFloor() const {
    // Stands for no active floor. Room tests against -1e8, well above it, so the comparison does
    // not hang on an exact float.
    float highest = -1e9f;
    for (const auto& floor : _floors)
        if (floor && floor->IsActiveInTree()) highest = std::max(highest, floor->WorldRect().Max().y + _floorSpacing);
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
        // Stored only when a change is acted on, so a slow drift adds up: steps of 0.2 trigger a
        // layout at the third, when the sum is 0.6.
        _lastFloor = floor;
        _lastLowered = lowered;
        MarkDirty();
    }
}

// Floors are in world units and the area is local, hence ToLocal. With an area from 0 to 1000,
// lowered by 100, and a floor at a local 300, the room runs from 300 to 900. A floor above the top
// gives a height of zero, not a negative one.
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

// One scale for all buttons, from their heights without the gaps, which keep their size. Three
// buttons of 100 with gaps of 10 in a height of 260 have 240 to share, so the scale is 0.8. Below
// the smallest scale the buttons stop shrinking and Fold starts new columns.
float HudColumnLayout::Shrink(std::span<Node* const> items, float height) const {
    if (!_shrinks || items.empty()) return 1;
    float tall = 0;
    for (Node* item : items) tall += LayoutElement::Constrain(*item, item->Size()).y;
    const float room = height - _spacing * static_cast<float>(items.size() - 1);
    if (tall <= room || tall <= 0) return 1;
    return std::clamp(room / tall, _smallest, 1.0f);
}

// With a height of 250, gaps of 10 and three buttons of 100, the tops are 0 and 110; the third
// would end at 320, so it opens column 1 at top 0.
std::vector<HudColumnLayout::Slot> HudColumnLayout::Fold(std::span<Node* const> items, float height) const {
    std::vector<Slot> slots;
    const float scale = Shrink(items, height);
    int column = 0;
    float top = 0;
    for (Node* item : items) {
        const float itemHeight = LayoutElement::Constrain(*item, item->Size()).y * scale;
        // The first button of a column stays there even when it alone is too tall. Rounding must not fold the last.
        if (top > 0 && top + itemHeight > height + 0.5f) {
            ++column;
            top = 0;
        }
        slots.push_back({item, column, top, scale});
        top += itemHeight + _spacing;
    }
    return slots;
}

Vec2 HudColumnLayout::Measure(std::span<Node* const> items) const {
    const auto slots = Fold(items, Room(Padding().Shrink(GetNode().LocalRect())).Size().y);
    std::vector<float> widths;
    float height = 0;
    for (const auto& [item, column, top, scale] : slots) {
        const Vec2 size = LayoutElement::Constrain(*item, item->Size()) * scale;
        // Slots come in column order and the number rises by one at a time, so one push is enough.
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
        // From the right, with the area ending at 500, widths of 80 and 60 and a column gap of 10,
        // the edges are 500 and 410.
        edges.push_back(edge);
        edge += (fromTheRight ? -1.0f : 1.0f) * (width + _columnSpacing);
    }
    for (const auto& [item, column, top, scale] : slots) {
        const Vec2 size = LayoutElement::Constrain(*item, item->Size());
        // Place takes the unscaled size, so the corner below makes up for the scale. At a width of
        // 100, scale 0.8 and pivot 0.5, a slot at 0 gets its box at -10; shrunk about its middle
        // at 40, the button is drawn from 0 to 80.
        const Vec2 shown = size * scale;
        // Each button keeps to its column's outer edge, as the first column keeps to the screen's.
        const float left = fromTheRight ? edges[column] - shown.x : edges[column];
        // A button drawn smaller keeps its own size and shrinks about its pivot, so its drawn corner is the slot's.
        const Vec2 corner = Vec2(left, area.Max().y - top - shown.y) + (shown - size) * item->Pivot();
        // A column that does not shrink leaves its buttons' scale alone, whatever else may have
        // set it.
        if (_shrinks && std::abs(item->Scale().x - scale) > 0.001f) item->SetScale(Vec2(scale));
        Layout::Place(*item, {corner.x, corner.y, size.x, size.y});
    }
}

}  // namespace QFN
