#pragma once

#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// Queues the pop-up that has that name, in any case, or that number.
class OpenGenericModal : public InstantAction {
public:
    explicit OpenGenericModal(std::string modalTypeName) : _modalTypeName(std::move(modalTypeName)) {}

private:
    void Run(IContext& context, const ActionParams& params) override;

    std::string _modalTypeName;
};

/// Runs the named actions. Owned by the app context.
class SimpleActionController : public ContextService {
public:
    void InitializeByContext(IContext& context) override { _context = &context; }

    /// An unknown name does nothing. What the action throws reaches the caller.
    Promise<> ExecuteAction(std::string_view action, const ActionParams& actionParams = {});
    /// Never null: any other name gives an action that opens the pop-up of that ModalsType.
    [[nodiscard]] static std::unique_ptr<ISimpleAction> TryGetAction(std::string_view action);

    using Factory = std::unique_ptr<ISimpleAction> (*)();
    /// Names an action of a feature. The app names them all at start-up, before any is looked up; a name given again
    /// takes the new factory.
    static void Register(std::string_view action, Factory factory);

private:
    Ref<IContext> _context;
};

}  // namespace QFN
