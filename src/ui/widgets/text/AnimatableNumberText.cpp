/*
 * Writes a number into the text on its own node, either at once or by counting from one value to
 * another. The setters end the running count, store the new values and then write or start
 * counting, and everything shown passes through one formatter.
 */
#include "ui/widgets/text/AnimatableNumberText.h"

#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN {
namespace {

std::string Grouped(int value) {
    std::string digits = std::to_string(std::abs(value));
    // Works from the right, so that earlier positions stay valid: 1234567 becomes "1234 567" and
    // then "1 234 567". Three digits or fewer get no space.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, " ");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void AnimatableNumberText::Describe(TypeBuilder<AnimatableNumberText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_grouping, _slashMax, _max, SetMaxScore, SetScoreInstant);
}

Text* AnimatableNumberText::Label() {
    // Looked up on first use, so a score may be set before the context arrives.
    if (!_text) _text = GetNode().Get<Text>();
    return _text.Get();
}

std::string AnimatableNumberText::Format(int value) const {
    const auto number = [this](int shown) { return _grouping ? Grouped(shown) : std::to_string(shown); };
    return _slashMax ? number(value) + "/" + number(_max) : number(value);
}

void AnimatableNumberText::Write(int value) {
    if (Text* label = Label()) label->SetText(Format(value));
}

void AnimatableNumberText::SetMaxScore(int max) {
    _max = max;
    // A running count goes on, and takes up the new maximum with its next step.
    Write(_current);
}

void AnimatableNumberText::SetScoreInstant(int score) {
    _tween.Kill();
    _previous = std::exchange(_current, score);
    Write(_current);
}

void AnimatableNumberText::SetScoreAnimated(int score, float duration) {
    // Ended before Count writes the first number, because the old count's end handler writes
    // `_current` to the same label.
    _tween.Kill();
    _previous = std::exchange(_current, score);
    Count(duration);
}

void AnimatableNumberText::SetScoreAnimated(int previous, int current, float duration) {
    _tween.Kill();
    _previous = previous;
    _current = current;
    Count(duration);
}

// A count that is stopped shows where it was going, never a number on the way.
void AnimatableNumberText::Count(float duration) {
    Write(_previous);
    _tween = Tweens::Value(this, _previous, _current, duration, [this](int shown) { Write(shown); })
                 .SetEase(Ease::Linear)
                 .OnEnd(this, [this] { Write(_current); });
}

}  // namespace QFN
