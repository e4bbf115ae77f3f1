#pragma once

#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

/// On a column of a pop-up's parts: in a wide window the parts stand side by side, so that the pop-up takes the
/// window's width rather than its height and is drawn the larger for it, and the nodes of `_grown` grow by `_growth`,
/// their rectangles and what they hold alike, into the room that this leaves; the nodes of `_underFirst` leave their
/// part for the end of the first one, under it, where a part drawn short leaves room that a long one lacks. On a row,
/// such as a pop-up's tabs, the parts stand one above another there, beside what the row stood over. A tall window
/// keeps the line as drawn.
class WideWindowRow : public Component {
public:
    static void Describe(TypeBuilder<WideWindowRow>& type);

private:
    struct Drawn {
        Vec2 size;
        std::vector<Vec3> scales;
    };
    struct DrawnPlace {
        Node* parent = nullptr;
        int index = 0;
    };

    void OnWake() override;
    void OnDestroy() override;
    void Fit();
    void Grow(bool wide);
    void Move(bool wide);

    float _spacing = 40;
    std::vector<Ref<Node>> _grown;
    float _growth = 1;
    std::vector<Ref<Node>> _underFirst;
    float _minAspect = 1.5f;

    float _drawnSpacing = 0;
    int _drawnAxis = 1;
    std::vector<Drawn> _drawn;
    std::vector<DrawnPlace> _drawnPlaces;
    bool _wide = false;
};

}  // namespace QFN
