/*
 * Computes where a group's children go, in a line or a grid, and how much room they need. Apply
 * hands the items from Layout to the subclass's Arrange, then has Measure total their size and
 * announces it if it changed. Arrange relies on Measure too, so both must count sizes and spacing
 * alike. Y grows upwards, so the top is the high end of an area.
 */
#include "engine/ui/LayoutGroups.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Extends<Component>().Field("padding", &LayoutGroup::_padding).Field("align", &LayoutGroup::_alignment);
}

// The alignments run row by row from the top left: index % 3 is the column, index / 3 the row,
// flipped for y. Right is 5, so all the spare width and half the spare height lie before the box.
// A box larger than the area sticks out instead.
Rect LayoutGroup::Align(Vec2 size, const Rect& area) const {
    const int index = ToUnderlying(_alignment);
    const Vec2 min = area.Min() + (area.Size() - size) * Vec2(index % 3, 2 - index / 3) / 2.0f;
    return Rect::FromMinMax(min, min + size);
}

void LayoutGroup::Apply() {
    const auto items = Layout::Items(GetNode());
    Arrange(items, _padding.Shrink(GetNode().LocalRect()));
    const Vec2 size = Measure(items) + _padding.Size();
    if (std::exchange(_lastContentSize, size) != size) GetNode().NotifyContentChanged();
}

void LineLayout::Describe(TypeBuilder<LineLayout>& type) {
    type.Extends<LayoutGroup>().Field("spacing", &LineLayout::_spacing).Field("stretch", &LineLayout::_stretch);
    type.Field("equal", &LineLayout::_equal).Field("spread", &LineLayout::_spread);
    type.Field("reverse", &LineLayout::_reverse);
}

void LineLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    MarkDirty();
}

void LineLayout::SetAxis(int axis) {
    _axis = axis;
    MarkDirty();
}

// An enabled element's own positive share wins over `_equal`, so with `_equal` set an element of 2
// still gets twice what a plain child gets.
float LineLayout::ShareOf(const Node& item) const {
    const auto* element = item.Get<LayoutElement>();
    return element && element->IsEnabled() && element->Flexible() > 0 ? element->Flexible() : _equal ? 1 : 0;
}

Vec2 LineLayout::SizeOf(const Node& item) const {
    Vec2 size = item.Size();
    // The length it has now may come from the last pass. Counted as needed, it would keep the
    // child from shrinking again.
    if (ShareOf(item) > 0) size[_axis] = 0;
    return LayoutElement::Constrain(item, size);
}

Vec2 LineLayout::Measure(std::span<Node* const> items) const {
    Vec2 total{0, 0};
    for (const Node* item : items) {
        const Vec2 size = SizeOf(*item);
        total[_axis] += size[_axis] + (item == items.front() ? 0 : _spacing);
        total[1 - _axis] = std::max(total[1 - _axis], size[1 - _axis]);
    }
    return total;
}

void LineLayout::Arrange(std::span<Node* const> items, const Rect& area) {
    if (items.empty()) return;
    float shares = 0;
    for (const Node* item : items) shares += ShareOf(*item);
    const float length = Measure(items)[_axis];
    // Spare room goes to the sharing children if there are any, else into gaps. With `_spread`,
    // three children of 100 in 360 leave 60: 20 between them and 10 at either end.
    const float spare = shares > 0 || _spread ? std::max(0.0f, area.Size()[_axis] - length) : 0;
    const float gap = shares > 0 ? 0 : spare / items.size();

    // Walked from the low end of the axis, where a column has its last child.
    float at = Align(Vec2(length + spare), area).Min()[_axis] + gap / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        Node& item = *items[(_axis == 1) != _reverse ? items.size() - 1 - i : i];
        Vec2 size = SizeOf(item);
        if (shares > 0) size[_axis] += spare * ShareOf(item) / shares;
        if (_stretch) size[1 - _axis] = area.Size()[1 - _axis];
        Vec2 min = Align(size, area).Min();
        min[_axis] = at;
        Layout::Place(item, {min.x, min.y, size.x, size.y});
        at += size[_axis] + _spacing + gap;
    }
}

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
    type.Extends<LayoutGroup>().Field("cell", &GridLayout::_cell).Field("spacing", &GridLayout::_spacing);
    type.Field("columns", &GridLayout::_columns);
}

void GridLayout::SetCells(Vec2 size, Vec2 spacing) {
    _cell = size;
    _spacing = spacing;
    MarkDirty();
}

void GridLayout::SetColumns(int columns) {
    _columns = columns;
    MarkDirty();
}

// N columns have one spacing fewer than cells, so one is added to the room before dividing: 320
// wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.01 keeps rounding from losing a
// column. At least 1, as callers divide by it.
int GridLayout::Columns() const {
    if (_columns > 0) return _columns;
    const float room = GetNode().Size().x - Padding().Size().x + _spacing.x + 0.01f;
    return std::max(1, static_cast<int>(room / std::max(1.0f, _cell.x + _spacing.x)));
}

Vec2 GridLayout::SizeOfCells(int columns, int rows) const {
    return Vec2(columns, rows) * (_cell + _spacing) - _spacing;
}

Vec2 GridLayout::Measure(std::span<Node* const> items) const {
    const int count = static_cast<int>(items.size()), columns = Columns();
    return count == 0 ? Vec2(0) : SizeOfCells(std::min(count, columns), (count + columns - 1) / columns);
}

void GridLayout::Arrange(std::span<Node* const> items, const Rect& area) {
    const int count = static_cast<int>(items.size()), columns = Columns();
    const float top = Align(Measure(items), area).Max().y;
    const Vec2 step = _cell + _spacing;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // With 7 items in 3 columns, the third row holds one, aligned as a row of one.
        const float left = Align(SizeOfCells(std::min(columns, count - row * columns), 1), area).x;
        Layout::Place(*items[i], {left + i % columns * step.x, top - row * step.y - _cell.y, _cell.x, _cell.y});
    }
}

}  // namespace QFN
