#pragma once

#include "ui/framework/ModalsType.h"
#include "ui/framework/views/BaseController.h"

namespace QFN {

class IModalsController;

/// How features get at pop-ups: `_modals->CreateModalView<StoreModalController>(ModalsType::Store)->ShowModal()`.
class IModalsBuilder {
public:
    virtual ~IModalsBuilder() = default;

    /// In place of an earlier one for that type.
    template <class TController>
    void RegisterView(ModalsType type) {
        Register(type, ControllerClass::Of<TController>());
    }

    /// The one controller of that type, made on first use; its view may still be loading. Empty, with an error line,
    /// if no `TController` is registered for it.
    template <class TController = IModalsController>
    [[nodiscard]] Ref<TController> CreateModalView(ModalsType type) {
        auto* controller = dynamic_cast<TController*>(Create(type));
        if (!controller) ReportMissing(type);
        return controller;
    }
    /// Null, silently, for a type that is not registered.
    [[nodiscard]] IModalsController* TryCreateModalView(ModalsType type);
    /// For a pop-up that needs no setting up. False, with an error line, if it is not registered.
    bool ShowModal(ModalsType type, ShowMode showMode = ShowMode::Immediate, std::string tag = {});

    /// These two are the controllers'.
    virtual void Show(IModalsController* controller, ShowMode showMode, std::string tag,
                      ModalSetupParams setupParams) = 0;
    virtual void Hide(IModalsController& controller) = 0;
    /// The context that new controllers are given: the app's, from the login on.
    virtual void SetDefaultContext(IContext& context) = 0;

private:
    virtual void Register(ModalsType type, ControllerClass controller) = 0;
    virtual IController* Create(ModalsType type) = 0;
    static void ReportMissing(ModalsType type);
};

}  // namespace QFN
