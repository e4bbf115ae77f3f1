#pragma once

#include "core/commands/CommandBase.h"

namespace QFN {

/// Asks a server what is new. At most one of each class waits in the background queue.
class PollCommand : public CommandBase {};

class GetAllMessagesCommand : public PollCommand {
    void CommandExecutionStart(IContext& context) override;
};

class FetchStealsCommand : public PollCommand {
    void CommandExecutionStart(IContext& context) override;
};

/// Turns the social network's app requests into commands.
class GetFacebookRequestsCommand : public PollCommand {
    void CommandExecutionStart(IContext& context) override;
};

}  // namespace QFN
