#pragma once

#include <functional>

#include "core/commands/CommandBase.h"

namespace QFN {

class IAsyncCommandManager;
class IController;

/// Runs an action and is done in the same call, without announcing a start.
class CustomActionCommand : public CommandBase {
public:
    explicit CustomActionCommand(std::function<void()> action) : _action(std::move(action)) {}
    void Execute(IContext& context) override;

private:
    std::function<void()> _action;
};

/// Stands in for a step that takes a while.
class DummyDebugCommand : public CommandBase {
public:
    explicit DummyDebugCommand(float time) : _time(time) {}

private:
    void CommandExecutionStart(IContext& context) override;

    float _time;
};

class CreateScreenCommand : public CommandBase {
public:
    using Operation = std::function<std::shared_ptr<IController>()>;

    explicit CreateScreenCommand(Operation createScreenOperation);

    /// Null until the command has started.
    [[nodiscard]] const std::shared_ptr<IController>& GetController() const { return _screenController; }

private:
    void CommandExecutionStart(IContext& context) override;

    Operation _createScreenOperation;
    std::shared_ptr<IController> _screenController;
};

/// Implemented by the app object.
class IRestartable {
public:
    virtual ~IRestartable() = default;
    /// Releases the contexts and runs the start-up again.
    virtual void Restart() = 0;
};

/// Asks for a restart and keeps running until that ends it.
class RestartGameCommand : public CommandBase {
public:
    RestartGameCommand();

private:
    void CommandExecutionStart(IContext& context) override;
};

class ICommandProvider {
public:
    virtual ~ICommandProvider() = default;
    virtual void SetCommandManager(Service<IAsyncCommandManager> manager) = 0;
};

/// The base of something that feeds the background command queue.
class BaseCommandProvider : public ICommandProvider {
public:
    void SetCommandManager(Service<IAsyncCommandManager> manager) override { Manager = std::move(manager); }

protected:
    Service<IAsyncCommandManager> Manager;
};

}  // namespace QFN
