/*
 * Stores the server's trivia values before passing them to the callback, if one is set.
 */
#include "account/login/DailyTriviaServerData.h"

namespace QFN {

void DailyTriviaServerDataHandler::SetCurrentTriviaUidFromServer(std::string triviaUid, bool resetTrivia) {
    TriviaUid = std::move(triviaUid);
    ResetTrivia = resetTrivia;
    if (_dataUpdatedCallback) _dataUpdatedCallback(TriviaUid, ResetTrivia);
}

}  // namespace QFN
