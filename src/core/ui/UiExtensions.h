#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"

// Conveniences over buttons, texts, scroll views and whatever is drawn.
namespace QFN {

class Particles;
class ScrollView;
class Text;

/// All of these skip a button that is missing.
inline namespace ButtonExtensions {

/// What the template has the button call stays.
void RemoveOnClickListeners(Button* button);
void RemoveOnClickListeners(const std::vector<Ref<Button>>& buttons);

/// Makes the handler, a method or a lambda, the only listener: `ReplaceOnClick(_close, this, &Popup::OnClose)`.
void ReplaceOnClick(Button* button, const auto& owner, const auto& handler) {
    RemoveOnClickListeners(button);
    if (button) button->onClick.Add(owner, handler);
}

void ReplaceOnClick(const std::vector<Ref<Button>>& buttons, const auto& owner, const auto& handler) {
    for (Button* button : buttons) ReplaceOnClick(button, owner, handler);
}

}  // namespace ButtonExtensions

inline namespace GraphicExtensions {

inline void SetAlpha(Drawable& graphic, float alpha) { graphic.color.a = alpha; }
/// Of the particles that are born from now on.
void SetAlpha(Particles& particles, float alpha);
/// Takes `durationPerUnit` seconds for the whole way from clear to opaque.
Tween DoAlpha(Drawable& graphic, float targetAlpha, float durationPerUnit);

/// Fits the font to the present text once, unless the text sizes itself anyway.
void ResizeFont(Text& text);
void SetTextAndResizeFont(Text& text, std::string_view value);

}  // namespace GraphicExtensions

/// Add `.OnComplete(owner, …)` to hear of the end.
inline namespace ScrollRectExtensions {

/// 0 is the bottom, 1 the top.
Tween ScrollVerticalToNormalizedPosition(ScrollView& scrollView, float endValue, float seconds,
                                         Ease ease = Ease::InOutQuad, float delay = 0);
inline Tween ScrollVerticalToTheEnd(ScrollView& scrollView, float seconds) {
    return ScrollVerticalToNormalizedPosition(scrollView, 0, seconds);
}

}  // namespace ScrollRectExtensions

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

constexpr bool IsLandscape(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::LandscapeLeft || orientation == DeviceOrientation::LandscapeRight;
}
constexpr bool IsPortrait(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::Portrait || orientation == DeviceOrientation::PortraitUpsideDown;
}

}  // namespace QFN
