#pragma once

#include <memory>
#include <string>

#include "config_catalog/ConfigVersionInfo.h"
#include "core/events/IGameMessenger.h"
#include "engine/runtime/Promise.h"

// What the answers of the server's core commands tell the services above the network, through the game's messenger.
namespace QFN {

/// Keeps the day's trivia that the server names when a session resumes: the account manager.
class ITriviaKeeper {
public:
    virtual ~ITriviaKeeper() = default;
    virtual void SetTrivia(const std::string& currentTrivia, bool resetTrivia) = 0;
};

class AccountCommandBase {
public:
    virtual ~AccountCommandBase() = default;
    virtual void Execute(ITriviaKeeper& accountManager) = 0;
};

class AccountManagerMessage : public CommandMessage<AccountCommandBase> {
public:
    using CommandMessage::CommandMessage;
};

/// What the server says when a session is resumed.
class ResumeGameCommand : public AccountCommandBase {
public:
    ResumeGameCommand(std::string sessionId, std::string currentTrivia, bool resetTrivia)
        : SessionId(std::move(sessionId)), CurrentTrivia(std::move(currentTrivia)), ResetTrivia(resetTrivia) {}

    void Execute(ITriviaKeeper& accountManager) override { accountManager.SetTrivia(CurrentTrivia, ResetTrivia); }

    std::string SessionId;
    std::string CurrentTrivia;
    bool ResetTrivia;
};

/// Takes in the configs that the server answers with: the configs' loader.
class IServerConfigsReceiver {
public:
    virtual ~IServerConfigsReceiver() = default;
    virtual Promise<> ProcessServerConfig(ConfigsAnswer configs) = 0;
};

/// What a ConfigMessage carries to the loader.
class ConfigCommand {
public:
    virtual ~ConfigCommand() = default;
    virtual void Execute(IServerConfigsReceiver& loader) = 0;
};

class LoadConfigsFromServer : public ConfigCommand {
public:
    explicit LoadConfigsFromServer(ConfigsAnswer configs) : _configs(std::move(configs)) {}
    void Execute(IServerConfigsReceiver& loader) override { loader.ProcessServerConfig(_configs); }

private:
    ConfigsAnswer _configs;
};

class ConfigMessage : public CommandMessage<ConfigCommand> {
public:
    using CommandMessage::CommandMessage;
};

}  // namespace QFN
