#pragma once

#include <functional>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

/// Darkens all but the board, while the player peeks at it from the out-of-moves pop-up. Owned by a node of that.
class OutOfMovesMatch3BoardViewer : public Component {
public:
    static void Describe(TypeBuilder<OutOfMovesMatch3BoardViewer>& type);

    /// Takes the board's upper and lower edge, in the world.
    void ShowScrimAtPositions(float top, float bottom);
    void HideScrims(std::function<void()> callback = {});

private:
    static Tween Slide(Node& scrim, float to, float duration, Ease ease);

    /// The bands above and below, with their pivots on the edges that face the board.
    Ref<Node> _scrim1, _scrim2;
    float _yOffset = 27;
    float _originDistance = 1000;
    float _showDuration = 0.25f, _hideDuration = 0.25f;
    Ease _showScrimEase = Ease::OutSine, _hideScrimEase = Ease::InSine;
};

}  // namespace QFN
