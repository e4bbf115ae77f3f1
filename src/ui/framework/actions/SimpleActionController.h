#pragma once

#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// Runs the named actions. Owned by the app context.
class SimpleActionController : public ContextService {
public:
    void InitializeByContext(IContext& context) override { _context = &context; }

    /// An unknown name does nothing. What the action throws reaches the caller.
    Promise<> ExecuteAction(std::string_view action, const ActionParams& actionParams = {});
    /// Never null: any other name gives an action that opens the pop-up of that ModalsType.
    [[nodiscard]] static std::unique_ptr<ISimpleAction> TryGetAction(std::string_view action);

private:
    Ref<IContext> _context;
};

}  // namespace QFN
