#pragma once

#include <optional>

#include "base/Math.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class Node;

/// What a finger is doing. Positions are pixels from the screen's bottom left corner; times are real seconds.
struct Gesture {
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
    Vec2 deltaPosition{0, 0};  ///< Since the last report.
    float deltaTime = 0;
    float duration = 0;
    float deltaPinch = 0;  ///< By how much the fingers spread.
    int touchCount = 1;
    /// Whether the touch began on something that blocks input, and on what.
    bool isOverUi = false;
    Ref<Node> uiNode;
};

/// Turns raw touches into gestures, whether or not UiEvents is switched on. A system of the runtime, fed by Input.
/// A touch that was reported to start is always reported to end, unless the recogniser is switched off meanwhile.
class Gestures {
public:
    static constexpr float LongTapSeconds = 0.8f;
    static constexpr float DoubleTapSeconds = 0.35f;
    /// A wheel has no fingers to lift: its pinch ends when it has rested this long.
    static constexpr float PinchRestSeconds = 0.9f;
    static constexpr float PinchPerNotch = 24;

    /// Each listener runs in its own error guard. `touchDown` comes in every frame of a touch, `swipe` in every frame
    /// from `swipeStart` on, and `doubleTap` after the second `simpleTap`.
    Signal<const Gesture&> touchStart, touchDown, touchUp;
    Signal<const Gesture&> simpleTap, doubleTap, longTapStart, longTapEnd;
    Signal<const Gesture&> swipeStart, swipe, swipeEnd;
    Signal<const Gesture&> pinch, pinchEnd;

    bool enabled = true;
    /// When set, a touch or pinch that begins over the interface is left to it and makes no gesture at all.
    bool uiCompatibility = false;
    /// How far a finger may wander, in pixels, and still tap.
    float slop = 10;

    [[nodiscard]] bool IsPinching() const { return _pinch.has_value(); }

    void Press(Vec2 position, Node* uiNode);
    void Move(Vec2 position);
    void Release(Vec2 position);
    /// Ends the touch without a tap.
    void Cancel();
    void Wheel(Vec2 position, float notches, Node* uiNode);
    /// Once a frame, after that frame's events.
    void Advance(float seconds);

private:
    enum class Stage { Resting, Held, Swiping };

    [[nodiscard]] std::optional<Gesture> Begin(Vec2 position, Node* uiNode) const;
    void ReportTouch();
    void End(bool mayTap);
    void Tap(const Gesture& touch);
    void EndPinch();
    void Report(const Signal<const Gesture&>& signal, Gesture gesture) const;

    std::optional<Gesture> _touch, _pinch;
    Stage _stage = Stage::Resting;
    Vec2 _finger{0, 0};
    std::optional<Vec2> _lastTap;
    float _sinceTap = 0, _sinceWheel = 0, _frameSeconds = 1.0f / 60;
};

}  // namespace QFN
