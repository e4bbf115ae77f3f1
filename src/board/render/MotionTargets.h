// What a tile's motion controller tells the tile's view.
#pragma once

namespace QFN::Match3 {

class IPositionUpdatable {
public:
    virtual ~IPositionUpdatable() = default;
    /// After every change of the position.
    virtual void UpdatePositionDependentProperties() = 0;
};

class IFadable {
public:
    virtual ~IFadable() = default;
    /// Hides the tile, and lets it fade in as it falls from the row `start` to the row `end`.
    virtual void ActivateFadeIn(float start, float end) = 0;
};

}  // namespace QFN::Match3
