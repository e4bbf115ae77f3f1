/*
 * Gives a screen's controller a context of its own on the first Init, and passes hiding on to the
 * builder and transitions on to the view. Init must come before SetView, which hands that context
 * to the view.
 */
#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

void IScreensController::Init(IContext& previousContext) {
    // A later Init keeps the context; after DisposeContext the next one builds a new one.
    const bool isFirst = !Context;
    if (isFirst) Context = InitializeContext(previousContext);
    IController::Init(*Context);
    if (isFirst) OnContextInitialized();
}

std::shared_ptr<IContext> IScreensController::InitializeContext(IContext& previousContext) {
    const auto context = std::make_shared<ScreenContext>();
    // Runs before the previous context is linked, so OnInitializeByContext cannot count on
    // services from there.
    OnInitializeByContext(*context);
    context->RegisterContext(&previousContext);
    return context;
}

void IScreensController::SetView(ViewPresenter* view) {
    if (view) view->Init(*Context);
    IController::SetView(view);
}

void IScreensController::DisposeContext() {
    if (Context) Context->Releaser().ReleaseContext();
    Context.reset();
}

void IScreensController::Hide() {
    IController::Hide();
    if (ScreensBuilder) ScreensBuilder->Hide(*this);
}

void IScreensController::TransitionStarted() {
    OnTransitionStarted();
    if (auto* view = dynamic_cast<ScreensViewPresenter*>(GetView())) view->TransitionStarted();
}

void IScreensController::TransitionCompleted() {
    OnTransitionCompleted();
    if (auto* view = dynamic_cast<ScreensViewPresenter*>(GetView())) view->TransitionCompleted();
}

}  // namespace QFN
