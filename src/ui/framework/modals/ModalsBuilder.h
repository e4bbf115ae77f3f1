#pragma once

#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

class ModalsManager;
struct ControllerView;

/// Makes each pop-up's controller on first use, and closes all pop-ups when the screen changes. Owned by the global
/// context.
class ModalsBuilder : public ContextService, public IModalsBuilder {
public:
    void InitializeByContext(IContext& context) override;
    void SetDefaultContext(IContext& context) override { _defaultContext = &context; }
    void Show(IModalsController* controller, ShowMode showMode, std::string tag, ModalSetupParams setupParams) override;
    void Hide(IModalsController& controller) override;

private:
    void Register(ModalsType type, ControllerClass controller) override;
    IController* Create(ModalsType type) override;
    void OnScreenChanging();

    Ref<IContext> _defaultContext;
    Service<ModalsManager> _modalsManager;
    std::map<ModalsType, ControllerClass> _viewsFactory;
    std::map<ModalsType, std::weak_ptr<ControllerView>> _cacheDict;
};

}  // namespace QFN
