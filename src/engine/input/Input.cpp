/*
 * Passes queued window events to the interface and the gestures, and keeps a record of the frame's
 * presses, lifts, keys and text. Dispatch runs in the Input phase: it clears the record, handles
 * the events in order and then advances the gestures. Pointer and wheel events reach UiEvents
 * before Gestures. Keys and text go to the focused handler, or into the record if there is none.
 */
#include "engine/input/Input.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"

namespace QFN {
namespace {

using Kind = WindowEvent::Kind;

/// In canvas units of a portrait window, so that a tap is as forgiving in any window.
constexpr float Slop = 22;

/// Pixels per canvas unit of the window turned upright. A landscape window shows the canvas smaller, but the finger on
/// it is as large, so a tap there trembles as many pixels as it does upright.
float UprightScale(Vec2 pixels) {
    // Sorting the sides gives a window of 1920 by 1080 the same scale as one of 1080 by 1920.
    const float shorter = std::min(pixels.x, pixels.y), longer = std::max(pixels.x, pixels.y);
    return std::min(shorter / DesignSize.x, longer / DesignSize.y);
}

}  // namespace

Input::Input() { Runtime::Current().On(Phase::Input).Add(this, &Input::Dispatch); }

// A wheel's pinch counts as two fingers, though none may be down.
int Input::TouchCount() const { return System<Gestures>().IsPinching() ? 2 : _isDown ? 1 : 0; }

void Input::Dispatch() {
    _frame = {};
    // The queue is emptied before the loop, so whatever a handler adds to it waits for the next
    // Dispatch.
    const auto events = std::exchange(_queue, {});
    for (size_t i = 0; i < events.size(); ++i) {
        // Of several moves in a row only the last is handled. Moves on either side of a press or
        // lift are both kept, so the order around it holds.
        const bool isSuperseded =
            events[i].kind == Kind::PointerMove && i + 1 < events.size() && events[i + 1].kind == Kind::PointerMove;
        if (!isSuperseded) Guard("Input", [&] { Handle(events[i]); });
    }
    // Must follow the events, so that a touch pressed in this frame also gets its first touchDown
    // in it.
    System<Gestures>().Advance(Time::RealDelta());
}

void Input::Handle(const WindowEvent& event) {
    auto& ui = System<UiEvents>();
    auto& gestures = System<Gestures>();
    switch (event.kind) {
        case Kind::PointerDown: {
            _position = event.position;
            _isDown = _frame.pressed = true;
            // Set anew at each press, since the window's size may have changed. Both get the same
            // value, so they measure a drag alike.
            gestures.slop = ui.dragThreshold = Slop * UprightScale(Renderer::CanvasView().Size());
            const Ref<Node> hit = UiEvents::HitTest(_position);
            _frame.pressPosition = _position;
            // Looked up before the press is passed on, so it is what lay under the finger before
            // any handler ran.
            _frame.pressTarget = UiEvents::TapTarget(_position);
            ui.Press(_position, hit);
            return gestures.Press(_position, hit);
        }
        case Kind::PointerMove:
            _position = event.position;
            ui.Move(_position);
            return gestures.Move(_position);
        case Kind::PointerUp: {
            _position = event.position;
            // Keeps an earlier lift of the same frame, and does not count one whose touch was
            // already cancelled.
            _frame.released |= std::exchange(_isDown, false);
            ++_lifts;
            _isHandlingLift = true;
            // A handler that throws must not leave every later push looking asked for.
            struct Handled {
                bool& flag;
                ~Handled() { flag = false; }
            } handled{_isHandlingLift};
            ui.Release(_position);
            return gestures.Release(_position);
        }
        case Kind::Wheel: {
            const Ref<Node> hit = UiEvents::HitTest(event.position);
            // Only a wheel turn that the interface does not take becomes a pinch.
            if (!ui.Wheel(event.wheel, hit)) gestures.Wheel(event.position, event.wheel, hit);
            return;
        }
        case Kind::Text: return HandleText(event.text);
        case Kind::Escape: return HandleKey(Key::Back);
        case Kind::Backspace: return HandleKey(Key::Backspace);
        case Kind::Delete: return HandleKey(Key::Delete);
        case Kind::Enter: return HandleKey(Key::Enter);
        case Kind::Left: return HandleKey(Key::Left);
        case Kind::Right: return HandleKey(Key::Right);
        case Kind::Home: return HandleKey(Key::Home);
        case Kind::End: return HandleKey(Key::End);
        case Kind::M: return HandleKey(Key::M);
        case Kind::FocusLost: return CancelTouch();
        case Kind::FocusGained:
        case Kind::Minimized:
        case Kind::Restored:
        case Kind::Close: return;
    }
}

void Input::HandleKey(Key key) {
    // A focused handler takes the key alone: it is not recorded, and Back does not emit
    // backPressed.
    if (IKeyHandler* focus = System<UiEvents>().Focus()) return focus->OnKey(key);
    _frame.keys.push_back(key);
    if (key == Key::Back) backPressed.EmitGuarded("The back key");
}

void Input::HandleText(const std::string& text) {
    if (IKeyHandler* focus = System<UiEvents>().Focus()) return focus->OnText(text);
    _frame.text += text;
}

void Input::CancelTouch() {
    // The record's released flag stays as it is, so a cancelled touch does not pass for a lift.
    _isDown = false;
    System<UiEvents>().Cancel();
    System<Gestures>().Cancel();
}

}  // namespace QFN
