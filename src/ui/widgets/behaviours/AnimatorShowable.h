#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace QFN {

QFN_ENUM(VisibilityState, int, Hidden, TurningHidden, Visible, TurningVisible);

class IAnimatedShowable {
public:
    virtual ~IAnimatedShowable() = default;
    [[nodiscard]] virtual VisibilityState GetVisibility() const = 0;
    virtual void Hide(bool immediately) = 0;
    virtual void Show(bool immediately) = 0;

    /// Neither holds while it is turning.
    [[nodiscard]] bool IsHidden() const { return GetVisibility() == VisibilityState::Hidden; }
    [[nodiscard]] bool IsVisible() const { return GetVisibility() == VisibilityState::Visible; }
};

/// Shows and hides through the flag "Show" of the animator on its node, whose states "Visible" and "Hidden" set the
/// two fields to tell that they have been reached.
class AnimatorShowable : public Component, public IAnimatedShowable {
public:
    static void Describe(TypeBuilder<AnimatorShowable>& type);

    [[nodiscard]] VisibilityState GetVisibility() const override { return visibility; }
    void Hide(bool immediately) override { Turn(false, immediately); }
    void Show(bool immediately) override { Turn(true, immediately); }

    bool animIsVisible = false, animIsHidden = false;

private:
    void Update() override;
    void Turn(bool visible, bool immediately);

    VisibilityState visibility = VisibilityState::Hidden;
};

}  // namespace QFN
