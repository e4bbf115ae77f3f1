#pragma once

#include "engine/runtime/Signal.h"
#include "engine/ui/Control.h"

namespace QFN {

class Image;

/// A value in a range, from left to right, which the player drags or, when read-only, watches as a progress bar.
class Slider : public Control, public IDragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);

    Slider() { pressedScale = 1; }

    [[nodiscard]] float Value() const { return _value; }
    /// Clamped to the range.
    void SetValue(float value);
    void SetValueSilently(float value);
    /// From 0 to 1.
    [[nodiscard]] float Fraction() const { return InverseLerp(_min, _max, _value); }
    void SetFraction(float fraction) { SetValue(Lerp(_min, _max, fraction)); }

    [[nodiscard]] float Min() const { return _min; }
    [[nodiscard]] float Max() const { return _max; }
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { Follow(event); }
    void OnFieldsChanged() override;

    Signal<float> onValueChanged;

    bool wholeNumbers = false;
    /// Catches no touches at all.
    bool readOnly = false;
    Ref<Image> fill;
    /// Travels the width of its parent.
    Ref<Node> handle;

protected:
    void OnWake() override;

private:
    void Follow(const PointerEvent& event);

    float _min = 0, _max = 1, _value = 0;
};

}  // namespace QFN
