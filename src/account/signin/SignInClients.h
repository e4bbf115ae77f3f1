// What the sign-in providers ask of the client libraries of the outside sign-in services, by role. No such library
// exists on this desktop: `MakeLocal…` gives the clients of our own, which the identity service of the game's own
// server answers. A client calls back on the main thread, except the Google client, whose tasks end on a worker.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Data.h"
#include "base/Enum.h"
#include "core/context/IContext.h"

namespace QFN {

// Facebook.

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

/// The answer of a token refresh, a sign-in or a graph request.
struct FacebookResult {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
    std::optional<FacebookAccessToken> AccessToken;
};

struct FacebookAppRequestResult {
    std::string Error;
    bool Cancelled = false;
    /// Absent when the dialog was closed without sending.
    std::optional<std::vector<std::string>> To;
};

class FacebookClient {
public:
    using Answer = std::function<void(const FacebookResult&)>;

    virtual ~FacebookClient() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> done) = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    [[nodiscard]] virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void RefreshCurrentAccessToken(Answer answer) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Answer answer) = 0;
    virtual void LogOut() = 0;
    /// A query of the graph, "GET" or "DELETE".
    virtual void API(const std::string& query, std::string_view method, Answer answer) = 0;
    /// Without recipients the player chooses them in the service's dialog.
    virtual void AppRequest(const std::string& message, const std::optional<std::vector<std::string>>& to,
                            const std::string& data, const std::string& title,
                            std::function<void(const FacebookAppRequestResult&)> answer) = 0;
};

// Sign in with Apple.

struct AppleError {
    int AuthorizationErrorCode = 0;
    int Code = 0;
    std::string Domain, LocalizedDescription, LocalizedFailureReason, LocalizedRecoveryOptions,
        LocalizedRecoverySuggestion;
    [[nodiscard]] std::string ToString() const {
        return fmt::format("{} ({}, {})", LocalizedDescription, Domain, Code);
    }
};

struct AppleCredential {
    /// False for a credential of another kind, such as a stored password.
    bool IsAppleIdCredential = true;
    std::string User;
    /// UTF-8 text.
    Bytes IdentityToken;
    std::optional<std::pair<std::string, std::string>> FullName;  // given, family
    std::string Email;
};

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

class AppleAuthClient {
public:
    virtual ~AppleAuthClient() = default;

    virtual void SetCredentialsRevokedCallback(std::function<void()> revoked) = 0;
    virtual void GetCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> onState,
                                    std::function<void(const AppleError&)> onError) = 0;
    /// Asks for the full name and the e-mail address.
    virtual void LoginWithAppleId(std::function<void(const AppleCredential&)> onCredential,
                                  std::function<void(const AppleError&)> onError) = 0;
    /// Hands over the answers that are due.
    virtual void Update() = 0;
};

// Google sign-in.

struct GoogleSignInUser {
    std::string UserId, IdToken, DisplayName, Email, ImageUrl;
};

struct GoogleSignInTask {
    enum class End { Faulted, Cancelled, Completed };
    End Ending = End::Faulted;
    /// Of a faulted task: the sign-in status code and what went wrong, if anything said so.
    std::optional<std::pair<int, std::string>> Error;
    /// Of a faulted task: the stack where the client failed.
    std::string StackTrace;
    GoogleSignInUser Result;
};

struct GoogleSignInConfiguration {
    bool UseGameSignIn = false, RequestEmail = true, RequestIdToken = true, RequestProfile = true;
    std::string WebClientId;
};

class GoogleSignInClient {
public:
    using Finished = std::function<void(const GoogleSignInTask&)>;

    virtual ~GoogleSignInClient() = default;

    [[nodiscard]] virtual bool HasConfiguration() const = 0;
    virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
    virtual void SignInSilently(Finished finished) = 0;
    virtual void SignIn(Finished finished) = 0;
    virtual void SignOut() = 0;
};

// LINE login.

struct LineError {
    int Code = 0;
    std::string Message;
};

template <class T>
struct LineResult {
    std::optional<T> Value;
    LineError Error;
};

struct LineLoginResult {
    std::string UserId;
};

struct LineProfile {
    std::string DisplayName;
};

class LineClient {
public:
    virtual ~LineClient() = default;

    /// Throws if the client cannot tell.
    [[nodiscard]] virtual std::optional<std::string> CurrentAccessToken() const = 0;
    virtual void VerifyAccessToken(std::function<void(const LineResult<bool>&)> answer) = 0;
    virtual void Login(const std::vector<std::string>& scopes,
                       std::function<void(const LineResult<LineLoginResult>&)> answer) = 0;
    virtual void Logout(std::function<void(const LineResult<bool>&)> answer) = 0;
    virtual void GetProfile(std::function<void(const LineResult<LineProfile>&)> answer) = 0;
};

namespace SignInClients {

/// What the player enters on the sign-in page of a service of our own.
struct Entry {
    std::string account;
    /// The account's password, which its first sign-in sets.
    std::string password;
    /// In place of the password, the code that a device signed in to the account shows.
    std::string code;
};

/// Answers the sign-in page at once in place of the player, for tests and the driver: what they enter, or nothing to
/// cancel. The password is also the one that an account's first sign-in chooses. Where none is set, the game shows
/// its page (`ISignInPage`).
using Chooser = std::function<std::optional<Entry>(std::string_view service)>;
void SetAccountChooser(Chooser chooser);

/// A code that lets another device sign in to the account that this device is signed in to at `provider`
/// ("facebook", "apple", "google", "line"), once and for `Seconds`; or what went wrong.
struct Code {
    std::string Text, Error;
    int Seconds = 0;
};
void AskForCode(IContext& context, std::string_view provider, std::function<void(const Code&)> answer);

[[nodiscard]] std::unique_ptr<FacebookClient> MakeLocalFacebook(IContext& context);
[[nodiscard]] std::unique_ptr<AppleAuthClient> MakeLocalApple(IContext& context);
[[nodiscard]] std::unique_ptr<GoogleSignInClient> MakeLocalGoogle(IContext& context);
[[nodiscard]] std::unique_ptr<LineClient> MakeLocalLine(IContext& context);

}  // namespace SignInClients

/// What the service said of what was entered on its sign-in page.
QFN_ENUM(SignInVerdict, int, Accepted, WrongProof, NewAccount, ShortPassword, Waiting, NoPassword, ChoosePassword,
         Unreachable);

struct SignInAnswer {
    SignInVerdict Verdict = SignInVerdict::Accepted;
    /// How long a `Waiting` account takes no other try.
    int Seconds = 0;
};

/// The sign-in page of the services of our own, on which the player proves an account as on a real service's page.
/// The game registers it in the global context; the clients above open it at each interactive sign-in.
class ISignInPage {
public:
    struct Visit {
        /// The service's name as the page shows it: "Facebook", "Apple", "Google" or "LINE".
        std::string Service;
        /// What the account's field holds at first.
        std::string Account;
        /// Asks the service whether `entry` proves the account, and answers once. With `create` it makes the account
        /// with the password entered, or gives that password to the account that has none (`ChoosePassword`).
        std::function<void(const SignInClients::Entry& entry, bool create, std::function<void(SignInAnswer)> answer)>
            Submit;
        /// The page closed before the service took an entry, or where it asked for a password that was not chosen.
        std::function<void()> Closed;
    };

    virtual ~ISignInPage() = default;
    virtual void Open(Visit visit) = 0;
};

}  // namespace QFN
