#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class Canvas;

/// Draws a pop-up for the height of a wide window, on the root of its `Canvas`: as large as a tall window of that width
/// draws it, while its window fits the screen's height, and smaller only as far as a taller window needs. A tall
/// window, or one that is not wide enough, keeps the canvas's own size.
class WidePopupFit : public Component {
public:
    static void Describe(TypeBuilder<WidePopupFit>& type);

    /// The height, in the canvas's units, that the canvas is given in a wide window to hold a window of this height.
    [[nodiscard]] float HeightFor(float window) const;

private:
    void OnWake() override;
    void Update() override;
    void Fit();

    /// The pop-up's window, whose height it makes room for.
    Ref<Node> _window;
    /// Room kept above and below the window, for its ribbon and its close button.
    float _margin = 70;
    /// For a pop-up that moves its window off the middle to make room for a panel over it: while the window stands
    /// off, the room takes in its offset on both sides and this much more for the panel. None by default, when the
    /// offset is not looked at.
    float _panelRoom = 0;
    /// The least height of the canvas, as a tall window's width: no pop-up is drawn larger than there.
    float _least = 1080;
    float _minAspect = 1.5f;

    Ref<Canvas> _canvas;
    Vec2 _drawnFor{0, 0};
};

}  // namespace QFN
