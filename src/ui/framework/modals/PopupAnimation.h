#pragma once

#include "core/motion/ModalsSlideDownAnimation.h"
#include "engine/animation/Timeline.h"

namespace QFN {

/// The exit of the kit's pop-ups, whose entrance is the `motion` of their nodes. Nothing in the pop-up answers a tap
/// while its clip plays.
class PopupAnimation : public Timeline, public IModalsAnimation {
public:
    /// The pop-up moves in real time, so that it opens over a game that stands still.
    void Show() override;
    /// A Hide meanwhile is ignored.
    void Hide(std::function<void()> onCompleted) override;

private:
    void SetInteractable(bool interactable);
};

}  // namespace QFN
