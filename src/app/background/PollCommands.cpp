#include "app/background/PollCommands.h"

#include "social/stealing/StealingManager.h"

namespace QFN {

void GetAllMessagesCommand::CommandExecutionStart(IContext& context) {
    // TODO(PlayerComEventsManager): GetAllMessages, and fail only if its answer says so
    Fail("Get All Messages request failed.");
}

void FetchStealsCommand::CommandExecutionStart(IContext& context) {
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
    // TODO(ICommandFactory): if that platform is logged in, GetFacebookRequests; push, past any pause, the command that
    // the factory makes of each request by its "type", skipping those that have none; with no list, fail with
    // "Requests list is null."
    Fail("Facebook is not logged in.");
}

}  // namespace QFN
