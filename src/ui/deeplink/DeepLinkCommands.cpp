/*
 * Carries out promotion and pop-up links by running the named action that the link's "action"
 * parameter chooses. Both commands copy the link's parameters when built, hold back in Execute
 * until the game is ready, and start the action in CommandExecutionStart. Both refuse an action
 * that implements IPayingAction. They treat a lesson differently: the promotion stays pending
 * until it is over, while the pop-up command fails at once. The pop-up command also resets the
 * manager's current link when it finishes.
 */
#include "ui/deeplink/DeepLinkCommands.h"

#include "base/Log.h"
#include "core/screens/IScreensManager.h"
#include "log/BDebug.h"
#include "ui/deeplink/IDeepLinkManager.h"
#include "ui/framework/ITutorialPlaybackController.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/actions/SimpleActionController.h"

namespace QFN::Deeplink {
namespace {

/// Every parameter as text, without "action".
ActionParams TextParams(const DeepLinkData& data) {
    ActionParams params;
    // Going through Param turns a null into empty text and a number into its JSON text, so 5
    // becomes "5".
    for (const auto& [key, value] : data.Params)
        if (key != "action") params[key] = data.Param(key);
    return params;
}

constexpr std::string_view RefusedPayment = "A link pays only a gift that the server issued";

/// A link's action that would credit what the link itself writes is refused: the gift link is the way to give.
bool PaysFromItsParameters(const ISimpleAction* action, std::string_view name) {
    // A null action is not a paying one: dynamic_cast of a null pointer gives null, so the callers
    // deal with a missing action themselves.
    if (!dynamic_cast<const IPayingAction*>(action)) return false;
    BDebug::LogError(LogCat::General, "{}: {}", RefusedPayment, name);
    return true;
}

}  // namespace

DeeplinkPromoCommand::DeeplinkPromoCommand(const DeepLinkData& data)
    : action(data.Param("action")), params(TextParams(data)) {}

// Most actions open their pop-up at once, which would come under a lesson's bubble or over its own pop-up.
void DeeplinkPromoCommand::Execute(IContext& context) {
    // Returning without the base call leaves the command Pending, so the next Execute asks again.
    // Once it has started, a lesson that begins later no longer holds it up.
    if (CurrentStatus == CommandStatus::Pending && DeepLinkOpenModalCommand::IsBlockedByTutorial(context)) return;
    CommandBase::Execute(context);
}

void DeeplinkPromoCommand::CommandExecutionStart(IContext& context) {
    // The check must come before ExecuteAction, since refusing afterwards could not take back what
    // the action had already credited.
    if (PaysFromItsParameters(SimpleActionController::TryGetAction(action).get(), action))
        return Fail(std::string(RefusedPayment));
    context.Resolve<SimpleActionController>()
        .ExecuteAction(action, params)
        .Then(this, [this] { Succeed(); })
        // A refused action leaves the command running until its time is up.
        .Catch(this, [](const std::exception& error) { Log::Exception("The link's action failed: {}", error.what()); });
}

DeepLinkOpenModalCommand::DeepLinkOpenModalCommand(const DeepLinkData& data) : params(TextParams(data)) {
    // Written after the link's own parameters are copied, so a link with "immediate=false" still
    // ends up with "true", the exact text that DeepLinkFactory::GetShowMode looks for.
    params["immediate"] = "true";
    actionName = data.Param("action");
    if (!actionName.empty()) deepLinkAction = SimpleActionController::TryGetAction(actionName);
}

bool DeepLinkOpenModalCommand::IsBlockedByTutorial(IContext& context) {
    const auto tutorial = context.TryResolve<ITutorialPlaybackController>();
    // Without a tutorial controller in the context nothing counts as blocked. DeeplinkPromoCommand
    // asks the same question.
    return tutorial && tutorial->IsTutorialShouldBlockNonImmediatePopupsDisplay().Value();
}

// The order of the checks matters. The wait for a screen comes first, so a lesson or a bad action
// cannot end the link during loading. The null check on the action comes before the code that uses
// it, and RunAction relies on it. A missing screens manager counts as ScreenType::None and
// therefore also waits.
void DeepLinkOpenModalCommand::Execute(IContext& context) {
    if (CurrentStatus != CommandStatus::Pending) return CommandBase::Execute(context);
    const auto screens = context.TryResolve<IScreensManager>();
    const ScreenType screen = screens ? screens->GetCurrentScreenType() : ScreenType::None;
    if (screen == ScreenType::None || screen == ScreenType::LoadingScreen || screen == ScreenType::LandingScreen)
        return;  // It waits for a screen that can hold a pop-up.
    if (screen == ScreenType::HelpingHands || screen == ScreenType::LevelScreen)
        return Finish(context, false, "A link's pop-up cannot open over a level");
    if (IsBlockedByTutorial(context)) return Finish(context, false, "A lesson holds the pop-ups back");
    if (!deepLinkAction) return Finish(context, false, "The link names no action");
    if (PaysFromItsParameters(deepLinkAction.get(), actionName))
        return Finish(context, false, std::string(RefusedPayment));
    // Only an action that implements IDeepLinkAction is asked whether it can run; others go ahead
    // without this check.
    if (auto* checked = dynamic_cast<IDeepLinkAction*>(deepLinkAction.get());
        checked && !checked->CanBeExecuted(context, params))
        return Finish(context, false, "The link's action has nothing to show");
    CommandBase::Execute(context);
}

void DeepLinkOpenModalCommand::CommandExecutionStart(IContext& context) {
    if (!params.contains("screen")) return RunAction(context);
    // The action may end after this call has returned, so the callbacks hold their own Ref and
    // test it before using the context.
    const Ref<IContext> keep(&context);
    ShowScreenAction()
        .Execute(context, ActionParams{{"screen", ToLower(params.GetOr("screen"))}})
        .Then(this,
              [this, keep] {
                  if (keep) RunAction(*keep);
              })
        .Catch(this, [this, keep](const std::exception& error) {
            if (keep) Finish(*keep, false, error.what());
        });
}

// Both outcomes of the action end the command as succeeded, whereas a screen that could not be
// shown beforehand ends it as failed.
void DeepLinkOpenModalCommand::RunAction(IContext& context) {
    const Ref<IContext> keep(&context);
    deepLinkAction->Execute(context, params)
        .Then(this,
              [this, keep] {
                  if (keep) Finish(*keep, true);
              })
        .Catch(this, [this, keep](const std::exception&) {
            if (keep) Finish(*keep, true);
        });
}

void DeepLinkOpenModalCommand::Finish(IContext& context, bool success, std::string message) {
    // The reset releases DeeplinkPriorityHandler::Show, which otherwise waits out its full time
    // limit. It is done for success and failure alike, before the command's result is set.
    if (const auto links = context.TryResolve<IDeepLinkManager>()) links->ResetCurrentDeepLink();
    if (success)
        Succeed();
    else
        Fail(std::move(message));
}

}  // namespace QFN::Deeplink
