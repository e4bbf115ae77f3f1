#pragma once

#include "core/context/ScopedContext.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

/// What all screens' controllers share: a context of their own, which lasts until the screen is disposed of.
class IScreensController : public IController {
public:
    void Init(IContext& previousContext) override;
    void SetView(ViewPresenter* view) override;
    void DisposeContext() override;
    void Hide() override;

    /// Early in every change to this screen; the view may still be loading.
    virtual void OnScreenCreated() {}
    /// The player is leaving, and has arrived (or stays, after a change that failed).
    void TransitionStarted();
    void TransitionCompleted();
    /// Low memory spares this screen while one of its group is on display.
    [[nodiscard]] virtual bool IsInSameGroup(ScreenType screenType) const { return false; }

protected:
    virtual std::shared_ptr<IContext> InitializeContext(IContext& previousContext);
    /// Adds the screen's own services. Resolve from Context in OnContextInitialized, which follows.
    virtual void OnInitializeByContext(ScreenContext& context) {}
    virtual void OnTransitionStarted() {}
    virtual void OnTransitionCompleted() {}

    std::shared_ptr<IContext> Context;
};

template <class T>
class BaseScreensController : public BaseController<T, IScreensController> {};

}  // namespace QFN
