#pragma once

#include "core/screens/ScreenType.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IScreensController;
class ViewPresenter;

/// Tells which screen is on display, and of each change. To make one, use IScreensBuilder.
class IScreensManager {
public:
    virtual ~IScreensManager() = default;

    /// Null before the first screen. It changes late in a change.
    [[nodiscard]] virtual IScreensController* GetCurrentController() const = 0;
    /// Already the target while a change runs.
    [[nodiscard]] virtual ScreenType GetCurrentScreenType() const = 0;
    [[nodiscard]] virtual ScreenType GetPreviousScreenType() const = 0;
    [[nodiscard]] virtual ScreenType GetTransitionTargetScreenType() const = 0;
    [[nodiscard]] virtual int GetVisitsCountPerSession(ScreenType screenType) const = 0;
    [[nodiscard]] virtual bool IsTransitionInProgress() const = 0;
    /// From 0 to 1.
    [[nodiscard]] virtual float TransitionProgress() const = 0;
    /// The game restarts in place of the next change.
    virtual void RequestRestart() = 0;

    // In the order of a change that succeeds. Controllers and views may be null.
    /// The target, and the controller that is being left.
    Signal<ScreenType, IScreensController*> OnScreenChangingStarted;
    /// The new screen is ready behind the transition.
    Signal<ScreenType> OnScreenTransitionComplete;
    /// The old screen is gone.
    Signal<ScreenType, IScreensController*> ScreenCreated;
    /// The change is over. After one that failed, this names the screen that stayed.
    Signal<ScreenType, IScreensController*, ViewPresenter*> OnScreenChanged;
    /// Follows OnScreenChanged, with the target.
    Signal<ScreenType> OnFailedScreenTransition;
};

}  // namespace QFN
