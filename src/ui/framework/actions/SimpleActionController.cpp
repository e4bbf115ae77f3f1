#include "ui/framework/actions/SimpleActionController.h"

#include "log/BDebug.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {
namespace {

template <class Action>
std::unique_ptr<ISimpleAction> Make() {
    return std::make_unique<Action>();
}

std::map<std::string, SimpleActionController::Factory, std::less<>>& Registered() {
    static std::map<std::string, SimpleActionController::Factory, std::less<>> actions{
        {"ShowScreen", Make<ShowScreenAction>}};
    return actions;
}

std::unique_ptr<ISimpleAction> Find(std::string_view name) {
    const auto& actions = Registered();
    const auto found = actions.find(name);
    return found == actions.end() ? nullptr : found->second();
}

}  // namespace

Promise<> SimpleActionController::ExecuteAction(std::string_view action, const ActionParams& actionParams) {
    const auto found = Find(action);
    return found ? found->Execute(*_context, actionParams) : Promise<>::Resolved();
}

void OpenGenericModal::Run(IContext& context, const ActionParams& params) {
    const auto type = ParseEnum<ModalsType>(_modalTypeName, true);
    if (!type) return BDebug::LogError(LogCat::Modals, "Can't find modal type for {}", _modalTypeName);
    IModalsBuilder& builder = context.Resolve<IModalsBuilder>();
    IModalsController* modal = builder.TryCreateModalView(*type);
    if (!modal) return BDebug::LogError(LogCat::Modals, "Can't find modal view for {}", *type);
    builder.Show(modal, ShowMode::Delayed, {}, {});
}

void SimpleActionController::Register(std::string_view action, Factory factory) {
    Registered().insert_or_assign(std::string(action), factory);
}

std::unique_ptr<ISimpleAction> SimpleActionController::TryGetAction(std::string_view action) {
    if (auto found = Find(action)) return found;
    return std::make_unique<OpenGenericModal>(std::string(action));
}

}  // namespace QFN
