#include "engine/input/UiEvents.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"

namespace QFN {
namespace {

/// The nearest node, from `node` upwards, with an enabled `Handler` that passes the test.
template <class Handler, class Test>
Node* Nearest(Node* node, Test test) {
    for (; node; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            const auto* handler = dynamic_cast<const Handler*>(component.get());
            if (handler && component->IsActiveAndEnabled() && test(*handler)) return node;
        }
    }
    return nullptr;
}

template <class Handler>
Node* Nearest(Node* node) {
    return Nearest<Handler>(node, [](const Handler&) { return true; });
}

Node* NearestTappable(Node* node) {
    return Nearest<Component>(node, [](const Component& component) {
        return dynamic_cast<const IPressHandler*>(&component) || dynamic_cast<const IClickHandler*>(&component);
    });
}

bool DrawsAfter(const Node& node, const Node* other) {
    for (const DrawItem& item : System<Renderer>().Gather().items | std::views::reverse) {
        const Node* drawn = &item.drawable->GetNode();
        if (drawn == other) return false;
        if (drawn == &node) return true;
    }
    return false;
}

}  // namespace

std::optional<Vec2> PointerEvent::PositionIn(const Node& node) const { return Screen::ToLocal(node, position); }
std::optional<Vec2> PointerEvent::PressPositionIn(const Node& node) const {
    return Screen::ToLocal(node, pressPosition);
}

void UiEvents::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) Cancel();
}

Node* UiEvents::HitTest(Vec2 screen) {
    const DrawOrder& order = System<Renderer>().Gather();
    const auto refuses = [screen](const IHitFilter& filter) { return !filter.AcceptsHit(screen); };
    for (const DrawItem& item : order.items | std::views::reverse) {
        if (!item.drawable->blocksInput || !item.state.blocksInput) continue;
        const auto point = order.LocalPoint(item, screen);
        Node& node = item.drawable->GetNode();
        if (point && item.drawable->Covers(*point) && !Nearest<IHitFilter>(&node, refuses)) return &node;
    }
    return nullptr;
}

Node* UiEvents::TapTarget(Vec2 screen) { return NearestTappable(HitTest(screen)); }

void UiEvents::SetFocus(IKeyHandler* handler, Node* area) {
    IKeyHandler* previous = _focus;
    _focus = handler;
    _focusArea = area;
    if (previous && previous != handler) Guard("Losing the focus", [&] { previous->OnFocusLost(); });
}

void UiEvents::Press(Vec2 position, Node* hitNode) {
    const Ref<Node> hit = hitNode;
    Cancel();
    if (_enabled && !(hit && _focusArea && hit->IsInside(*_focusArea))) SetFocus(nullptr);
    if (!_enabled || !hit) return;

    _touch = PointerEvent{.position = position, .pressPosition = position, .hit = hit};
    _pressed = NearestTappable(hit);
    _hasWandered = false;
    Send(_pressed, &IPressHandler::OnPointerDown, PointerEvent(*_touch));
}

// Any handler may end the touch by locking the input, so each step looks again whether there still is one.
void UiEvents::Move(Vec2 position) {
    if (!_touch || _touch->position == position) return;
    _touch->delta = position - _touch->position;
    _touch->position = position;

    // A press that wanders is a drag, and no tap: a drag across a button, such as a swipe meant for the board under a
    // pop-up that has just opened, presses nothing. Only a node that drags itself, such as a slider, stays pressed.
    if (!_hasWandered && glm::distance(position, _touch->pressPosition) > dragThreshold) {
        _hasWandered = true;
        BeginDrag();
        if (_touch && _pressed && _pressed.Get() != _dragged.Get()) {
            PointerEvent event = *_touch;
            event.isDragging = true;
            Send(std::exchange(_pressed, nullptr), &IPressHandler::OnPointerUp, event);
        }
    }
    if (_touch) Send(_dragged, &IDragHandler::OnDrag, PointerEvent(*_touch));
}

void UiEvents::BeginDrag() {
    PointerEvent event = *_touch;
    Node* wanting = Nearest<IDragHandler>(event.hit, [&](const IDragHandler& drag) { return drag.WantsDrag(event); });
    const Ref<Node> target = wanting ? wanting : Nearest<IDragHandler>(event.hit);
    if (!target) return;

    event.isDragging = _touch->isDragging = true;
    if (_pressed.Get() != target.Get()) Send(std::exchange(_pressed, nullptr), &IPressHandler::OnPointerUp, event);
    if (!_touch) return;
    _dragged = target;
    Send(target, &IDragHandler::OnBeginDrag, event);
}

void UiEvents::Release(Vec2 position) {
    Move(position);
    End(!_hasWandered);
}

void UiEvents::Cancel() { End(false); }

void UiEvents::End(bool click) {
    const auto event = std::exchange(_touch, std::nullopt);
    if (!event) return;
    const Ref<Node> pressed = std::exchange(_pressed, nullptr), dragged = std::exchange(_dragged, nullptr);

    // What has come in front of the node since the press, such as a pop-up, takes the click away.
    if (click && pressed) {
        Node* front = HitTest(event->position);
        click = !front || front->IsInside(*pressed) || !DrawsAfter(*front, event->hit);
    }
    Send(pressed, &IPressHandler::OnPointerUp, *event);
    if (click && _enabled) {
        // Clicks on one node that follow within this many real seconds count up.
        constexpr double MultiClickSeconds = 0.4;
        const double now = Runtime::Current().clocks.real;
        const bool again = pressed.Get() == _lastClicked.Get() && now - _lastClickTime <= MultiClickSeconds;
        _clickCount = again ? _clickCount + 1 : 1;
        _lastClicked = pressed;
        _lastClickTime = now;
        PointerEvent clicked = *event;
        clicked.clickCount = _clickCount;
        Send(pressed, &IClickHandler::OnPointerClick, clicked);
    }
    Send(dragged, &IDragHandler::OnEndDrag, *event);
}

bool UiEvents::Wheel(float notches, Node* hit) const {
    Node* target = _enabled ? Nearest<IWheelHandler>(hit) : nullptr;
    Send(target, &IWheelHandler::OnWheel, notches);
    return target != nullptr;
}

}  // namespace QFN
