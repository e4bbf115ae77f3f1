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

/// What the player answers when a service asks whom to sign in: the name of their account, or nothing to cancel.
/// Where nobody set it, the account named by TAMSPRIG_SIGNIN_ACCOUNT, else the user of this computer.
using Chooser = std::function<std::optional<std::string>(std::string_view service)>;
void SetAccountChooser(Chooser chooser);

[[nodiscard]] std::unique_ptr<FacebookClient> MakeLocalFacebook(IContext& context);
[[nodiscard]] std::unique_ptr<AppleAuthClient> MakeLocalApple(IContext& context);
[[nodiscard]] std::unique_ptr<GoogleSignInClient> MakeLocalGoogle(IContext& context);
[[nodiscard]] std::unique_ptr<LineClient> MakeLocalLine(IContext& context);

}  // namespace SignInClients
}  // namespace QFN
