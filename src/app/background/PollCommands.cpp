#include "app/background/PollCommands.h"

#include "account/login/IAccountManager.h"
#include "social/inbox/PlayerComEventsManager.h"
#include "social/signin/FacebookManager.h"
#include "social/stealing/StealingManager.h"

namespace QFN {

void GetAllMessagesCommand::CommandExecutionStart(IContext& context) {
    const Service<PlayerComEventsManager> events = context.TryResolve<PlayerComEventsManager>();
    if (!events) return Fail("Get All Messages request failed.");
    events->GetAllMessages(
        Bind(this, [this](bool success) { success ? Succeed() : Fail("Get All Messages request failed."); }));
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
    auto* facebook =
        dynamic_cast<FacebookManager*>(context.Resolve<IAccountManager>().TryGetPlatformManager(AccountType::Facebook));
    if (!facebook || !facebook->IsLoggedIn()) return Fail("Facebook is not logged in.");
    facebook->GetFacebookRequests(Bind(this, [this](const std::optional<std::vector<Data>>& requests) {
        if (!requests) return Fail("Requests list is null.");
        // TODO(ICommandFactory): push, past any pause, the command that the factory makes of each request by its
        // "type", skipping those that have none
        Succeed();
    }));
}

}  // namespace QFN
