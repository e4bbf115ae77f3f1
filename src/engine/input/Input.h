#pragma once

#include <vector>

#include "engine/input/Gestures.h"
#include "engine/input/UiEvents.h"
#include "engine/system/Window.h"

namespace QFN {

/// The one door for what the player does, through which the window's events and a test's come alike. They wait for the
/// next frame's input phase, and then go first to UiEvents and then to Gestures. A system of the runtime.
class Input : public Object {
public:
    Input();

    void Post(WindowEvent event) { _queue.push_back(std::move(event)); }
    /// Positions are pixels from the screen's bottom left corner.
    void PointerDown(Vec2 position) { Post({WindowEvent::Kind::PointerDown, position}); }
    void PointerMove(Vec2 position) { Post({WindowEvent::Kind::PointerMove, position}); }
    void PointerUp(Vec2 position) { Post({WindowEvent::Kind::PointerUp, position}); }
    void Wheel(Vec2 position, float notches) { Post({WindowEvent::Kind::Wheel, position, notches}); }
    void Back() { Post({WindowEvent::Kind::Escape}); }
    void Type(std::string text) { Post({.kind = WindowEvent::Kind::Text, .text = std::move(text)}); }

    [[nodiscard]] Vec2 PointerPosition() const { return _position; }
    [[nodiscard]] bool IsPointerDown() const { return _isDown; }
    /// A pinch is two fingers.
    [[nodiscard]] int TouchCount() const;

    /// What happened in this frame. Keys and text that went to a focused control do not count.
    [[nodiscard]] bool WasPointerPressed() const { return _frame.pressed; }
    [[nodiscard]] bool WasPointerReleased() const { return _frame.released; }
    /// Where this frame's press came and what it would press or click, as the press found them: a quick tap's release
    /// comes in the same frame, and its click may since have closed or moved what it hit.
    [[nodiscard]] Vec2 PressPosition() const { return _frame.pressPosition; }
    [[nodiscard]] Node* PressTarget() const { return _frame.pressTarget.Get(); }
    [[nodiscard]] bool WasKeyPressed(Key key) const { return std::ranges::count(_frame.keys, key) > 0; }
    [[nodiscard]] const std::string& TypedText() const { return _frame.text; }

    /// The number of the finger's lift that is being handed to the UI and the gestures, counted from 1, or 0 outside
    /// that: what a click or a tap sets off there and then, the player asked for.
    [[nodiscard]] int LiftBeingHandled() const { return _isHandlingLift ? _lifts : 0; }

    /// The back key, unless a focused control took it.
    Signal<> backPressed;

private:
    struct Happened {
        bool pressed = false, released = false;
        Vec2 pressPosition{0, 0};
        Ref<Node> pressTarget;
        std::vector<Key> keys;
        std::string text;
    };

    void Dispatch();
    void Handle(const WindowEvent& event);
    void HandleKey(Key key);
    void HandleText(const std::string& text);
    void CancelTouch();

    std::vector<WindowEvent> _queue;
    Happened _frame;
    Vec2 _position{0, 0};
    bool _isDown = false;
    int _lifts = 0;
    bool _isHandlingLift = false;
};

}  // namespace QFN
