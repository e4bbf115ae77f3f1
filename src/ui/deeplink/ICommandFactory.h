#pragma once

#include "core/commands/CommandBase.h"
#include "ui/deeplink/DeepLinkData.h"

namespace QFN {

/// Makes the command that carries out a link. Resolved from the global context.
class ICommandFactory {
public:
    virtual ~ICommandFactory() = default;
    /// None for a link of no kind; throws std::out_of_range for a kind that has no command.
    [[nodiscard]] virtual CommandPtr MakeCommand(Deeplink::DeepLinkType type, const Deeplink::DeepLinkData& data) = 0;
};

}  // namespace QFN
