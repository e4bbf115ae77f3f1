// The Sign in with Apple provider.
#pragma once

#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"

namespace QFN {

class ILocalizationManager;

/// The provider of Apple accounts, offered on Apple's phones. Keeps the names and the address that Apple gives only
/// at an account's first sign-in, on the device and on the game server. Apple's answers arrive in `Update`.
class AppleSignInManager : public PlatformManager {
public:
    struct AppleData {
        std::string AppleIdToken, AppleGivenName, AppleFamilyName, AppleEmail;
        [[nodiscard]] std::string ToString() const;
    };

    static constexpr std::string_view CachedAppleIdKey = "CACHED_APPLE_ID";
    static constexpr std::string_view AppleDataKey = "APPLE_DATA_{}";
    static constexpr std::string_view AppleDataWaitsForUploadKey = "APPLE_DATA_WAITS_FOR_UPLOAD";

    /// Without a client of its own it makes one where the platform has the service.
    explicit AppleSignInManager(IContext& context, std::unique_ptr<AppleAuthClient> client = {});

    QFN::AccountType AccountType() const override { return AccountType::Apple; }
    void Init(std::function<void()> callback) override;
    bool IsLoggedIn() const override { return _isLoggedIn; }
    std::string UserId() const override { return _appleUid; }
    void TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) override;
    void Login(std::function<void(std::optional<std::string> userId)> callback) override;
    void Logout(std::function<void()> callback) override;
    bool TryLoadProfileInfo() override;
    /// The identity token of this run's sign-in; empty after a restart, since it is never stored.
    std::string GetPlatformToken() const override;
    void Update() override;

    [[nodiscard]] static std::string GetCachedAppleId();
    static void SetCachedAppleId(std::string_view id);
    static void ClearCachedAppleId();

    /// False, and nothing changes, without an e-mail address.
    bool SaveAppleData(const std::string& appleId, const std::string& token, const std::string& givenName,
                       const std::string& familyName, const std::string& email);
    void SaveAppleDataLocally(const std::string& appleId, const AppleData& data);
    void SaveAppleDataRemotely(const std::string& appleId, const AppleData& data);
    void LoadAppleData(const std::string& appleId, std::function<void(const AppleData&)> onLoaded);

private:
    static constexpr std::string_view FakeAppleId = "000000.desktop.0000";

    /// `failure` names the step that failed.
    void LogAppleError(std::string_view failure, const AppleError& error) const;
    void EditorAutoLogin(std::function<void(bool, PlatformManager&)> callback);
    void EditorLogin(std::function<void(std::optional<std::string>)> callback);
    void OnCredential(const AppleCredential& credential, std::function<void(std::optional<std::string>)> callback);

    std::string _appleUid;
    std::unique_ptr<AppleAuthClient> _appleAuthManager;
    Service<ILocalizationManager> _localizationManager;
    bool _isLoggedIn = false;
    std::optional<AppleData> _appleData;
};

}  // namespace QFN
