// What the server says of the daily trivia at login and on resume.
#pragma once

#include <functional>
#include <string>

#include "core/context/IContext.h"

namespace QFN {

/// What the login and resume replies say of the trivia. In the global context from the start, since the login reply
/// comes before the trivia manager.
class DailyTriviaServerDataHandler : public ContextService {
public:
    using Callback = std::function<void(const std::string& triviaUid, bool resetTrivia)>;

    void SetCurrentTriviaUidFromServer(std::string triviaUid, bool resetTrivia);
    void SetCallback(Callback callback) { _dataUpdatedCallback = std::move(callback); }

    bool ResetTrivia = false;
    std::string TriviaUid;

private:
    Callback _dataUpdatedCallback;
};

}  // namespace QFN
