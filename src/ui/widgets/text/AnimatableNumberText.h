// A number that counts to its new value.
#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Tween.h"

namespace QFN {

class Text;

/// A number that counts up or down to its new value; with the slash form it shows "value/maximum".
class AnimatableNumberText : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<AnimatableNumberText>& type);

    void SetMaxScore(int max);
    void SetScoreInstant(int score);
    void SetScoreAnimated(int score, float duration);
    void SetScoreAnimated(int previous, int current, float duration);
    void KillIfNeeded() { _tween.Kill(); }

    [[nodiscard]] int Current() const { return _current; }
    /// "12 345", or "12 345/20 000".
    [[nodiscard]] std::string Format(int value) const;

protected:
    void InitWithContextInternal(IContext&) override { std::ignore = Label(); }

private:
    void Write(int value);
    void Count(float duration);
    [[nodiscard]] Text* Label();

    bool _grouping = true;
    bool _slashMax = false;
    int _max = 0, _current = 0, _previous = 0;
    Tween _tween;
    Ref<Text> _text;
};

}  // namespace QFN
