/*
 * Takes a pop-up's controller from set-up to hiding: Init and SetView pass the context on to the
 * view, ShowModal asks the builder for a turn, and Show and HideModal listen to the close button
 * and stop listening.
 */
#include "ui/framework/modals/BaseModalsController.h"

#include "core/audio/AudioProxy.h"
#include "engine/runtime/Guard.h"

namespace QFN {

void IModalsController::Init(IContext& previousContext) {
    IController::Init(previousContext);
    if (_contextForView) return;
    OnInitializeByContext(previousContext);
    OnContextInitialized();
    _contextForView = &previousContext;
}

void IModalsController::SetView(ViewPresenter* view) {
    if (!view || !_contextForView) return;
    // Taking the context empties the field, so a second SetView without a new Init ends at the
    // check above.
    view->Init(*std::exchange(_contextForView, nullptr));
    IController::SetView(view);
    OnSetView();
}

void IModalsController::ShowModal(ShowMode showMode, std::string tag, ModalSetupParams setupParams) {
    ModalsBuilder->Show(this, showMode, std::move(tag), std::move(setupParams));
}

void IModalsController::Show() {
    if (ViewPresenter* view = GetView()) {
        PlayOpenningSound();
        // Removed first, so that showing a pop-up that is already open leaves a single listener.
        view->OnCloseButtonEvent.Remove(this, &IModalsController::OnCloseButton);
        view->OnCloseButtonEvent.Add(this, &IModalsController::OnCloseButton);
    }
    IController::Show();
}

void IModalsController::HideModal() {
    if (ViewPresenter* view = GetView()) view->OnCloseButtonEvent.Remove(this, &IModalsController::OnCloseButton);
    // A hook that throws must not leave a closed pop-up holding up the queue.
    Guard("Hiding a pop-up", [this] { IController::Hide(); });
    if (ModalsBuilder) ModalsBuilder->Hide(*this);
    OnPostHide();
}

void IModalsController::OnDiscard() {
    // Cleared before it runs, so that a discard from inside the callback does not call it again.
    if (const auto callback = std::exchange(_discardCallback, nullptr)) callback();
}

void IModalsController::OnCloseButton() { GetView()->HideFromCloseButton(); }

void IModalsController::PlayOpenningSound() { AudioProxy::PlaySound("GenericPopupAppearing"); }

}  // namespace QFN
