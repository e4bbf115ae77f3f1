#pragma once

#include <vector>

#include "core/commands/CommandBase.h"

namespace QFN {

/// A command made of others, which it keeps for its whole life. Add them before it first runs.
class CompositeCommand : public CommandBase {
public:
    virtual void AddCommand(CommandPtr cmd) = 0;

    /// Makes a command and adds it.
    template <std::derived_from<CommandBase> Command, class... Args>
    Command& Add(Args&&... args) {
        const auto command = std::make_shared<Command>(std::forward<Args>(args)...);
        AddCommand(command);
        return *command;
    }

    /// The mean of the children's.
    [[nodiscard]] float Progress() const override;
    [[nodiscard]] int LeafCommandsCount() const override;

    /// The children's notifications, passed on.
    Signal<CommandCode> LeafCommandStartedEvent;
    Signal<CommandCode> LeafCommandDoneEvent;

protected:
    /// False when the command was a child already, and so is already listened to.
    bool Adopt(const CommandPtr& cmd);
    /// Stops listening, and fails with the message of the first failed child or else succeeds.
    void Finish();

    std::vector<CommandPtr> _compositeCommands;
};

/// Runs its commands one after another; seeing one finished takes a call of its own. Its time limit is the default
/// plus those of its commands.
class CommandsSequence : public CompositeCommand {
public:
    /// With `inclusiveFailureCondition` a failure does not stop the later commands, and fails the sequence at its end.
    explicit CommandsSequence(bool inclusiveFailureCondition = false)
        : _inclusiveFailureCondition(inclusiveFailureCondition) {}

    void AddCommand(CommandPtr cmd) override;
    void Execute(IContext& context) override;

private:
    void Advance(IContext& context);

    size_t _currentCommandIndex = 0;
    bool _inclusiveFailureCondition;
};

/// Runs its commands side by side, and finishes one call after the last of them. It raises no notification of its own
/// and never times out.
class CommandsBatch : public CompositeCommand {
public:
    void AddCommand(CommandPtr cmd) override;
    void Execute(IContext& context) override;
};

}  // namespace QFN
