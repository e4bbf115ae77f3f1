/*
 * Helpers over buttons, texts, particles and scroll views. The two tween builders work out a
 * duration or a clamped target and leave the animating to Tweens. The text helpers refit the font
 * only where the text doesn't size itself.
 */
#include "core/ui/UiExtensions.h"

#include "engine/animation/Particles.h"
#include "engine/animation/Tweens.h"
#include "engine/text/Text.h"
#include "engine/ui/ScrollView.h"

namespace QFN {

void ButtonExtensions::RemoveOnClickListeners(Button* button) {
    if (button) button->onClick.Clear();
}

void ButtonExtensions::RemoveOnClickListeners(const std::vector<Ref<Button>>& buttons) {
    for (Button* button : buttons) RemoveOnClickListeners(button);
}

void GraphicExtensions::SetAlpha(Particles& particles, float alpha) { particles.startColor.a = alpha; }

Tween GraphicExtensions::DoAlpha(Drawable& graphic, float targetAlpha, float durationPerUnit) {
    // The duration is fixed from the alpha at the call: from 0.25 to 1 at 2 seconds per unit takes
    // 1.5 seconds.
    return Tweens::Fade(graphic, targetAlpha, std::abs(targetAlpha - graphic.color.a) * durationPerUnit);
}

void GraphicExtensions::ResizeFont(Text& text) {
    if (!text.autoSize) text.FitOnce();
}

void GraphicExtensions::SetTextAndResizeFont(Text& text, std::string_view value) {
    // An equal value also skips the fit, so after a change of the text's box alone, ResizeFont has
    // to be called directly.
    if (text.GetText() == value) return;
    text.SetText(value);
    ResizeFont(text);
}

Tween ScrollRectExtensions::ScrollVerticalToNormalizedPosition(ScrollView& scrollView, float endValue, float seconds,
                                                               Ease ease, float delay) {
    ScrollView* view = &scrollView;
    return Tweens::Property(
               view, [view] { return view->VerticalFraction(); },
               [view](float fraction) { view->SetVerticalFraction(fraction); }, Clamp01(endValue), seconds)
        .SetEase(ease)
        .SetDelay(delay);
}

}  // namespace QFN
