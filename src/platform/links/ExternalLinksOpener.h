#pragma once

#include <string>

#include "core/context/IContext.h"
#include "platform/links/IExternalLinksOpener.h"
#include "platform/links/SocialLinks.h"

namespace QFN {

class IAccountManager;
class IPlayerManager;
class IUrlOpener;

/// The web addresses of the game's outside pages; those of their apps are in SocialLinks.h.
namespace SocialLinks {
inline constexpr auto FacebookPageWeb = "https://www.facebook.com/tamsprig";
inline constexpr auto FacebookGroupWeb = "https://www.facebook.com/groups/tamsprig.travellers";
inline constexpr auto CommunityPage = "https://community.quillfen.com/tamsprig";
inline constexpr auto DiscordInvite = "https://discord.gg/tamsprig";
inline constexpr auto InstagramWeb = "https://www.instagram.com/tamsprig/";
inline constexpr auto SupportPage = "https://support.quillfen.com/";
/// The title the support desk still files the game under.
inline constexpr auto SupportGameTitle = "Tamsprig Travels";
inline constexpr auto TermsOfService = "https://www.quillfen.com/terms-of-service";
}  // namespace SocialLinks

/// A service of the app context.
class ExternalLinksOpener : public ContextService, public IExternalLinksOpener {
public:
    ExternalLinksOpener() = default;
    ExternalLinksOpener(Service<IUrlOpener> urlOpener, Service<IAccountManager> accountManager,
                        Service<IPlayerManager> playerManager);

    /// Links what the constructor was not given.
    void InitializeByContext(IContext& context) override;

    void OpenFacebook() override;
    void OpenFacebookGroup() override;
    void OpenCommunityPage() override;
    void OpenDiscordGroup() override;
    void OpenInstagram() override;
    void OpenSupport() override;
    void OpenTermsOfService() override;

    /// The support page, with the player's details in its query.
    [[nodiscard]] std::string SupportUrl() const;

private:
    Service<IUrlOpener> _urlOpener;
    Service<IAccountManager> _accountManager;
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
