#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

/// Gives its node a second place for a window that is wide enough to leave room beside a portrait column in its
/// middle, such as the city map's, so that a button can stand beside the column instead of over what it shows; the
/// node goes back to where it was drawn when the window narrows again.
class WideWindowPlacement : public Component {
public:
    static void Describe(TypeBuilder<WideWindowPlacement>& type);

    /// Whether a screen of this size, in pixels, is at least `minAspect` times as wide as it is high.
    [[nodiscard]] static bool IsWide(Vec2 screen, float minAspect);

private:
    struct Place {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Vec3 scale;
        float rotation;
    };

    void OnWake() override;
    void OnDestroy() override;
    void Fit();
    void Apply(const Place& place);

    /// Where the node goes in a wide window, as a node's rectangle is given.
    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f}, _sizeDelta{0, 0}, _position{0, 0};
    /// How much larger than it was drawn the node stands there, where the room beside the column lets what it shows be
    /// read as large as a tall window draws it.
    float _scale = 1;
    /// How far, in degrees, it turns there from how it was drawn, as a bubble's tail turns to the side it points from.
    float _rotation = 0;
    float _minAspect = 1.5f;

    Place _drawn;
    bool _placedWide = false;
};

}  // namespace QFN
