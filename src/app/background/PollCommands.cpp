/*
 * Carries out the three background polls: messages, recent steals and Facebook requests. Each
 * looks up its manager when it starts, fails at once if that is missing, and otherwise asks for
 * the data and reports success or failure from the callback. The Facebook poll goes a step
 * further: it turns each request into a deep link command and puts it in the same queue that runs
 * the polls.
 */
#include "app/background/PollCommands.h"

#include "account/login/IAccountManager.h"
#include "account/signin/FacebookManager.h"
#include "app/background/AsyncCommandManager.h"
#include "base/Log.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/stealing/StealingManager.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/ICommandFactory.h"

namespace QFN {

void GetAllMessagesCommand::CommandExecutionStart(IContext& context) {
    // TryResolve lets a context without this manager end the poll as a failure.
    const Service<PlayerComEventsManager> events = context.TryResolve<PlayerComEventsManager>();
    if (!events) return Fail("Get All Messages request failed.");
    events->GetAllMessages(
        Bind(this, [this](bool success) { success ? Succeed() : Fail("Get All Messages request failed."); }));
}

void FetchStealsCommand::CommandExecutionStart(IContext& context) {
    // The missing manager is handled as in GetAllMessagesCommand, with the raw pointer taken from
    // the service for the check and the call.
    auto* stealing = context.TryResolve<StealingManager>().Get();
    if (!stealing) return Fail("Get All Messages request failed.");
    stealing->FetchRecentSteals(Bind(this, [this](bool success) {
        if (success)
            Succeed();
        else
            Fail("Get All Messages request failed.");
    }));
}

void GetFacebookRequestsCommand::CommandExecutionStart(IContext& context) {
    auto* facebook =
        dynamic_cast<FacebookManager*>(context.Resolve<IAccountManager>().TryGetPlatformManager(AccountType::Facebook));
    // Covers both a platform manager that is absent or of another class and a player who is not
    // signed in, so no request is sent in either case.
    if (!facebook || !facebook->IsLoggedIn()) return Fail("Facebook is not logged in.");
    // Looked up now and captured by value, because the callback has no context to ask.
    const Service<ICommandFactory> factory = context.Link<ICommandFactory>();
    const Service<IAsyncCommandManager> queue = context.Link<IAsyncCommandManager>();
    facebook->GetFacebookRequests(Bind(this, [this, factory, queue](const std::optional<std::vector<Data>>& requests) {
        // No list at all is a failure; an empty one runs through the loop and succeeds.
        if (!requests) return Fail("Requests list is null.");
        for (const Data& request : *requests) {
            // The answer may come after a restart let the services go.
            if (!request.IsMap() || !factory || !queue) continue;
            // A "type" that is not a string is passed on as an empty path. The whole request
            // becomes the link's parameters, so the command can read its other fields.
            Deeplink::DeepLinkData link{.Type = Deeplink::DeepLinkFactory::GetTypeFromPath(
                                            request["type"].IsString() ? request["type"].AsString() : ""),
                                        .Params = request.AsMap()};
            // A kind of request that no command carries out (an invite) is left, and the others still run.
            try {
                // The `true` gets the command past a pause: the answer has already been fetched,
                // and a refused push would lose it. A null command is left out.
                if (CommandPtr command = factory->MakeCommand(link.Type, link))
                    queue->PushCmd(std::move(command), true);
            } catch (const std::out_of_range& error) {
                Log::Warning("A request of the social network was skipped: {}", error.what());
            }
        }
        // Succeeds even if requests were skipped, and without waiting for the pushed commands,
        // which run after this one.
        Succeed();
    }));
}

}  // namespace QFN
