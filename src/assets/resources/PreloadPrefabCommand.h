#pragma once

#include "core/commands/CommandBase.h"

namespace QFN {

/// Loads a view's template beside the transition that leads to it. Fails if there is no such template.
class PreloadPrefabCommand : public CommandBase {
public:
    explicit PreloadPrefabCommand(std::string name);

private:
    void CommandExecutionStart(IContext& context) override;

    std::string _name;
};

}  // namespace QFN
