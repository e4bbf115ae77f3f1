/*
 * Signs the player in with an Apple account and keeps the id, names and email that go with it.
 * Login and TryAutoLogin leave their result in _isLoggedIn, _appleUid and _appleData;
 * TryLoadProfileInfo and GetPlatformToken read these, so they belong after the login's callback.
 * The id is cached in the settings for the next start. Names and email are stored there under a
 * key made from the id, and are also sent to the server, which is asked when the device has no
 * record. Desktop builds go through the Editor methods with a fixed id instead of a client.
 */
#include "account/signin/AppleSignInManager.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/AppDefinesConverter.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/commands/CoreCommands.h"

namespace QFN {
namespace {

bool IsDesktop() { return AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild; }

std::string DataKey(std::string_view appleId) { return fmt::format(AppleSignInManager::AppleDataKey, appleId); }

Data NullIfEmpty(const std::string& text) { return text.empty() ? Data() : Data(text); }

/// Stands in for data that neither the device nor the server has.
constexpr std::string_view PlaceholderToken = "unavailable";
// The ending ".invalid" is reserved and never resolves, so this address cannot belong to a real
// mailbox.
constexpr std::string_view PlaceholderEmail = "unknown@privaterelay.invalid";

}  // namespace

std::string AppleSignInManager::AppleData::ToString() const {
    // Only whether there is a token: it is a secret.
    return fmt::format("{} {} {} {}", AppleIdToken.empty() ? "" : "<token>", AppleGivenName, AppleFamilyName,
                       AppleEmail);
}

AppleSignInManager::AppleSignInManager(IContext& context, std::unique_ptr<AppleAuthClient> client)
    : PlatformManager(context), _appleAuthManager(std::move(client)) {
    // A client passed in takes precedence, and only iOS builds make their own. Elsewhere the
    // pointer can stay null, so code that uses it must check first.
    if (!_appleAuthManager && AppDefinesConverter::IosBuild) _appleAuthManager = SignInClients::MakeLocalApple(context);
    _localizationManager = context.TryResolve<ILocalizationManager>();
}

std::string AppleSignInManager::GetCachedAppleId() { return System<Settings>().GetString(CachedAppleIdKey); }

void AppleSignInManager::SetCachedAppleId(std::string_view id) {
    // An empty id leaves the earlier cached one in place; only ClearCachedAppleId removes it.
    if (id.empty()) return;
    System<Settings>().SetString(CachedAppleIdKey, id);
    WriteSettings();
}

void AppleSignInManager::ClearCachedAppleId() {
    System<Settings>().DeleteKey(CachedAppleIdKey);
    WriteSettings();
}

void AppleSignInManager::Update() {
    if (_appleAuthManager) _appleAuthManager->Update();
}

void AppleSignInManager::LogAppleError(std::string_view failure, const AppleError& error) const {
    BDebug::LogWarning(LogCat::Social, "{} {} error:{} {} {} {} {} {} {}", failure, error.AuthorizationErrorCode,
                       error.ToString(), error.Code, error.Domain, error.LocalizedDescription,
                       error.LocalizedFailureReason, error.LocalizedRecoveryOptions, error.LocalizedRecoverySuggestion);
}

// Restores the login of an earlier run: the cached id counts only once the client reports it as
// Authorized. The callback carries no result, so callers read _isLoggedIn; the early returns leave
// that flag as it was.
void AppleSignInManager::Init(std::function<void()> callback) {
    if (IsDesktop() || !_appleAuthManager) return callback();
    // Registered before the check for an empty cache, so that it also covers a first sign-in made
    // later in this run.
    _appleAuthManager->SetCredentialsRevokedCallback(Bind(this, [] { ClearCachedAppleId(); }));
    const std::string id = GetCachedAppleId();
    if (id.empty()) return callback();
    _appleAuthManager->GetCredentialState(id,
                                          Bind(this,
                                               [this, id, callback](AppleCredentialState state) {
                                                   if (state != AppleCredentialState::Authorized) {
                                                       _isLoggedIn = false;
                                                       ClearCachedAppleId();
                                                       return callback();
                                                   }
                                                   _isLoggedIn = true;
                                                   _appleUid = id;
                                                   // The callback waits for the data, so that names and
                                                   // email are in _appleData when the caller goes on.
                                                   LoadAppleData(id,
                                                                 Bind(this, [this, callback](const AppleData& data) {
                                                                     _appleData = data;
                                                                     callback();
                                                                 }));
                                               }),
                                          Bind(this, [this, callback](const AppleError& error) {
                                              LogAppleError("AppleSignIn Init: Sign in with Apple failed", error);
                                              _isLoggedIn = false;
                                              ClearCachedAppleId();
                                              callback();
                                          }));
}

void AppleSignInManager::TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) {
    // Desktop must branch off before Init, which returns there without setting _isLoggedIn.
    if (IsDesktop()) return EditorAutoLogin(std::move(callback));
    Init(Bind(this, [this, callback] { callback(_isLoggedIn, *this); }));
}

// Gives nullopt when the sign-in fails. A player who is already signed in gets the known id at
// once, with no new request to the client.
void AppleSignInManager::Login(std::function<void(std::optional<std::string> userId)> callback) {
    if (_isLoggedIn) return callback(_appleUid);
    if (IsDesktop()) return EditorLogin(std::move(callback));
    if (!_appleAuthManager) {
        BDebug::LogWarning(LogCat::Social, "Sign in with Apple is not available on this platform");
        return callback(std::nullopt);
    }
    _appleAuthManager->LoginWithAppleId(
        Bind(this, [this, callback](const AppleCredential& credential) { OnCredential(credential, callback); }),
        Bind(this, [this, callback](const AppleError& error) {
            LogAppleError("AppleSignIn Login: Sign in with Apple failed", error);
            _isLoggedIn = false;
            ClearCachedAppleId();
            callback(std::nullopt);
        }));
}

// Turns the client's answer into the login state. The callback runs at once when the credential
// brings an email, else after LoadAppleData has answered.
void AppleSignInManager::OnCredential(const AppleCredential& credential,
                                      std::function<void(std::optional<std::string>)> callback) {
    if (!credential.IsAppleIdCredential) {
        _isLoggedIn = false;
        ClearCachedAppleId();
        BDebug::LogWarning(LogCat::Social, "Apple credentials cast failure");
        return callback(std::nullopt);
    }
    _isLoggedIn = true;
    // The cache stands in for an id that the credential lacks.
    _appleUid = credential.User.empty() ? GetCachedAppleId() : credential.User;
    if (_appleUid.empty())
        BDebug::LogWarning(LogCat::Social, "Apple uid not found both in apple credentials and cache");
    const std::string token(AsText(credential.IdentityToken));
    const auto [given, family] = credential.FullName.value_or(std::pair<std::string, std::string>());
    SetCachedAppleId(_appleUid);
    // Apple hands out the name and email only when the user first authorizes the app. Later
    // credentials come without an email, SaveAppleData then returns false, and what was kept from
    // the first time is loaded instead.
    if (SaveAppleData(_appleUid, token, given, family, credential.Email)) return callback(_appleUid);
    LoadAppleData(_appleUid, Bind(this, [this, token, callback](const AppleData& data) {
                      _appleData = data;
                      // This sign-in's token is newer than any that was kept.
                      if (!token.empty()) _appleData->AppleIdToken = token;
                      callback(_appleUid);
                  }));
}

// Returns false and changes nothing when there is no email; otherwise replaces the data in memory,
// in the settings and on the server. The upload's outcome is not waited for.
bool AppleSignInManager::SaveAppleData(const std::string& appleId, const std::string& token,
                                       const std::string& givenName, const std::string& familyName,
                                       const std::string& email) {
    if (email.empty()) return false;
    const AppleData data{token, givenName, familyName, email};
    _appleData = data;
    SaveAppleDataLocally(appleId, data);
    SaveAppleDataRemotely(appleId, data);
    return true;
}

// Empty fields become null: a given name "Ann" with no family name is stored as "Ann" and null.
// The token is null in every record written here, which tells LoadAppleData that the record needs
// no rewriting.
void AppleSignInManager::SaveAppleDataLocally(const std::string& appleId, const AppleData& data) {
    // The token is a secret and is not written: a later run signs in again for a new one.
    const Data record = Data::Map{{"AppleIdToken", Data()},
                                  {"AppleGivenName", NullIfEmpty(data.AppleGivenName)},
                                  {"AppleFamilyName", NullIfEmpty(data.AppleFamilyName)},
                                  {"AppleEmail", NullIfEmpty(data.AppleEmail)}};
    System<Settings>().SetString(DataKey(appleId), record.ToJson());
    WriteSettings();
}

// An upload that does not succeed leaves a mark in the settings, and LoadAppleData sends the data
// again when it next finds a record on the device.
void AppleSignInManager::SaveAppleDataRemotely(const std::string& appleId, const AppleData& data) {
    RpcCommands::Send<SaveAppleDataCommand>(appleId, data.AppleIdToken, data.AppleGivenName, data.AppleFamilyName,
                                            data.AppleEmail)
        .Then(this, [](const auto& command) {
            if (command->ResponseStatus().Status == RPC::Command::ResultType::Success) return;
            System<Settings>().SetInt(AppleDataWaitsForUploadKey, 1);
            WriteSettings();
        });
}

// Looks in the settings first, then asks the server, and falls back to placeholders. With a stored
// record onLoaded runs before this method returns, otherwise when the command finishes. It does
// not set _appleData; the callers do that in onLoaded.
void AppleSignInManager::LoadAppleData(const std::string& appleId, std::function<void(const AppleData&)> onLoaded) {
    if (appleId.empty()) BDebug::LogWarning(LogCat::Social, "appleId is null or empty while trying to LoadAppleData");
    Settings& settings = System<Settings>();
    if (const std::string stored = settings.GetString(DataKey(appleId)); !stored.empty()) {
        const Data record = Data::FromJson(stored).value_or(Data());
        AppleData data{record["AppleIdToken"].ToText(), record["AppleGivenName"].ToText(),
                       record["AppleFamilyName"].ToText(), record["AppleEmail"].ToText()};
        // What was stored before tokens stopped being stored is forgotten.
        if (!record["AppleIdToken"].IsNull()) SaveAppleDataLocally(appleId, data);
        // Only a token already held in memory is passed on. If the record holds "old" and memory
        // holds "new", the result is "new"; with nothing in memory it is empty.
        data.AppleIdToken.clear();
        if (_appleData && !_appleData->AppleIdToken.empty()) data.AppleIdToken = _appleData->AppleIdToken;
        if (settings.HasKey(AppleDataWaitsForUploadKey)) {
            // The mark goes before the upload starts, because a failed upload sets it again and a
            // later delete would wipe that out.
            settings.DeleteKey(AppleDataWaitsForUploadKey);
            WriteSettings();
            SaveAppleDataRemotely(appleId, data);
        }
        return onLoaded(data);
    }
    RpcCommands::Send<LoadAppleDataCommand>(appleId).Then(this, [this, appleId, onLoaded](const auto& command) {
        AppleData data;
        if (command->ResponseStatus().Status == RPC::Command::ResultType::Success) {
            const auto& reply = command->Dto;
            data = {reply.AppleIdToken, reply.AppleGivenName, reply.AppleFamilyName, reply.AppleEmail};
        } else {
            const std::string you =
                _localizationManager ? _localizationManager->getLocalizedText("YOU_STANDART") : "You";
            // The same word fills both names. The placeholder token is never written to the
            // settings, and OnCredential replaces it when the sign-in brought a token of its own.
            data = {std::string(PlaceholderToken), you, you, std::string(PlaceholderEmail)};
        }
        // Kept only once the server has spoken, or one start without a connection would hide the names for good.
        const bool unanswered = command->IsSuccess() && !command->IsConfirmed();
        // IsSuccess without IsConfirmed is the one combination that skips the save. Whatever is
        // saved here, placeholders included, answers later loads for this id without asking the
        // server.
        if (!unanswered) SaveAppleDataLocally(appleId, data);
        onLoaded(data);
    });
}

// The record stored under the id stays, so that a later sign-in without an email still finds the
// names.
void AppleSignInManager::Logout(std::function<void()> callback) {
    ClearCachedAppleId();
    _isLoggedIn = false;
    _appleUid.clear();
    if (AccountManager) {
        Profile& profile = AccountManager->Profile();
        profile.SetAppleId("");
        profile.SetAppleFamilyName("");
        profile.SetAppleGivenName("");
    }
    // An empty callback is accepted here, while the login methods call theirs unchecked.
    if (callback) callback();
}

bool AppleSignInManager::TryLoadProfileInfo() {
    if (!_isLoggedIn) return false;
    if (!AccountManager) {
        BDebug::LogWarning(LogCat::Social, "[AppleManager] AccountManager is null");
        return false;
    }
    // Init sets _isLoggedIn before LoadAppleData has answered, so a login can exist for a while
    // without its data.
    if (!_appleData) {
        BDebug::LogWarning(LogCat::Social, "[AppleManager.LoadProfileInfo()] AppleData not found");
        return false;
    }
    Profile& profile = AccountManager->Profile();
    profile.SetAppleGivenName(_appleData->AppleGivenName);
    profile.SetAppleFamilyName(_appleData->AppleFamilyName);
    profile.SetAppleEmail(_appleData->AppleEmail);
    return true;
}

// Empty when there is no data or no token. After a login restored from the stored record the token
// is empty, since records do not keep it.
std::string AppleSignInManager::GetPlatformToken() const {
    if (!_appleData) return "";
    if (_appleData->AppleIdToken.empty()) BDebug::LogWarning(LogCat::General, "AppleIdToken is null or empty");
    return _appleData->AppleIdToken;
}

// A cached id alone counts as a login here, with no check of its state. EditorLogin caches one, so
// the next desktop start signs in by itself.
void AppleSignInManager::EditorAutoLogin(std::function<void(bool, PlatformManager&)> callback) {
    const std::string id = GetCachedAppleId();
    _isLoggedIn = !id.empty();
    if (id.empty()) return callback(false, *this);
    _appleUid = id;
    LoadAppleData(id, Bind(this, [this, callback](const AppleData& data) {
                      _appleData = data;
                      callback(true, *this);
                  }));
}

void AppleSignInManager::EditorLogin(std::function<void(std::optional<std::string>)> callback) {
    _isLoggedIn = true;
    _appleUid = FakeAppleId;
    SetCachedAppleId(_appleUid);
    // The email must not be empty, or SaveAppleData would refuse and leave _appleData unset. The
    // token is empty, so GetPlatformToken gives "" on this path.
    SaveAppleData(_appleUid, "", "Desktop", "Player", "desktop.player@example.com");
    callback(_appleUid);
}

}  // namespace QFN
