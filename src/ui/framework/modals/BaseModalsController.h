#pragma once

#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

/// What all pop-ups' controllers share. One is made on first use and lasts for the whole run.
class IModalsController : public IController {
public:
    void Init(IContext& previousContext) override;
    void SetView(ViewPresenter* view) override;

    virtual void ShowModal(ShowMode showMode = ShowMode::Immediate, std::string tag = {},
                           ModalSetupParams setupParams = {});
    /// Closes the pop-up, or takes it out of the queue.
    virtual void HideModal();
    void Show() override;
    void Hide() override { HideModal(); }
    void OnDiscard() override;

    /// Whether an immediate push shows it even while pop-ups are held back, as they are during a change of screen.
    [[nodiscard]] virtual bool CanBypassTransition() const { return false; }
    /// What it was pushed with, when its turn has come. The view may still be loading.
    virtual void Setup(const ModalSetupParamsBase& setupParams) {}

protected:
    /// Once: where to resolve services.
    virtual void OnInitializeByContext(IContext& context) {}
    /// Once: where to listen to the view.
    virtual void OnSetView() {}
    /// A tap on the close button, or the back key. An override may refuse to close.
    virtual void OnCloseButton();
    /// The manager has been told; the view may still be playing its exit.
    virtual void OnPostHide() {}
    virtual void PlayOpenningSound();

    std::function<void()> _discardCallback;

private:
    /// Held until a view takes it.
    Ref<IContext> _contextForView;
};

template <class T>
class BaseModalsController : public BaseController<T, IModalsController> {};

}  // namespace QFN
