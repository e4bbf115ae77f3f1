/*
 * Finds actions by name and runs them. A shared table maps each name to a factory, and a new
 * action is made for every request. ExecuteAction treats an unknown name as nothing to do, while
 * TryGetAction takes it for the name of a pop-up to open.
 */
#include "ui/framework/actions/SimpleActionController.h"

#include "base/StackTrace.h"
#include "base/TypeName.h"
#include "log/BDebug.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {
namespace {

template <class Action>
std::unique_ptr<ISimpleAction> Make() {
    return std::make_unique<Action>();
}

// Built on first use, so Register can be called during static initialization. The transparent
// comparison lets a string_view be looked up without making a string.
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

/// The error's type and text, then those of each error that it was raised over, a line each.
std::string Chain(const std::exception& error) {
    std::string text = fmt::format("{}: {}", TypeName(typeid(error)), error.what());
    try {
        // Throws the inner error if there is one and otherwise returns, which ends the recursion.
        // An error A raised over B gives A's line, then B's.
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += "\n" + Chain(inner);
    } catch (...) {
        text += "\nan error that is no exception";
    }
    return text;
}

/// An action that cannot be made is logged with every name that can, and is taken as no action.
std::unique_ptr<ISimpleAction> FindOrLog(std::string_view name) {
    try {
        // An unknown name returns null without a log; only a factory that throws reaches the
        // handler below.
        return Find(name);
    } catch (const std::exception& error) {
        std::string handlers;
        int number = 0;
        for (const auto& registered : Registered() | std::views::keys)
            handlers += fmt::format("{}{}. {}", handlers.empty() ? "" : "\n", number++, registered);
        BDebug::LogError(LogCat::General, "while executing action {} with handlers:\n{}\nexception:\n{}\n{}", name,
                         handlers, Chain(error), CurrentStackTrace());
        return nullptr;
    }
}

}  // namespace

Promise<> SimpleActionController::ExecuteAction(std::string_view action, const ActionParams& actionParams) {
    const auto found = FindOrLog(action);
    // Only the making of the action is guarded: what Execute throws goes on to the caller.
    return found ? found->Execute(*_context, actionParams) : Promise<>::Resolved();
}

void OpenGenericModal::Run(IContext& context, const ActionParams& params) {
    // The name is first checked here, so a wrong one is logged when the action runs, not when it
    // is made.
    const auto type = ParseEnum<ModalsType>(_modalTypeName, true);
    if (!type) return BDebug::LogError(LogCat::Modals, "Can't find modal type for {}", _modalTypeName);
    IModalsBuilder& builder = context.Resolve<IModalsBuilder>();
    IModalsController* modal = builder.TryCreateModalView(*type);
    if (!modal) return BDebug::LogError(LogCat::Modals, "Can't find modal view for {}", *type);
    builder.Show(modal, ShowMode::Delayed, {}, {});
}

void SimpleActionController::Register(std::string_view action, Factory factory) {
    // Registering a name again replaces its factory, the built-in ShowScreen included.
    Registered().insert_or_assign(std::string(action), factory);
}

std::unique_ptr<ISimpleAction> SimpleActionController::TryGetAction(std::string_view action) {
    if (auto found = Find(action)) return found;
    return std::make_unique<OpenGenericModal>(std::string(action));
}

}  // namespace QFN
