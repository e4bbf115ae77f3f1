// The steps of logging in, which run inside screen transitions and on the screen command queue.
#pragma once

#include "account/signin/AccountType.h"
#include "core/commands/CommandBase.h"

namespace QFN {

/// Completes the login on the device, within its first frame.
class LoginMarrickCommand : public CommandBase {
public:
    LoginMarrickCommand() { Code = CommandCode::LoginMarrickCommand; }

private:
    void CommandExecutionStart(IContext& context) override;
};

/// Logs in to the game server, and applies its progress if that wins.
class SendLoginMarrickCommand : public CommandBase {
public:
    explicit SendLoginMarrickCommand(bool applyChangesImmediately);

private:
    void CommandExecutionStart(IContext& context) override;

    bool _applyChangesImmediately;
};

/// Lets the player sign in with a provider.
class PlatformLoginCommand : public CommandBase {
public:
    explicit PlatformLoginCommand(AccountType accountType);

private:
    void CommandExecutionStart(IContext& context) override;

    AccountType _accountType;
};

/// Copies a provider's name and picture into the profile.
class LoadProfileInfoCommand : public CommandBase {
public:
    explicit LoadProfileInfoCommand(AccountType accountType);

private:
    void CommandExecutionStart(IContext& context) override;

    AccountType _accountType;
};

namespace LoginChains {

/// Signs in from the landing screen, as the command of the first transition.
[[nodiscard]] CommandPtr CreatePlatformLoginCommand(AccountType accountType);
/// Signs in from the running game.
[[nodiscard]] CommandPtr CreatePlatformLoginAndRestartCommand(AccountType accountType);

}  // namespace LoginChains
}  // namespace QFN
