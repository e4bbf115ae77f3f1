/*
 * Signs the player in with a Google account through the client on Android, and with an id kept in
 * the settings in editor and standalone builds or where the provider is not enabled. The client's
 * answers do not go straight to the waiting caller: the outcome and the callback are stored under
 * a mutex, and `Update` hands them over, so a client sign-in finishes only if `Update` keeps being
 * called. The same mutex guards the login flag, the user id and the account data. Account details
 * are also written to the settings under a key made from the user id.
 */
#include "account/signin/GoogleSignInManager.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/AppDefinesConverter.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// An environment variable, one for production and one for development, takes precedence over the
// built-in id. A variable that is set but empty counts as not set.
std::string WebClientId(bool production) {
    const char* given = std::getenv(production ? "TAMSPRIG_GOOGLE_CLIENT_ID" : "TAMSPRIG_GOOGLE_DEV_CLIENT_ID");
    if (given && *given) return given;
    return std::string(production ? GoogleSignInManager::ProdWebClientId : GoogleSignInManager::DevWebClientId);
}

std::string GoogleRecordKey(std::string_view id) { return fmt::format(GoogleSignInManager::GoogleDataKey, id); }

Data NullIfNone(const std::string& text) { return text.empty() ? Data() : Data(text); }

}  // namespace

GoogleSignInManager::GoogleSignInManager(IContext& context, std::unique_ptr<GoogleSignInClient> client)
    : PlatformManager(context), _client(std::move(client)) {
    // Other platforms leave here before a client is made or configured.
    if (!AppDefinesConverter::AndroidBuild) return;
    _enabled = true;
    if (!_client) _client = SignInClients::MakeLocalGoogle(context);
    // A client that already has a configuration keeps it, and the editor never configures one
    // because it signs in with the stored id.
    if (AppDefinesConverter::EditorBuild || _client->HasConfiguration()) return;
    _client->Configure({.UseGameSignIn = false,
                        .RequestEmail = true,
                        .RequestIdToken = true,
                        .RequestProfile = true,
                        .WebClientId = WebClientId(AppDefinesConverter::Prod())});
}

// True sends `TryAutoLogin` and `Login` down the path that never touches `_client`, which may be
// null when the provider is not enabled.
bool GoogleSignInManager::UsesStoredId() const {
    return AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild || !_enabled;
}

bool GoogleSignInManager::IsLoggedIn() const {
    const std::scoped_lock lock(_mutex);
    return _isLoggedIn;
}

std::string GoogleSignInManager::UserId() const {
    const std::scoped_lock lock(_mutex);
    return _userId;
}

std::string GoogleSignInManager::GetCachedGoogleId() { return System<Settings>().GetString(CachedGoogleIdKey); }

void GoogleSignInManager::SaveCachedGoogleId(std::string_view id) {
    // An empty id is ignored, so it cannot replace a stored one; removing the id is left to
    // `Logout`.
    if (id.empty()) return;
    System<Settings>().SetString(CachedGoogleIdKey, id);
    WriteSettings();
}

bool GoogleSignInManager::SaveGoogleData(const std::string& userId, const GoogleData& data) {
    if (userId.empty()) return false;
    {
        // The lock covers just the copy in memory and is released before the settings are written,
        // so other threads do not wait for the write.
        const std::scoped_lock lock(_mutex);
        _googleData = data;
    }
    // The id token is a secret and stays in memory.
    const Data record = Data::Map{{"GoogleIdToken", Data()},
                                  {"GoogleDisplayName", NullIfNone(data.GoogleDisplayName)},
                                  {"GoogleEmail", NullIfNone(data.GoogleEmail)},
                                  {"GoogleAvatar", NullIfNone(data.GoogleAvatar)}};
    System<Settings>().SetString(GoogleRecordKey(userId), record.ToJson());
    WriteSettings();
    return true;
}

// Calls `onLoaded` before it returns, with nothing if there is no record for the id. The token of
// a loaded record is always empty, since it is not stored.
void GoogleSignInManager::LoadGoogleData(const std::string& googleId,
                                         const std::function<void(std::optional<GoogleData>)>& onLoaded) {
    const std::string stored = System<Settings>().GetString(GoogleRecordKey(googleId));
    if (stored.empty()) return onLoaded(std::nullopt);
    const Data record = Data::FromJson(stored).value_or(Data());
    onLoaded(GoogleData{"", record["GoogleDisplayName"].ToText(), record["GoogleEmail"].ToText(),
                        record["GoogleAvatar"].ToText()});
}

void GoogleSignInManager::Init(std::function<void()> callback) {
    if (UsesStoredId()) return callback();
    // The load finishes before this call returns, so the data is in place when `callback` runs.
    LoadGoogleData(GetCachedGoogleId(), [this](std::optional<GoogleData> data) {
        const std::scoped_lock lock(_mutex);
        _googleData = std::move(data);
    });
    callback();
}

void GoogleSignInManager::StoredIdLogin(std::function<void(bool, PlatformManager&)> callback) {
    const std::string id = GetCachedGoogleId();
    {
        const std::scoped_lock lock(_mutex);
        _isLoggedIn = !id.empty();
        if (!id.empty()) _userId = id;
    }
    if (id.empty()) return callback(false, *this);
    // Captured by reference below, which works because `LoadGoogleData` calls back before it
    // returns. If loading were ever deferred, `found` would be read too early and the reference
    // would dangle.
    bool found = false;
    LoadGoogleData(id, [&](std::optional<GoogleData> data) {
        const std::scoped_lock lock(_mutex);
        found = data.has_value();
        _googleData = std::move(data);
    });
    callback(found, *this);
}

void GoogleSignInManager::TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) {
    if (UsesStoredId()) return StoredIdLogin(std::move(callback));
    Init(Bind(this, [this, callback] {
        _client->SignInSilently(Bind(this, [this, callback](const GoogleSignInTask& task) {
            // Runs before the lock is taken, because `HandleAuthFinished` locks the same mutex
            // itself. The result and the callback are then stored together, so `Update` cannot see
            // one without the other.
            const bool success = HandleAuthFinished(task, true);
            const std::scoped_lock lock(_mutex);
            _cachedAutoLoginSuccess = success;
            _delayedAutoLoginCallback = callback;
        }));
    }));
}

// A player who is already signed in gets the id at once. The stored-id path also answers before
// returning, while the client path answers from a later `Update`.
void GoogleSignInManager::Login(std::function<void(std::optional<std::string> userId)> callback) {
    if (IsLoggedIn()) return callback(UserId());
    if (UsesStoredId()) {
        {
            const std::scoped_lock lock(_mutex);
            _isLoggedIn = true;
            _userId = FakeGoogleId;
        }
        // Saving both the id and a record lets the next `StoredIdLogin` find them and succeed.
        SaveCachedGoogleId(FakeGoogleId);
        SaveGoogleData(std::string(FakeGoogleId), {"", "Desktop Player", "desktop.player@example.com", ""});
        return callback(std::string(FakeGoogleId));
    }
    _client->SignIn(Bind(this, [this, callback](const GoogleSignInTask& task) {
        const bool success = HandleAuthFinished(task, false);
        const std::scoped_lock lock(_mutex);
        _cachedLoginSuccess = success;
        _delayedLoginCallback = callback;
    }));
}

bool GoogleSignInManager::HandleAuthFinished(const GoogleSignInTask& task, bool isAuto) {
    const std::string_view mode = isAuto ? "AutoLogin" : "Login";
    switch (task.Ending) {
        case GoogleSignInTask::End::Faulted:
            if (task.Error) {
                BDebug::LogWarning(LogCat::Social, "GoogleSignIn {} Got Error: Status {} Message {} StackTrace: {}",
                                   mode, task.Error->first, task.Error->second, task.StackTrace);
            } else {
                BDebug::LogWarning(LogCat::Social, "GoogleSignIn {} Got Unexpected Exception?!?", mode);
            }
            // A fault is logged and then ends like a cancelled sign-in: the flag is cleared and
            // the caller is told of failure.
            [[fallthrough]];
        case GoogleSignInTask::End::Cancelled: {
            const std::scoped_lock lock(_mutex);
            _isLoggedIn = false;
            return false;
        }
        case GoogleSignInTask::End::Completed: break;
    }
    const GoogleSignInUser& user = task.Result;
    {
        const std::scoped_lock lock(_mutex);
        _isLoggedIn = true;
        _userId = user.UserId;
    }
    // The id is what `Init` uses after a restart to find the record saved on the next line, so
    // both have to be stored under the same user id.
    SaveCachedGoogleId(user.UserId);
    SaveGoogleData(user.UserId, {user.IdToken, user.DisplayName, user.Email, user.ImageUrl});
    return true;
}

// Takes the waiting callbacks and results out under the lock and calls them after releasing it,
// since a callback may well ask for `UserId` or `IsLoggedIn`, which lock again. Exchanging them
// for empty values means that each stored callback runs once: the next `Update` finds nothing
// until another sign-in ends.
void GoogleSignInManager::Update() {
    std::function<void(bool, PlatformManager&)> autoLogin;
    std::function<void(std::optional<std::string>)> login;
    bool autoSuccess = false, loginSuccess = false;
    std::string userId;
    {
        const std::scoped_lock lock(_mutex);
        autoLogin = std::exchange(_delayedAutoLoginCallback, {});
        autoSuccess = std::exchange(_cachedAutoLoginSuccess, false);
        login = std::exchange(_delayedLoginCallback, {});
        loginSuccess = std::exchange(_cachedLoginSuccess, false);
        userId = _userId;
    }
    if (autoLogin) autoLogin(autoSuccess, *this);
    if (login) login(loginSuccess ? std::optional(userId) : std::nullopt);
}

void GoogleSignInManager::Logout(std::function<void()> callback) {
    // The client is asked to sign out only in Android builds outside the editor; the steps below
    // run in every build.
    if (AppDefinesConverter::AndroidBuild && !AppDefinesConverter::EditorBuild && _client) _client->SignOut();
    {
        const std::scoped_lock lock(_mutex);
        _isLoggedIn = false;
        _userId.clear();
    }
    System<Settings>().DeleteKey(CachedGoogleIdKey);
    WriteSettings();
    if (AccountManager) {
        Profile& profile = AccountManager->Profile();
        profile.SetGoogleId("");
        profile.SetGoogleEmail("");
        profile.SetGoogleDisplayName("");
        profile.SetGoogleAvatar("");
    }
    if (callback) callback();
}

// Fills the profile from the data in memory, without a request, so true means that the values are
// already set.
bool GoogleSignInManager::TryLoadProfileInfo() {
    if (!IsLoggedIn()) return false;
    if (!AccountManager) {
        BDebug::LogWarning(LogCat::Social, "[GoogleSignInManager] AccountManager is null");
        return false;
    }
    std::optional<GoogleData> data;
    {
        const std::scoped_lock lock(_mutex);
        // Works on a copy, so the lock is not held while the profile is changed.
        data = _googleData;
    }
    if (!data) {
        BDebug::LogWarning(LogCat::Social, "[GoogleSignInManager.LoadProfileInfo()] GoogleData not found");
        return false;
    }
    Profile& profile = AccountManager->Profile();
    profile.SetGoogleDisplayName(data->GoogleDisplayName);
    profile.SetGoogleEmail(data->GoogleEmail);
    profile.SetGoogleAvatar(data->GoogleAvatar);
    return true;
}

// Empty when no data is loaded, and also when the data came from the settings, where the token is
// left out; the second case is logged. A token is there after the client has completed a sign-in
// in this run.
std::string GoogleSignInManager::GetPlatformToken() const {
    const std::scoped_lock lock(_mutex);
    if (!_googleData) return "";
    if (_googleData->GoogleIdToken.empty()) BDebug::LogWarning(LogCat::General, "Google id token is null or empty");
    return _googleData->GoogleIdToken;
}

}  // namespace QFN
