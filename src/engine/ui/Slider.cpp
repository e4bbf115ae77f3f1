/*
 * Keeps a value within a range and shows it through the optional fill and handle. Changes from a
 * pointer, code or a new range pass through SetValueSilently, which corrects the value and updates
 * both visuals.
 */
#include "engine/ui/Slider.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace QFN {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Extends<Control>().Field("min", &Slider::_min).Field("max", &Slider::_max).Field("value", &Slider::_value);
    QFN_MEMBERS(wholeNumbers, readOnly, fill, handle);
    type.Optional({"fill", "handle"});
}

void Slider::OnWake() {
    if (!readOnly) Control::OnWake();
    SetValueSilently(_value);
}

void Slider::OnFieldsChanged() {
    Control::OnFieldsChanged();
    SetValueSilently(_value);
}

// Compares after rounding and clamping, so a drag that stays on the same whole number raises no
// signal.
void Slider::SetValue(float value) {
    const float before = _value;
    SetValueSilently(value);
    if (_value != before) onValueChanged(_value);
}

void Slider::SetValueSilently(float value) {
    // NaN would pass through the clamp, as its comparisons are all false.
    if (std::isnan(value)) value = _min;
    // The ends are sorted because std::clamp needs them in order, so a range may run from 10 down
    // to 0.
    _value = std::clamp(wholeNumbers ? std::round(value) : value, std::min(_min, _max), std::max(_min, _max));
    if (fill) fill->fillAmount = Fraction();
    if (handle) handle->SetAnchors({Fraction(), handle->AnchorMin().y}, {Fraction(), handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValue(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Follow(event);
}

void Slider::Follow(const PointerEvent& event) {
    if (readOnly || !CanInteract()) return;
    // The handle's anchors are fractions of its parent, so the pointer is measured there too: 50
    // along a track of 200 is 0.25.
    const Node& track = handle ? *handle->Parent() : GetNode();
    const Rect& rect = track.LocalRect();
    if (const auto point = event.PositionIn(track)) SetFraction(InverseLerp(rect.x, rect.Max().x, point->x));
}

}  // namespace QFN
