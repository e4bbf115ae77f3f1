/*
 * Turns a pop-up's type into its controller and passes showing and hiding on to the manager.
 * Register stores the class, Create reuses the cached pair or asks the manager for one, and the
 * start of a screen change hides everything. InitializeByContext must run before a registered
 * pop-up is made, since that needs the manager and the default context.
 */
#include "ui/framework/modals/ModalsBuilder.h"

#include "core/screens/IScreensManager.h"
#include "log/BDebug.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/modals/ModalsManager.h"

namespace QFN {

IModalsController* IModalsBuilder::TryCreateModalView(ModalsType type) {
    return dynamic_cast<IModalsController*>(Create(type));
}

bool IModalsBuilder::ShowModal(ModalsType type, ShowMode showMode, std::string tag) {
    const Ref<IModalsController> controller = CreateModalView(type);
    if (controller) controller->ShowModal(showMode, std::move(tag));
    return controller;
}

void IModalsBuilder::ReportMissing(ModalsType type) {
    BDebug::LogError(LogCat::Modals, "Can't find modal view for {}", type);
}

void ModalsBuilder::InitializeByContext(IContext& context) {
    _defaultContext = &context;
    context.Inject(_modalsManager);
    context.Resolve<IScreensManager>().OnScreenChangingStarted.Add(this, &ModalsBuilder::OnScreenChanging);
}

void ModalsBuilder::Register(ModalsType type, ControllerClass controller) {
    _viewsFactory.insert_or_assign(type, controller);
    // Forgets the pair made from an earlier class, so that the next Create asks the manager again
    // with the new one.
    _cacheDict.erase(type);
}

IController* ModalsBuilder::Create(ModalsType type) {
    const auto registered = _viewsFactory.find(type);
    if (registered == _viewsFactory.end()) return nullptr;
    // The cache holds weak pointers and keeps no pair alive: one that is gone locks to null and is
    // asked for again.
    ControllerViewPtr pair = _cacheDict[type].lock();
    // A view that could not be loaded gets another try.
    if (!pair || !pair->Controller->IsAlive() || pair->LoadFailed)
        _cacheDict[type] = pair = _modalsManager->GetOrCreateController(type, registered->second, *_defaultContext);
    return pair ? pair->Controller.get() : nullptr;
}

void ModalsBuilder::Show(IModalsController* controller, ShowMode showMode, std::string tag,
                         ModalSetupParams setupParams) {
    _modalsManager->PushModal(controller, showMode, std::move(tag), std::move(setupParams));
}

void ModalsBuilder::Hide(IModalsController& controller) {
    // Without a manager there is no queue or stack to leave, so the call does nothing.
    if (_modalsManager) _modalsManager->HideModal(controller);
}

void ModalsBuilder::OnScreenChanging() { _modalsManager->HideAllModals(); }

}  // namespace QFN
