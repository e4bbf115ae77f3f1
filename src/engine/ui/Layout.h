#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class LayoutRule;

/// Applies the layout rules that were marked dirty, and those that this disturbs in turn, until all are at rest. It
/// does so before each frame is drawn, and nothing when nothing changed. A system of the runtime.
class Layout : public Object {
public:
    Layout();

    /// Does it now, for code that needs the resulting sizes and places.
    static void Flush();
    /// The same, with every rule on and below the node, even where the node is still hidden.
    static void Rebuild(Node& root);

    /// The children that a group places: the active ones that are not told to be ignored.
    [[nodiscard]] static std::vector<Node*> Items(const Node& parent);
    /// Makes a node cover a rectangle of its parent's space. Its pivot stays, and its anchors no longer stretch.
    static void Place(Node& node, const Rect& rect);

private:
    friend class LayoutRule;

    void Settle();

    std::vector<Ref<LayoutRule>> _dirty;
    bool _isSettling = false;
};

/// A component that sizes or places its node or the node's children. It is applied when it is enabled and when the
/// node's size, content or children change.
class LayoutRule : public Component {
public:
    void MarkDirty();
    void OnFieldsChanged() override { MarkDirty(); }

protected:
    virtual void Apply() = 0;

    void OnEnable() override { MarkDirty(); }
    void OnRectChanged() override { MarkDirty(); }
    void OnContentChanged() override { MarkDirty(); }
    void OnChildrenChanged() override { MarkDirty(); }
    void OnChildResized() override { MarkDirty(); }

private:
    friend class Layout;

    void Enqueue();

    bool _isDirty = false;
};

/// Tells groups and fitters about its node. On each axis, a negative value says nothing.
class LayoutElement : public Component {
public:
    static void Describe(TypeBuilder<LayoutElement>& type);

    /// `size`, the node's own or that of its content, as the node's enabled elements would have it.
    [[nodiscard]] static Vec2 Constrain(const Node& node, Vec2 size);

    [[nodiscard]] Vec2 Preferred() const { return _preferred; }
    void SetPreferredWidth(float width) { Set(_preferred.x, width); }
    void SetPreferredHeight(float height) { Set(_preferred.y, height); }
    [[nodiscard]] Vec2 Min() const { return _min; }
    void SetMin(Vec2 size) { Set(_min, size); }
    [[nodiscard]] Vec2 Max() const { return _max; }
    /// Its share of the room that is left over along a row or a column, where it then has no length of its own.
    [[nodiscard]] float Flexible() const { return _flexible; }
    /// Left where it is by the group.
    [[nodiscard]] bool IsIgnored() const { return _ignore; }
    void SetIgnored(bool ignore) { Set(_ignore, ignore); }

    void OnFieldsChanged() override;

protected:
    void OnEnable() override { OnFieldsChanged(); }
    void OnDisable() override { OnFieldsChanged(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (std::exchange(field, value) != value) OnFieldsChanged();
    }

    Vec2 _min{-1, -1}, _preferred{-1, -1}, _max{-1, -1};
    float _flexible = 0;
    bool _ignore = false;
};

}  // namespace QFN
