// The Google sign-in provider.
#pragma once

#include <mutex>

#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"

namespace QFN {

/// The provider of Google accounts, offered on Android when the config allows. A finished sign-in may be told on
/// a worker; its answer is kept and handed over on the main thread in the next `Update`.
class GoogleSignInManager : public PlatformManager {
public:
    struct GoogleData {
        std::string GoogleIdToken, GoogleDisplayName, GoogleEmail, GoogleAvatar;
    };

    static constexpr std::string_view CachedGoogleIdKey = "CACHED_GOOGLE_ID";
    static constexpr std::string_view GoogleDataKey = "GOOGLE_DATA_{}";
    /// The web client ids of the Google projects; TAMSPRIG_GOOGLE_DEV_CLIENT_ID and TAMSPRIG_GOOGLE_CLIENT_ID
    /// replace them.
    static constexpr std::string_view DevWebClientId =
        "470112358132-f3kd9qz1b8mw2x7nr5tvc0hy6lpa4jge.apps.googleusercontent.com";
    static constexpr std::string_view ProdWebClientId =
        "31337204811-a8kq2hd0v6w1n4tfx9cz3bmyr7pj5uls.apps.googleusercontent.com";

    explicit GoogleSignInManager(IContext& context, std::unique_ptr<GoogleSignInClient> client = {});

    QFN::AccountType AccountType() const override { return AccountType::Google; }
    void Init(std::function<void()> callback) override;
    bool IsLoggedIn() const override;
    std::string UserId() const override;
    void TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) override;
    void Login(std::function<void(std::optional<std::string> userId)> callback) override;
    void Logout(std::function<void()> callback) override;
    bool TryLoadProfileInfo() override;
    /// The id token of this run's sign-in; never stored.
    std::string GetPlatformToken() const override;
    void Update() override;

    [[nodiscard]] static std::string GetCachedGoogleId();
    static void SaveCachedGoogleId(std::string_view id);
    bool SaveGoogleData(const std::string& userId, const GoogleData& data);
    void LoadGoogleData(const std::string& googleId, const std::function<void(std::optional<GoogleData>)>& onLoaded);
    /// Whether the sign-in ended with a user, who is then the one signed in.
    bool HandleAuthFinished(const GoogleSignInTask& task, bool isAuto);

private:
    static constexpr std::string_view FakeGoogleId = "100000000000000000001";

    [[nodiscard]] bool UsesStoredId() const;
    void StoredIdLogin(std::function<void(bool, PlatformManager&)> callback);

    bool _enabled = false;
    std::unique_ptr<GoogleSignInClient> _client;
    /// Guards what a sign-in's end writes and `Update` reads.
    mutable std::mutex _mutex;
    bool _isLoggedIn = false;
    std::string _userId;
    std::optional<GoogleData> _googleData;
    std::function<void(bool, PlatformManager&)> _delayedAutoLoginCallback;
    bool _cachedAutoLoginSuccess = false;
    std::function<void(std::optional<std::string>)> _delayedLoginCallback;
    bool _cachedLoginSuccess = false;
};

}  // namespace QFN
