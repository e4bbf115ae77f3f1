// The sign-in clients of this desktop: each asks the identity service of the game's own server, over the JSON form
// channel, and its interactive sign-in proves the account on the service's page. Tokens stay in memory; the service
// remembers which accounts a device is signed in to.
#include "account/signin/SignInClients.h"
#include "base/StackTrace.h"
#include "log/BDebug.h"
#include "net/json/IRPCService.h"

namespace QFN {
namespace {

// Created at the first call, so it is ready however early `SetAccountChooser` runs. An empty
// function means that no chooser is set and `SignIn` opens the page.
SignInClients::Chooser& ChosenChooser() {
    static SignInClients::Chooser chooser;
    return chooser;
}

/// The account that the sign-in page offers first: the one that TAMSPRIG_SIGNIN_ACCOUNT names, else the user of this
/// computer. Its password is always the player's to enter.
std::string SuggestedAccount() {
    // The first variable that is set and not empty wins. With TAMSPRIG_SIGNIN_ACCOUNT set to ""
    // and USER to "ann", the page offers "ann".
    for (const char* variable : {"TAMSPRIG_SIGNIN_ACCOUNT", "USER", "USERNAME"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "";
}

// Turns the service's answer into a verdict, looking for a refusal first. `{"refused": "wait",
// "seconds": 30}` gives `Waiting` with 30; a refusal with an unknown word counts as `WrongProof`,
// and seconds that are not a number become 0.
SignInAnswer AnswerOf(const Data& result) {
    static const std::map<std::string, SignInVerdict, std::less<>> refusals{{"wrong", SignInVerdict::WrongProof},
                                                                            {"new", SignInVerdict::NewAccount},
                                                                            {"short", SignInVerdict::ShortPassword},
                                                                            {"wait", SignInVerdict::Waiting},
                                                                            {"unset", SignInVerdict::NoPassword}};
    if (const Data* refused = result.Find("refused")) {
        const auto found = refusals.find(refused->ToText());
        return {found == refusals.end() ? SignInVerdict::WrongProof : found->second,
                static_cast<int>(result["seconds"].IsNumber() ? result["seconds"].AsInt() : 0)};
    }
    // The account is asked to choose a password only on an explicit false. An answer without the
    // entry, or with one that is no boolean, is accepted.
    const Data* passwordSet = result.Find("password_set");
    return {passwordSet && passwordSet->IsBool() && !passwordSet->AsBool() ? SignInVerdict::ChoosePassword
                                                                           : SignInVerdict::Accepted};
}

/// What a test or the driver learns of a sign-in that the service refused.
std::string ReasonOf(const SignInAnswer& answer) {
    // `SignInAs` deals with acceptance, a new account, a password to choose and an unreachable
    // service itself, and comes here for the remaining verdicts.
    switch (answer.Verdict) {
        case SignInVerdict::WrongProof: return "The password or the code is wrong";
        case SignInVerdict::ShortPassword: return "The password is too short";
        case SignInVerdict::Waiting: return fmt::format("The account takes no try for {} seconds", answer.Seconds);
        case SignInVerdict::NoPassword: return "The account has no password yet: sign in with a code";
        default: return "The sign-in service cannot be reached";
    }
}

/// One service's side of the identity service.
class IdentityChannel : public Object {
public:
    using Answer = std::function<void(const Data& result, const std::string& error)>;
    /// A sign-in's end: the service's answer, nothing for one that the player cancelled, or what went wrong.
    using SignedIn = std::function<void(const std::optional<Data>& result, const std::string& error)>;

    // The state is looked up by the provider's name, so two channels for "google" share one queue,
    // one sign-out flag and one token.
    IdentityChannel(IContext& context, std::string provider)
        : _context(&context), _provider(std::move(provider)), _state(StateOf(_provider)) {}
    ~IdentityChannel() override {
        // Waiting questions point back to their channel without owning it. They must leave the
        // shared queue before the channel is gone, or `Resume` would send through a dangling
        // pointer; their answers are never called.
        std::erase_if(_state->waiting, [this](const Question& q) { return q.from == this; });
    }

    /// What is asked while a sign-out is under way waits for its answer, since the service might otherwise take
    /// them in the other order. This holds for every client of the service in the game, as the device has one
    /// session with it, and a sign-out still lets the others go on once the client that asked for it is gone.
    void Ask(std::string_view method, Data::Map params, Answer answer) {
        if (_state->signingOut)
            return _state->waiting.push_back({this, std::string(method), std::move(params), std::move(answer)});
        // The queue may still hold questions although no sign-out is under way, since a sign-out
        // dropped without an answer lowers the flag but sends nothing. They get their turn before
        // this one is sent.
        _state->Resume();
        Send(std::string(method), std::move(params), std::move(answer));
    }

    /// The interactive sign-in, on the service's page: the chooser's entry where one is set, else what the player
    /// enters on the game's page, which tells them of each refusal and lets them try again.
    void SignIn(const std::string& service, SignedIn done) {
        // With a chooser set, no page is opened. A chooser that returns no entry stands for a
        // player who cancels, which callers recognise by an empty result together with an empty
        // error.
        if (ChosenChooser()) {
            const std::optional<SignInClients::Entry> entry = ChosenChooser()(service);
            if (!entry) return done(std::nullopt, "");
            return SignInAs(*entry, false, std::move(done));
        }
        const auto page = _context ? _context->TryResolve<ISignInPage>() : Service<ISignInPage>();
        if (!page) return done(std::nullopt, "The sign-in page cannot be shown");
        // What the page's answers share: a sign-in that waits for the account's password to be chosen, and whether
        // the caller has heard the end.
        struct Visit {
            // Set once the account is proved but still lacks a password. Closing the page at that
            // point still ends in a sign-in, because `Closed` hands this result on; before that it
            // is empty and closing means cancelled.
            std::optional<Data> signedIn;
            bool isOver = false;
            SignedIn done;
            void End(const std::optional<Data>& result) {
                // The first end is the one that counts. A page that reports `Closed` after a
                // successful sign-in gets here again, and the exchange keeps `done` from running
                // twice.
                if (!std::exchange(isOver, true)) done(result, "");
            }
        };
        // Shared because the page's callbacks and the pending answers use it after `SignIn` has
        // returned.
        const auto visit = std::make_shared<Visit>(Visit{.done = std::move(done)});
        page->Open({
            .Service = service,
            .Account = SuggestedAccount(),
            .Submit = Bind(this,
                           [this, visit](const SignInClients::Entry& entry, bool create,
                                         std::function<void(SignInAnswer)> answer) {
                               if (visit->isOver) return;
                               // The account is proved already, so what the player enters now is
                               // the password to set, not another proof.
                               if (visit->signedIn) {
                                   return ChoosePassword((*visit->signedIn)["token"].ToText(), entry.password,
                                                         [visit, answer](SignInAnswer chosen) {
                                                             answer(chosen);
                                                             // A password that is refused leaves the visit open,
                                                             // and the player can submit another with the same
                                                             // token.
                                                             if (chosen.Verdict == SignInVerdict::Accepted)
                                                                 visit->End(visit->signedIn);
                                                         });
                               }
                               Prove(entry, create, [visit, answer](const SignInAnswer& proved, const Data& result) {
                                   // The player may have closed the page while the service was
                                   // answering. The caller has then heard the end, and a late
                                   // proof must not reach the page.
                                   if (visit->isOver) return;
                                   // Stored before the page hears the verdict, so that its next
                                   // `Submit`, even one made from within the answer, takes the
                                   // password branch above.
                                   if (proved.Verdict == SignInVerdict::ChoosePassword) visit->signedIn = result;
                                   answer(proved);
                                   // The page learns of the acceptance before the caller does.
                                   // Other verdicts do not end the visit, which stays open for the
                                   // next try.
                                   if (proved.Verdict == SignInVerdict::Accepted) visit->End(result);
                               });
                           }),
            .Closed = [visit] { visit->End(visit->signedIn); },
        });
    }

    /// The token that the service last gave this device, for the code of another device.
    [[nodiscard]] const std::string& Token() const { return _state->token; }

private:
    // A question held back during a sign-out. `from` is a plain pointer, kept valid by the
    // channel's destructor, which removes its own questions.
    struct Question {
        IdentityChannel* from;
        std::string method;
        Data::Map params;
        Answer answer;
    };

    // What the channels of one provider share. Pending answers hold it too, so they can use it
    // after the channel that asked is gone.
    struct State {
        bool signingOut = false;
        std::vector<Question> waiting;
        std::string token;

        // Sends the held questions in order until one of them is a sign-out, which raises the flag
        // again. With "session", "signOut", "graph" waiting, the first two go out and "graph"
        // stays until the sign-out is answered.
        void Resume() {
            signingOut = false;
            while (!waiting.empty() && !signingOut) {
                // Taken out of the queue before it is sent, because `Send` can answer on the spot
                // and that answer may ask again, which changes the queue.
                Question next = std::move(waiting.front());
                waiting.erase(waiting.begin());
                next.from->Send(std::move(next.method), std::move(next.params), std::move(next.answer));
            }
        }
    };

    /// A sign-out that is never answered, as when the game quits, holds nothing up after it.
    struct SignOut {
        std::shared_ptr<State> state;
        bool answered = false;
        // Runs when the last copy of the request's callback is dropped. It lowers the flag without
        // sending anything, and the next `Ask` works through the queue.
        ~SignOut() {
            if (!answered) state->signingOut = false;
        }
    };

    static std::shared_ptr<State> StateOf(const std::string& provider) {
        static std::map<std::string, std::shared_ptr<State>, std::less<>> states;
        // A new name inserts an empty pointer, filled on the next line. The reference matters: the
        // state must be stored in the map for the next channel to find it. Entries are not
        // removed, so the state outlasts the clients.
        auto& state = states[provider];
        if (!state) state = std::make_shared<State>();
        return state;
    }

    /// Asks the service whether `entry` proves the account. A refusal is an answer, with the service's own result.
    void Prove(const SignInClients::Entry& entry, bool create,
               std::function<void(const SignInAnswer&, const Data& result)> answer) {
        Data::Map params{{"account", entry.account}, {"create", create}};
        // Exactly one proof is sent. An entry with both a code and a password is proved by the
        // code.
        if (entry.code.empty())
            params["password"] = entry.password;
        else
            params["code"] = entry.code;
        Ask("signIn", std::move(params), [answer = std::move(answer)](const Data& result, const std::string& error) {
            // The error text travels in the result under "error", where `SignInAs` picks it up,
            // since the verdict has no room for it.
            if (!error.empty()) return answer({SignInVerdict::Unreachable}, Data::Map{{"error", error}});
            answer(AnswerOf(result), result);
        });
    }

    void ChoosePassword(const std::string& token, const std::string& password,
                        std::function<void(SignInAnswer)> answer) {
        // The token from the sign-in tells the service whose password is set. An error of any kind
        // is reported as `Unreachable`; otherwise the result is read like that of a sign-in, so a
        // password that is too short comes back as a refusal.
        Ask("setPassword", {{"token", token}, {"password", password}},
            [answer = std::move(answer)](const Data& result, const std::string& error) {
                answer(error.empty() ? AnswerOf(result) : SignInAnswer{SignInVerdict::Unreachable});
            });
    }

    /// The chooser's sign-in: an account that is not there yet is made with the password entered, and one without a
    /// password is given it.
    void SignInAs(const SignInClients::Entry& entry, bool create, SignedIn done) {
        // The entry and the callback are captured by value, because the answer can come long after
        // the caller's own copies are gone.
        Prove(entry, create, Bind(this, [this, entry, create, done](const SignInAnswer& answer, const Data& result) {
                  switch (answer.Verdict) {
                      case SignInVerdict::Accepted: return done(result, "");
                      case SignInVerdict::NewAccount:
                          // `create` limits this to one retry. For an unknown account with a
                          // password, the first try sends false and is answered "new", the second
                          // sends true; a second "new" ends with the error below. An entry without
                          // a password is not retried.
                          if (!create && !entry.password.empty()) return SignInAs(entry, true, done);
                          return done(std::nullopt, "There is no such account");
                      case SignInVerdict::ChoosePassword:
                          // Without a password to set, the sign-in stands as it is, for it has
                          // been proved already.
                          if (entry.password.empty()) return done(result, "");
                          // The sign-in is reported as done whatever becomes of the password,
                          // since `result` already holds a proved account.
                          return ChoosePassword(result["token"].ToText(), entry.password,
                                                [done, result](SignInAnswer) { done(result, ""); });
                      case SignInVerdict::Unreachable: return done(std::nullopt, result["error"].ToText());
                      default: return done(std::nullopt, ReasonOf(answer));
                  }
              }));
    }

    void Send(std::string method, Data::Map params, Answer answer) {
        params["provider"] = _provider;
        const bool signsOut = method == "signOut";
        // Or-ed in so that an ordinary question cannot lower a flag that is already raised.
        // Lowering it is left to `Resume` and to the end of a `SignOut`.
        _state->signingOut |= signsOut;
        // Forgotten when the sign-out is sent, not when it is answered, so `AskForCode` stops
        // offering codes for this session at once.
        if (signsOut) _state->token.clear();
        // Sorts a response into three: not delivered, delivered with an error of the service, or a
        // result. The first two reach the asker as an empty result with a text, so a non-empty
        // `error` is the sign of failure.
        const auto onResponse = [answer = std::move(answer), state = _state](const RPCResponse& response) {
            if (!response.IsDelivered()) return answer({}, "The sign-in service cannot be reached");
            if (const Data* error = response.Result.Find("error")) return answer({}, error->ToText());
            // Any successful answer that carries a token renews the shared one, whichever method
            // was asked.
            if (const Data* token = response.Result.Find("token")) state->token = token->ToText();
            answer(response.Result, "");
        };
        // Stays empty for other methods. For a sign-out, the callback below shares it, so its
        // destructor runs if that callback is dropped unanswered.
        std::shared_ptr<SignOut> signOut;
        if (signsOut) (signOut = std::make_shared<SignOut>())->state = _state;
        // Only the asker's answer is tied to this channel by `Bind`. What follows it works on the
        // shared state, so the queue moves on even when the channel is gone.
        auto delivered = [signOut, answer = Bind(this, onResponse)](const RPCResponse& response) mutable {
            answer(response);
            // Marked as answered before the queue resumes: otherwise this object's destructor
            // could later lower the flag of a newer sign-out that `Resume` has just sent. The
            // exchange also keeps a repeated response from resuming twice.
            if (!signOut || std::exchange(signOut->answered, true)) return;
            signOut->state->Resume();
        };
        // The channel may come after the providers in the start-up.
        const auto rpc = _context ? _context->TryResolve<IRPCService>() : Service<IRPCService>();
        // Answered right here, before `Ask` returns, so callers must be ready for their callback
        // to run during the call. A sign-out takes the same way and frees the queue.
        if (!rpc) return delivered({.Success = false, .Status = RPC::Command::ResultType::NoInternet});
        // The method gets the service's prefix: "signOut" is sent as "identity.signOut".
        rpc->AddRequest({fmt::format("identity.{}", method), std::move(params), delivered});
        rpc->ExecuteRequests();
    }

    Ref<IContext> _context;
    std::string _provider;
    std::shared_ptr<State> _state;
};

class LocalFacebook : public FacebookClient {
public:
    explicit LocalFacebook(IContext& context) : _channel(context, "facebook") {}

    bool IsInitialized() const override { return _initialized; }

    // The refresh restores the token of a session that the service still knows. Its result is not
    // looked at: without a session, or without the service, the client still counts as initialized
    // and `done` runs.
    void Init(std::function<void()> done) override {
        Refresh([this, done = std::move(done)](const FacebookResult&) {
            _initialized = true;
            done();
        });
    }

    bool IsLoggedIn() const override { return _token.has_value(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return _token; }

    void RefreshCurrentAccessToken(Answer answer) override { Refresh(std::move(answer)); }

    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer answer) override {
        _channel.SignIn("Facebook", [this, answer](const std::optional<Data>& result, const std::string& error) {
            // No result and no error is how `SignIn` tells that the player cancelled. This test
            // has to come before the next one, which would report the case as a failure with an
            // empty text.
            if (!result && error.empty()) return answer({.Cancelled = true, .RawResult = R"({"cancelled":true})"});
            if (!result) return answer({.Error = error, .RawResult = Data(Data::Map{{"error", error}}).ToJson()});
            // Set before the answer, so that `IsLoggedIn` and `CurrentAccessToken` agree with it
            // when the caller asks from within.
            _token = FacebookAccessToken{(*result)["token"].ToText(), (*result)["user_id"].ToText()};
            answer({.RawResult = Data(Data::Map{{"user_id", _token->UserId}}).ToJson(), .AccessToken = _token});
        });
    }

    void LogOut() override {
        // The client is signed out at once, without waiting for the service, whose answer changes
        // nothing here.
        _token.reset();
        _channel.Ask("signOut", {}, [](const Data&, const std::string&) {});
    }

    // Takes a query apart for the service: "/me?fields=name&access_token=abc" becomes the path
    // "me" and the token "abc", sent along with the method.
    void API(const std::string& query, std::string_view method, Answer answer) override {
        const auto question = query.find('?');
        std::string path = query.substr(0, question), token;
        if (path.starts_with('/')) path.erase(0, 1);
        // Without a question mark, `question + 1` would wrap round to 0 and the whole path would
        // be taken for parameters.
        const std::string parameters = question == std::string::npos ? "" : query.substr(question + 1);
        // 13 is the length of "access_token=". If the parameter occurs twice, the last one is
        // used.
        for (const std::string_view pair : Split(parameters, '&'))
            if (pair.starts_with("access_token=")) token = pair.substr(13);
        _channel.Ask("graph", {{"path", path}, {"method", method}, {"token", token}},
                     [answer = std::move(answer)](const Data& result, const std::string& error) {
                         answer({.Error = error, .RawResult = result["raw"].ToText()});
                     });
    }

    void AppRequest(const std::string& message, const std::optional<std::vector<std::string>>& to,
                    const std::string& data, const std::string& title,
                    std::function<void(const FacebookAppRequestResult&)> answer) override {
        // There is no friend picker here: the dialog closes without sending.
        if (!to || to->empty() || !_token) return answer({});
        Data::List recipients(to->begin(), to->end());
        _channel.Ask("appRequest", {{"to", std::move(recipients)}, {"data", data}, {"token", _token->TokenString}},
                     [answer = std::move(answer)](const Data& result, const std::string& error) {
                         if (!error.empty()) return answer({.Error = error});
                         std::vector<std::string> sentTo;
                         // The recipients told to the caller are those that the service names in
                         // its answer, not those that were asked for.
                         for (const Data& id : result["to"].AsList()) sentTo.push_back(id.ToText());
                         answer({.To = std::move(sentTo)});
                     });
    }

private:
    // Brings the token in line with the device's session. An error leaves the current token as it
    // was, since it tells nothing about the session; an answer without a user drops it.
    void Refresh(Answer answer) {
        _channel.Ask("session", {}, [this, answer = std::move(answer)](const Data& result, const std::string& error) {
            if (!error.empty()) return answer({.Error = error});
            if (result["user_id"].ToText().empty()) {
                _token.reset();
                return answer({.Error = "There is no session to refresh"});
            }
            _token = FacebookAccessToken{result["token"].ToText(), result["user_id"].ToText()};
            answer({.AccessToken = _token});
        });
    }

    // The answers above capture the client itself. `Send` binds them to this channel, which is a
    // member and so lives no longer than the client does.
    IdentityChannel _channel;
    bool _initialized = false;
    std::optional<FacebookAccessToken> _token;
};

/// Apple's client hands its answers over only when it is updated, once a frame.
class LocalApple : public AppleAuthClient {
public:
    explicit LocalApple(IContext& context) : _channel(context, "apple") {}

    void SetCredentialsRevokedCallback(std::function<void()> revoked) override { _revoked = std::move(revoked); }

    void GetCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> onState,
                            std::function<void(const AppleError&)> onError) override {
        // Compares the account that the device is signed in to with the one asked for. For "A", no
        // holder gives `NotFound`, "A" gives `Authorized` and "B" gives `Revoked`.
        _channel.Ask("session", {}, [this, userId, onState, onError](const Data& result, const std::string& error) {
            if (!error.empty()) return Later([onError, error] { onError(Failure(error)); });
            const std::string holder = result["user_id"].ToText();
            const AppleCredentialState state = holder.empty()     ? AppleCredentialState::NotFound
                                               : holder == userId ? AppleCredentialState::Authorized
                                                                  : AppleCredentialState::Revoked;
            Later([onState, state] { onState(state); });
            // Queued after the state, so within the same `Update` the caller hears `Revoked` first
            // and the general callback second.
            if (state == AppleCredentialState::Revoked && _revoked) Later(_revoked);
        });
    }

    void LoginWithAppleId(std::function<void(const AppleCredential&)> onCredential,
                          std::function<void(const AppleError&)> onError) override {
        _channel.SignIn(
            "Apple", [this, onCredential, onError](const std::optional<Data>& result, const std::string& error) {
                if (!result && error.empty()) {
                    // Code 1001 sets a cancelled sign-in apart from the failures, which `Failure`
                    // reports as 1000.
                    return Later([onError] {
                        onError({.AuthorizationErrorCode = 1001,
                                 .Code = 1001,
                                 .Domain = "AuthorizationError",
                                 .LocalizedDescription = "The player cancelled the sign-in"});
                    });
                }
                if (!result) return Later([onError, error] { onError(Failure(error)); });
                AppleCredential credential{.User = (*result)["user_id"].ToText(),
                                           .IdentityToken = ToBytes((*result)["token"].ToText())};
                // Apple tells the name and the address only at an account's first sign-in.
                if ((*result)["first"].IsBool() && (*result)["first"].AsBool()) {
                    credential.FullName = {(*result)["given_name"].ToText(), (*result)["family_name"].ToText()};
                    credential.Email = (*result)["email"].ToText();
                }
                // The credential is copied into the queued answer, because it runs in a later
                // `Update`, when this local is gone.
                Later([onCredential, credential] { onCredential(credential); });
            });
    }

    void Update() override {
        // The list is swapped out before the loop. An answer that queues another one adds it to
        // the new list, to be called at the next update, and cannot disturb the iteration.
        for (const auto& answer : std::exchange(_due, {})) answer();
    }

private:
    static AppleError Failure(const std::string& error) {
        return {.AuthorizationErrorCode = 1000,
                .Code = 1000,
                .Domain = "AuthorizationError",
                .LocalizedDescription = error};
    }

    void Later(std::function<void()> answer) { _due.push_back(std::move(answer)); }

    IdentityChannel _channel;
    std::function<void()> _revoked;
    std::vector<std::function<void()>> _due;
};

class LocalGoogle : public GoogleSignInClient {
public:
    explicit LocalGoogle(IContext& context) : _channel(context, "google") {}

    bool HasConfiguration() const override { return _configuration.has_value(); }
    void Configure(const GoogleSignInConfiguration& configuration) override { _configuration = configuration; }

    // Signs in without a page, from the session that the service remembers for this device. Code 4
    // covers both a missing session and a failed request; the text tells them apart.
    void SignInSilently(Finished finished) override {
        _channel.Ask("session", {}, [finished = std::move(finished)](const Data& result, const std::string& error) {
            // A failed request is caught here too, as its result is empty and holds no user.
            if (result["user_id"].ToText().empty())
                return finished({.Error = std::pair(4, error.empty() ? "Sign in required" : error),
                                 .StackTrace = CurrentStackTrace()});
            finished(Completed(result));
        });
    }

    void SignIn(Finished finished) override {
        _channel.SignIn("Google",
                        [finished = std::move(finished)](const std::optional<Data>& result, const std::string& error) {
                            // A cancelled sign-in carries no error, so it can be told from the
                            // failure below, which has code 8 and the service's text.
                            if (!result && error.empty()) return finished({.Ending = GoogleSignInTask::End::Cancelled});
                            if (!result)
                                return finished({.Error = std::pair(8, error), .StackTrace = CurrentStackTrace()});
                            finished(Completed(*result));
                        });
    }

    void SignOut() override {
        // This client keeps no token of its own, so telling the service is all there is to do.
        _channel.Ask("signOut", {}, [](const Data&, const std::string&) {});
    }

private:
    // The result is filled by position: user id, token, name, email and an empty last field. The
    // order must stay that of the result's type.
    static GoogleSignInTask Completed(const Data& result) {
        return {.Ending = GoogleSignInTask::End::Completed,
                .Result = {result["user_id"].ToText(), result["token"].ToText(), result["name"].ToText(),
                           result["email"].ToText(), ""}};
    }

    IdentityChannel _channel;
    std::optional<GoogleSignInConfiguration> _configuration;
};

class LocalLine : public LineClient {
public:
    explicit LocalLine(IContext& context) : _channel(context, "line") {}

    std::optional<std::string> CurrentAccessToken() const override { return _token; }

    // Asks for the session rather than sending the token. An answer without a user drops the
    // token, and so does a failed request, whose result is empty; both are reported with code 401.
    void VerifyAccessToken(std::function<void(const LineResult<bool>&)> answer) override {
        _channel.Ask("session", {}, [this, answer = std::move(answer)](const Data& result, const std::string& error) {
            if (result["user_id"].ToText().empty()) {
                _token.reset();
                return answer({.Error = {401, error.empty() ? "The access token is not valid" : error}});
            }
            // Replaced before the answer, since `LineSignInManager::TryAutoLogin` reads the
            // current token again from within its callback.
            _token = result["token"].ToText();
            answer({.Value = true});
        });
    }

    void Login(const std::vector<std::string>& scopes,
               std::function<void(const LineResult<LineLoginResult>&)> answer) override {
        _channel.SignIn(
            "LINE", [this, answer = std::move(answer)](const std::optional<Data>& result, const std::string& error) {
                // Code 2 marks a login that the player cancelled, code 1 one that failed.
                if (!result && error.empty()) return answer({.Error = {2, "The player cancelled the login"}});
                if (!result) return answer({.Error = {1, error}});
                _token = (*result)["token"].ToText();
                answer({.Value = LineLoginResult{(*result)["user_id"].ToText()}});
            });
    }

    void Logout(std::function<void(const LineResult<bool>&)> answer) override {
        // Dropped before the service is asked, so the client is signed out even if the answer
        // below is an error.
        _token.reset();
        _channel.Ask("signOut", {}, [answer = std::move(answer)](const Data&, const std::string& error) {
            if (!error.empty()) return answer({.Error = {1, error}});
            answer({.Value = true});
        });
    }

    void GetProfile(std::function<void(const LineResult<LineProfile>&)> answer) override {
        // Without a token there is nothing to verify, so the answer comes at once and the service
        // is not asked.
        if (!_token) return answer({.Error = {401, "Not logged in"}});
        _channel.Ask("verify", {{"token", *_token}},
                     [answer = std::move(answer)](const Data& result, const std::string& error) {
                         if (!error.empty()) return answer({.Error = {401, error}});
                         answer({.Value = LineProfile{result["name"].ToText()}});
                     });
    }

private:
    IdentityChannel _channel;
    std::optional<std::string> _token;
};

}  // namespace

// Replaces the chooser for all providers at once. An empty one brings back the sign-in page.
void SignInClients::SetAccountChooser(Chooser chooser) { ChosenChooser() = std::move(chooser); }

void SignInClients::AskForCode(IContext& context, std::string_view provider, std::function<void(const Code&)> answer) {
    // The channel lives until the service answers, in the answer that it holds.
    auto channel = std::make_shared<IdentityChannel>(context, std::string(provider));
    // The new channel finds the token of the provider's other clients through the shared state. It
    // is empty before a sign-in and again as soon as a sign-out is sent, and then the service is
    // not asked.
    if (channel->Token().empty()) return answer({.Error = "Not signed in"});
    const std::string token = channel->Token();
    channel->Ask("issueCode", {{"token", token}},
                 [channel, answer = std::move(answer)](const Data& result, const std::string& error) {
                     if (!error.empty()) return answer({.Error = error});
                     answer({.Text = result["code"].ToText(), .Seconds = static_cast<int>(result["seconds"].AsInt())});
                 });
}

// Each call makes a client with a token of its own, while clients of one provider still share the
// queue and the sign-out flag. The same holds for the three makers below.
std::unique_ptr<FacebookClient> SignInClients::MakeLocalFacebook(IContext& context) {
    return std::make_unique<LocalFacebook>(context);
}

std::unique_ptr<AppleAuthClient> SignInClients::MakeLocalApple(IContext& context) {
    return std::make_unique<LocalApple>(context);
}

std::unique_ptr<GoogleSignInClient> SignInClients::MakeLocalGoogle(IContext& context) {
    return std::make_unique<LocalGoogle>(context);
}

std::unique_ptr<LineClient> SignInClients::MakeLocalLine(IContext& context) {
    return std::make_unique<LocalLine>(context);
}

}  // namespace QFN
