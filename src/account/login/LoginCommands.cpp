/*
 * Implements the login steps as commands and joins them into two chains. Each step resolves its
 * services from the context as it starts; the platform sign-in and the server login are settled
 * later, by the answer to a callback. Both chains begin with those two steps, then one completes
 * the login on the device and loads the profile, while the other restarts the game. The steps hand
 * no results to each other: they meet through the account manager.
 */
#include "account/login/LoginCommands.h"

#include "account/login/AccountManager.h"
#include "account/signin/PlatformManager.h"
#include "core/commands/CompositeCommands.h"
#include "core/commands/SmallCommands.h"
#include "core/notifications/INotificationManager.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"

namespace QFN {
namespace {

constexpr auto NotReachable = "Network not reachable.";

bool IsReachable(IContext& context) { return context.Resolve<INetworkStatusObserver>().IsNetworkReachable(); }

}  // namespace

void LoginMarrickCommand::CommandExecutionStart(IContext& context) {
    std::string notificationId, notificationType;
    // The notification manager is optional: without it both strings stay empty and the login still
    // goes ahead. The id and type are read before the notification is consumed, since they
    // describe the one that opened the app.
    if (const auto notifications = context.TryResolve<INotificationManager>()) {
        notificationId = notifications->GetAppOpenNotificationId();
        notificationType = notifications->GetAppOpenNotificationType();
        notifications->ConsumeOpenNotification();
    }
    context.Resolve<IAccountManager>().LoginMarrick(notificationId, notificationType);
    Succeed();
    Execute(context);
}

SendLoginMarrickCommand::SendLoginMarrickCommand(bool applyChangesImmediately)
    : _applyChangesImmediately(applyChangesImmediately) {
    Code = CommandCode::LoginMarrickCommand;
}

void SendLoginMarrickCommand::CommandExecutionStart(IContext& context) {
    if (!IsReachable(context)) return Fail(NotReachable);
    const auto onAnswer = [this](bool success) {
        if (!success) return Fail("Login failed.");
        // The profile is updated before success is reported, so whatever waits for this command
        // finds the update made.
        AccountManager::UpdateUserProfile();
        Succeed();
    };
    context.Resolve<IAccountManager>().SendLoginCommand(_applyChangesImmediately, Bind(this, onAnswer));
}

PlatformLoginCommand::PlatformLoginCommand(AccountType accountType) : _accountType(accountType) {
    Code = CommandCode::FacebookLogin;
    MaxExecutionTimeInternal = 300;
}

void PlatformLoginCommand::CommandExecutionStart(IContext& context) {
    if (!IsReachable(context)) return Fail(NotReachable);
    // Only an absent id fails this step. One that is present but empty passes here and is stopped
    // by the check in LoadProfileInfoCommand.
    const auto onSignedIn = [this](const std::optional<std::string>& userId) {
        userId ? Succeed() : Fail(fmt::format("Platform uid is null for {}", _accountType));
    };
    context.Resolve<IAccountManager>().GetPlatformManager(_accountType).Login(Bind(this, onSignedIn));
}

LoadProfileInfoCommand::LoadProfileInfoCommand(AccountType accountType) : _accountType(accountType) {
    Code = CommandCode::LoadFacebookProfileInfo;
}

void LoadProfileInfoCommand::CommandExecutionStart(IContext& context) {
    auto& account = context.Resolve<IAccountManager>();
    PlatformManager& provider = account.GetPlatformManager(_accountType);
    if (!provider.IsLoggedIn()) return Fail("Not logged in");
    if (provider.UserId().empty()) return Fail("Platform uid is empty");
    if (!provider.TryLoadProfileInfo()) {
        BDebug::LogDebugError("Social: platform profile failed to load.");
        return Fail("Load platform profile info request failed.");
    }
    Succeed();
    // Reached only after the provider's profile has loaded, so a failed load leaves the stored
    // offline info as it was.
    account.StoreOfflineInfo();
}

// The account type goes to the first and last steps, which must address the same provider. The
// server login is told not to apply changes at once.
CommandPtr LoginChains::CreatePlatformLoginCommand(AccountType accountType) {
    const auto chain = std::make_shared<CommandsSequence>();
    chain->Add<PlatformLoginCommand>(accountType);
    chain->Add<SendLoginMarrickCommand>(false);
    chain->Add<LoginMarrickCommand>();
    chain->Add<LoadProfileInfoCommand>(accountType);
    return chain;
}

// Here changes are applied at once and the restart comes last, so this chain has no device login
// or profile step of its own.
CommandPtr LoginChains::CreatePlatformLoginAndRestartCommand(AccountType accountType) {
    const auto chain = std::make_shared<CommandsSequence>();
    chain->Add<PlatformLoginCommand>(accountType);
    chain->Add<SendLoginMarrickCommand>(true);
    chain->Add<RestartGameCommand>();
    return chain;
}

}  // namespace QFN
