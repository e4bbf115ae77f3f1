#pragma once

#include "core/events/ReactiveFlag.h"

namespace QFN {

/// What the rest of the game reads of the lessons while one runs. Each flag is true while the running sequence lesson
/// or the running just-in-time lesson asks for it. Implemented by the tutorial's playback, which lives for the app's
/// run.
class ITutorialPlaybackController {
public:
    virtual ~ITutorialPlaybackController() = default;

    [[nodiscard]] virtual bool IsTutorialStepRunning() const = 0;
    /// A running lesson shows a bubble that waits for a tap, or lights what the player is to tap, over the screen.
    [[nodiscard]] virtual bool IsTutorialHoldingTheScreen() const = 0;
    /// The pop-up queue holds back what is queued to show later; the map counts as blocked.
    [[nodiscard]] virtual ReactiveFlag& IsTutorialShouldBlockNonImmediatePopupsDisplay() = 0;
    /// The city map does not scroll.
    [[nodiscard]] virtual ReactiveFlag& IsTutorialShouldBlockMapScroll() = 0;
    /// The HUD stays on screen.
    [[nodiscard]] virtual ReactiveFlag& IsTutorialShouldForceShowHUD() = 0;
    /// The overlay that asks to turn the phone upright hides the lesson.
    [[nodiscard]] virtual ReactiveFlag& ShouldBeHiddenBySideOverlay() = 0;
};

}  // namespace QFN
