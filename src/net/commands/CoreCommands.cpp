#include "net/commands/CoreCommands.h"

#include "config/ConfigsLoader.h"

namespace QFN {

void ResumeCommand::OnSuccess() {
    // TODO(ResumeGameCommand): trigger an AccountManagerMessage of it, with SessionId, CurrentTrivia and ResetTrivia
}

void ResumeCommand::OnNoInternet() {
    // TODO(ResumeGameCommand): the same with SessionId, no trivia and no reset
}

void LoadConfigsCommand::Announce(const ConfigsAnswer& configs) {
    TriggerMessage(ConfigMessage(std::make_shared<LoadConfigsFromServer>(configs)));
}

}  // namespace QFN
