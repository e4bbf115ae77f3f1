/*
 * Carries a controller through its life: Init injects the services, SetView hands over the view,
 * and Show and Hide switch the view, the close button and the tickables on and off. Actions that
 * arrive before the view is ready wait in a queue until TriggerDoWhenReady empties it.
 */
#include "ui/framework/views/BaseController.h"

#include "base/TypeName.h"
#include "core/routines/ITickSystem.h"
#include "log/BDebug.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void IController::Init(IContext& previousContext) {
    previousContext.Inject(ModalsBuilder, ScreensBuilder, _tickSystem);
}

void IController::SetView(ViewPresenter* view) {
    _view = view;
    BindView(view);
}

void IController::DoWhenReady(std::function<void()> action) {
    _cachedDoWhenReadyAction.push_back(std::move(action));
    if (IsReady()) TriggerDoWhenReady();
}

void IController::TriggerDoWhenReady() {
    // The queue is emptied before the actions run, so one that calls DoWhenReady again does not
    // change the list being walked.
    for (const auto& action : std::exchange(_cachedDoWhenReadyAction, {}))
        if (action) action();
}

void IController::Show() {
    if (_view && IsReady()) {
        // Removing first keeps a second Show without a Hide from subscribing twice, which would
        // run the close handler twice for one click.
        _view->OnCloseClicked.Remove(this, &IController::OnCloseButtonClicked);
        _view->OnCloseClicked.Add(this, &IController::OnCloseButtonClicked);
        _view->Show();
        OnShow();
        Shown();
    } else {
        BDebug::LogError(LogCat::CoreViews, "Can't show not ready view {}", TypeName(typeid(*this)));
    }
    for (ITickable* tickable : _tickables)
        if (tickable) _tickSystem->Add(tickable);
}

void IController::Hide() {
    OnHide();
    for (ITickable* tickable : _tickables)
        if (tickable && _tickSystem) _tickSystem->Remove(tickable);
    OnClose();
    if (!_view) return;
    _view->OnCloseClicked.Remove(this, &IController::OnCloseButtonClicked);
    _view->Hide();
}

void IController::RegisterTickable(ITickable* tickable) {
    if (std::ranges::count(_tickables, tickable, &Ref<ITickable>::Get) == 0) _tickables.emplace_back(tickable);
}

}  // namespace QFN
