// The LINE login provider.
#pragma once

#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"

namespace QFN {

/// The provider of LINE accounts, offered in the countries that the config lists. The LINE client's current access
/// token is the only truth of whether the player is signed in.
class LineSignInManager : public PlatformManager {
public:
    static constexpr std::string_view LineIdCacheKey = "LINE_ID";

    explicit LineSignInManager(IContext& context, std::unique_ptr<LineClient> client = {});

    QFN::AccountType AccountType() const override { return AccountType::Line; }
    void Init(std::function<void()> callback) override { callback(); }
    bool IsLoggedIn() const override;
    std::string UserId() const override { return _lineId; }
    void TryAutoLogin(std::function<void(bool success, PlatformManager& provider)> callback) override;
    void Login(std::function<void(std::optional<std::string> userId)> callback) override;
    void Logout(std::function<void()> callback) override;
    bool TryLoadProfileInfo() override;
    std::string GetPlatformToken() const override;

    /// Empty when the client cannot tell.
    [[nodiscard]] std::string CurrentAccessToken() const;
    [[nodiscard]] static std::string GetCachedLineId();
    static void CacheId(std::string_view id);
    static void ClearCache();

private:
    static constexpr std::string_view FakeLineId = "U00000000000000000000000000desktop";

    [[nodiscard]] static bool IsDesktop();

    std::string _lineId;
    std::string _fakeEditorToken;
    std::unique_ptr<LineClient> _client;
};

}  // namespace QFN
