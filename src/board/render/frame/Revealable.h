// The parts of the board that fade in when a level starts.
#pragma once

#include "base/Math.h"

namespace QFN::Match3 {

class IRevealableBoardElement {
public:
    virtual ~IRevealableBoardElement() = default;

    virtual void Reveal(float time) = 0;
    virtual void Hide() = 0;
    /// In the world.
    [[nodiscard]] virtual Vec2 GetPosition() const = 0;
};

class IRevealablesContainer {
public:
    virtual ~IRevealablesContainer() = default;
    /// The elements last until the board is cleared or set up again.
    virtual void InsertRevealablesInto(std::vector<IRevealableBoardElement*>& list) = 0;
};

}  // namespace QFN::Match3
