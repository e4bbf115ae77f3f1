/*
 * Keeps a player signed in with LINE along two paths: on desktop builds a fake token and a stored
 * id stand in for a session, while elsewhere the LINE client is asked. The token decides whether
 * someone is signed in; the id is cached in the settings so that the next automatic login can
 * restore it. Client answers arrive in callbacks wrapped by `Bind`, and a failed verification or
 * login drops the cached id. Profile fields are written when an account manager exists and skipped
 * otherwise.
 */
#include "account/signin/LineSignInManager.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/AppDefinesConverter.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

/// What stands for a signed-in state where there is no LINE client; it opens nothing.
constexpr std::string_view FakeToken = "desktop";
constexpr std::string_view FakeDisplayName = "Desktop Player";

}  // namespace

LineSignInManager::LineSignInManager(IContext& context, std::unique_ptr<LineClient> client)
    : PlatformManager(context), _client(client ? std::move(client) : SignInClients::MakeLocalLine(context)) {}

bool LineSignInManager::IsDesktop() { return AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild; }

// The `try` spans the whole body, so a client that throws a standard exception counts as having no
// token, and `IsLoggedIn` then answers false instead of passing the exception on.
std::string LineSignInManager::CurrentAccessToken() const try {
    return _client->CurrentAccessToken().value_or("");
} catch (const std::exception&) {
    return "";
}

bool LineSignInManager::IsLoggedIn() const {
    return IsDesktop() ? !_fakeEditorToken.empty() : !CurrentAccessToken().empty();
}

std::string LineSignInManager::GetCachedLineId() { return System<Settings>().GetString(LineIdCacheKey); }

void LineSignInManager::CacheId(std::string_view id) {
    System<Settings>().SetString(LineIdCacheKey, id);
    WriteSettings();
}

void LineSignInManager::ClearCache() {
    System<Settings>().DeleteKey(LineIdCacheKey);
    WriteSettings();
}

void LineSignInManager::TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) {
    if (IsDesktop()) {
        const std::string id = GetCachedLineId();
        if (!id.empty()) _lineId = id;
        // The fake token follows the stored id: with one, `IsLoggedIn` turns true; without one, it
        // turns false, in step with what the callback hears.
        _fakeEditorToken = id.empty() ? "" : std::string(FakeToken);
        return callback(!id.empty(), *this);
    }
    Init(Bind(this, [this, callback] {
        _client->VerifyAccessToken(Bind(this, [this, callback](const LineResult<bool>& result) {
            if (!result.Value) {
                _lineId.clear();
                ClearCache();
                return callback(false, *this);
            }
            // A positive verification alone does not restore the id: the client must also hold a
            // token now, since `IsLoggedIn` will judge by that token.
            const bool hasToken = !CurrentAccessToken().empty();
            if (hasToken) {
                _lineId = GetCachedLineId();
            } else {
                _lineId.clear();
                ClearCache();
            }
            callback(hasToken, *this);
        }));
    }));
}

void LineSignInManager::Login(std::function<void(std::optional<std::string> userId)> callback) {
    if (IsDesktop()) {
        _lineId = FakeLineId;
        _fakeEditorToken = FakeToken;
        CacheId(_lineId);
        return callback(_lineId);
    }
    _client->Login({"profile", "openid"}, Bind(this, [this, callback](const LineResult<LineLoginResult>& result) {
                       if (!result.Value) {
                           ClearCache();
                           BDebug::LogWarning(LogCat::Social, "Line Login error with code {}, reason: {}",
                                              result.Error.Code, result.Error.Message);
                           return callback(std::nullopt);
                       }
                       // The id is set and cached before the callback runs, so a caller that reads
                       // `UserId` there finds the new one.
                       _lineId = result.Value->UserId;
                       CacheId(_lineId);
                       callback(_lineId);
                   }));
}

void LineSignInManager::Logout(std::function<void()> callback) {
    if (IsDesktop()) {
        _lineId.clear();
        _fakeEditorToken.clear();
        ClearCache();
        if (callback) callback();
        return;
    }
    // The profile's LINE fields are emptied only once the client confirms. The id and the cache
    // below are cleared without waiting for it, whatever the result will be.
    _client->Logout(Bind(this, [this, callback](const LineResult<bool>& result) {
        if (result.Value) {
            if (AccountManager) {
                AccountManager->Profile().SetLineId("");
                AccountManager->Profile().SetLineDisplayName("");
            }
        } else {
            BDebug::LogWarning(LogCat::Social, "Line Logout error, reason: {}", result.Error.Message);
        }
        if (callback) callback();
    }));
    _lineId.clear();
    ClearCache();
}

// True on the client's path means that the profile was requested, not that it has come: the name
// is written when the answer arrives, and a failure is logged.
bool LineSignInManager::TryLoadProfileInfo() {
    if (!IsLoggedIn()) return false;
    if (IsDesktop()) {
        if (AccountManager) AccountManager->Profile().SetLineDisplayName(FakeDisplayName);
        return true;
    }
    _client->GetProfile(Bind(this, [this](const LineResult<LineProfile>& result) {
        if (!result.Value)
            return BDebug::LogWarning(LogCat::Social, "Line GetProfile error, reason: {}", result.Error.Message);
        if (AccountManager) AccountManager->Profile().SetLineDisplayName(result.Value->DisplayName);
    }));
    return true;
}

std::string LineSignInManager::GetPlatformToken() const {
    return IsDesktop() ? _fakeEditorToken : CurrentAccessToken();
}

}  // namespace QFN
