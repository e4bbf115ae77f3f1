#pragma once

#include "engine/input/Pointer.h"
#include "engine/runtime/Guard.h"
#include "engine/scene/Node.h"

namespace QFN {

/// Finds what a touch hits, front to back in the drawing order, and sends it presses, clicks and drags; see Pointer.h.
/// A system of the runtime, fed by Input.
class UiEvents {
public:
    /// While it is off nothing is pressed, clicked or dragged. Switching it off ends the touch under way.
    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// The frontmost node that blocks input at that pixel, even while events are switched off.
    [[nodiscard]] static Node* HitTest(Vec2 screen);
    /// The node that a tap there would press or click.
    [[nodiscard]] static Node* TapTarget(Vec2 screen);

    /// Calls a method of every enabled handler on the node. Game code can inject events this way:
    /// `UiEvents::Send(node, &IPressHandler::OnPointerDown, PointerEvent{})`.
    template <class Handler, class... Parameters, class... Args>
    static void Send(Node* node, void (Handler::*method)(Parameters...), const Args&... args) {
        const Ref<Node> target = node;
        for (size_t i = 0; target && i < node->Components().size(); ++i) {
            Component& component = *node->Components()[i];
            auto* handler = dynamic_cast<Handler*>(&component);
            if (handler && component.IsActiveAndEnabled()) Guard(node->name, [&] { (handler->*method)(args...); });
        }
    }

    /// Who gets the keyboard. A press anywhere outside `area` takes the focus away.
    [[nodiscard]] IKeyHandler* Focus() const { return _focus; }
    void SetFocus(IKeyHandler* handler, Node* area = nullptr);

    /// How far the pointer moves, in pixels, before it drags.
    float dragThreshold = 10;

    void Press(Vec2 position, Node* hit);
    void Move(Vec2 position);
    void Release(Vec2 position);
    /// Ends the touch without a click.
    void Cancel();
    /// Whether something took it.
    bool Wheel(float notches, Node* hit) const;

private:
    void BeginDrag();
    void End(bool click);

    bool _enabled = true;
    std::optional<PointerEvent> _touch;
    Ref<Node> _pressed, _dragged;
    bool _hasWandered = false;
    Ref<IKeyHandler> _focus;
    Ref<Node> _focusArea;
    Ref<Node> _lastClicked;
    double _lastClickTime = 0;
    int _clickCount = 0;
};

}  // namespace QFN
