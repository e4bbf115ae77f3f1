#pragma once

#include <span>

#include "base/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

namespace QFN {

QFN_ENUM(Alignment, int, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Places its node's children. They keep their own sizes, unless a LayoutElement or the group says otherwise; one that
/// should follow its content has a SizeFitter. The base of custom groups too.
class LayoutGroup : public LayoutRule {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    /// What the children need, padding included.
    [[nodiscard]] Vec2 ContentSize() const { return Measure(Layout::Items(GetNode())) + _padding.Size(); }

    [[nodiscard]] const Insets& Padding() const { return _padding; }

protected:
    /// `area` is the node's rectangle less the padding. See Layout::Place.
    virtual void Arrange(std::span<Node* const> items, const Rect& area) = 0;
    [[nodiscard]] virtual Vec2 Measure(std::span<Node* const> items) const { return {0, 0}; }

    /// Where the alignment puts something of that size in the area.
    [[nodiscard]] Rect Align(Vec2 size, const Rect& area) const;

    Alignment _alignment = Alignment::Center;

private:
    void Apply() final;

    Insets _padding;
    Vec2 _lastContentSize{0, 0};
};

/// Children one after another; see Row and Column.
class LineLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LineLayout>& type);

    [[nodiscard]] float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    /// 0 lays the children from left to right, 1 from top to bottom.
    [[nodiscard]] int Axis() const { return _axis; }
    void SetAxis(int axis);

protected:
    explicit LineLayout(int axis) : _axis(axis) {}

private:
    void Arrange(std::span<Node* const> items, const Rect& area) override;
    [[nodiscard]] Vec2 Measure(std::span<Node* const> items) const override;
    [[nodiscard]] float ShareOf(const Node& item) const;
    [[nodiscard]] Vec2 SizeOf(const Node& item) const;

    int _axis;
    float _spacing = 0;
    bool _stretch = false;  // Every child is as wide as a column, or as high as a row.
    bool _equal = false;    // The children share the length equally.
    bool _spread = false;   // Spare room goes between and around the children.
    bool _reverse = false;
};

/// From left to right.
class Row : public LineLayout {
public:
    Row() : LineLayout(0) {}
};

/// From top to bottom.
class Column : public LineLayout {
public:
    Column() : LineLayout(1) {}
};

/// Children of one size in rows, from the top left. A last row that is not full is aligned by itself.
class GridLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<GridLayout>& type);

    [[nodiscard]] Vec2 CellSize() const { return _cell; }
    [[nodiscard]] Vec2 Spacing() const { return _spacing; }
    void SetCells(Vec2 size, Vec2 spacing);
    /// 0 for as many as fit.
    void SetColumns(int columns);

private:
    void Arrange(std::span<Node* const> items, const Rect& area) override;
    [[nodiscard]] Vec2 Measure(std::span<Node* const> items) const override;
    [[nodiscard]] int Columns() const;
    [[nodiscard]] Vec2 SizeOfCells(int columns, int rows) const;

    Vec2 _cell{100, 100}, _spacing{0, 0};
    int _columns = 0;
};

}  // namespace QFN
