#pragma once

// What a component implements to take part in UiEvents. An event goes to the nearest node, from the one that was hit
// upwards, that has an enabled handler of its kind, and there to every such handler.

#include <optional>
#include <string_view>

#include "base/Math.h"
#include "engine/runtime/Object.h"

namespace QFN {

class Node;

/// Positions are pixels from the screen's bottom left corner.
struct PointerEvent {
    /// The pointer, and the place where it went down, in a node's space. Nothing if the node is seen edge on.
    [[nodiscard]] std::optional<Vec2> PositionIn(const Node& node) const;
    [[nodiscard]] std::optional<Vec2> PressPositionIn(const Node& node) const;

    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};  ///< Since the last drag event.
    bool isDragging = false;
    /// Of a click: 2 for the second of two quick clicks on one node, and so on.
    int clickCount = 1;
    Ref<Node> hit;  ///< What the pointer went down on.
};

class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) {}
    /// Also when the press is taken away: by a drag of another node, a lock or the loss of focus.
    virtual void OnPointerUp(const PointerEvent& event) {}
    /// The pointer came over the node, or left it. The event system sends neither: a press stays with its node while
    /// the pointer moves, until it comes up or is taken away. A lesson's tap on a button sends both around its press.
    virtual void OnPointerExit(const PointerEvent& event) {}
    virtual void OnPointerEnter(const PointerEvent& event) {}
};

class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// A drag that is declined goes further up, and comes back only if nothing there wants it.
    [[nodiscard]] virtual bool WantsDrag(const PointerEvent& event) const { return true; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}
};

/// Takes the wheel, which is a pinch everywhere else.
class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(float notches) = 0;
};

/// Lets touches through some parts of its node and of everything below it.
class IHitFilter {
public:
    virtual ~IHitFilter() = default;
    [[nodiscard]] virtual bool AcceptsHit(Vec2 screen) const = 0;
};

/// `M` stands in for a second finger where there is only a mouse.
enum class Key { Back, Backspace, Delete, Enter, Left, Right, Home, End, M };

/// Gets the keyboard, the back key included, while it has the focus.
class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    virtual void OnKey(Key key) = 0;
    virtual void OnText(std::string_view text) {}
    virtual void OnFocusLost() = 0;
};

}  // namespace QFN
