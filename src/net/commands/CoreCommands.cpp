/*
 * Turns the outcomes of two commands into messages for their listeners; a resume without a
 * connection still passes on its session id, with empty trivia and no reset.
 */
#include "net/commands/CoreCommands.h"

#include "net/ServerMessages.h"

namespace QFN {

void ResumeCommand::OnSuccess() {
    TriggerMessage(
        AccountManagerMessage(std::make_shared<ResumeGameCommand>(Dto.SessionId, Dto.CurrentTrivia, Dto.ResetTrivia)));
}

void ResumeCommand::OnNoInternet() {
    TriggerMessage(AccountManagerMessage(std::make_shared<ResumeGameCommand>(Dto.SessionId, "", false)));
}

void LoadConfigsCommand::Announce(const ConfigsAnswer& configs) {
    TriggerMessage(ConfigMessage(std::make_shared<LoadConfigsFromServer>(configs)));
}

}  // namespace QFN
