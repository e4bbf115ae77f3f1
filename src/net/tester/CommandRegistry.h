#pragma once

#include "net/IRpcCommand.h"

namespace QFN {

using CommandFactory = std::shared_ptr<IRpcCommand> (*)();
using CommandRegistry = OrderedMap<std::string, CommandFactory>;

/// Every command of the channel, by its name.
[[nodiscard]] const CommandRegistry& AllRpcCommands();

}  // namespace QFN
