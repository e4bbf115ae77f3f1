#pragma once

#include "engine/animation/Tween.h"
#include "engine/runtime/Object.h"

namespace QFN {

class Node;
class ScrollView;

/// Centres a row of a vertical list in its viewport: at once from where the list starts, then in a glide to the row
/// wanted, as fast as 2000 units a second but never shorter than half a second.
class ScrollToAction : public Object {
public:
    static constexpr float CenteringSpeed = 2000, MinDuration = 0.5f;

    explicit ScrollToAction(ScrollView& scroller);

    /// `from`, when given, is centred at once; the glide to `to` lasts its time times `durationMultiplier` (0 jumps).
    /// Without `to` only `onScrollComplete` runs.
    void DoScrollVertical(const Node* from, const Node* to, float durationMultiplier,
                          std::function<void()> onScrollComplete = {});
    void Reset() { _tween.Kill(); }

private:
    /// The content's vertical position that centres the row, as far as the list's ends allow.
    [[nodiscard]] float CentringY(const Node& row) const;

    Ref<ScrollView> _scroller;
    Tween _tween;
};

}  // namespace QFN
