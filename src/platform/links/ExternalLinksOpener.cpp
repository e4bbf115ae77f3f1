/*
 * Opens the game's outside pages by handing an address to the injected IUrlOpener. For Facebook
 * and Instagram the address depends on whether the network's app is found on the device: an app
 * address if so, the web page otherwise. The support address is the one built at run time, from
 * the account and player managers, either of which may be absent. A default-built object must pass
 * through InitializeByContext before a page is opened, because the Open methods call the opener
 * directly.
 */
#include "platform/links/ExternalLinksOpener.h"

#include <fmt/format.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/AppDefinesConverter.h"
#include "core/context/AppInterfaces.h"
#include "core/device/PlatformUtil.h"
#include "platform/links/ShareTargets.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {
namespace {

// Spelled with a capital, unlike the "true" and "false" that fmt prints for a bool.
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

ExternalLinksOpener::ExternalLinksOpener(Service<IUrlOpener> urlOpener, Service<IAccountManager> accountManager,
                                         Service<IPlayerManager> playerManager)
    : _urlOpener(std::move(urlOpener)),
      _accountManager(std::move(accountManager)),
      _playerManager(std::move(playerManager)) {}

void ExternalLinksOpener::InitializeByContext(IContext& context) {
    if (!_urlOpener) _urlOpener = context.Link<IUrlOpener>();
    // This and the player manager may resolve to nothing; SupportUrl then falls back to an empty
    // id and "False" flags.
    if (!_accountManager) _accountManager = context.TryResolve<IAccountManager>();
    if (!_playerManager) _playerManager = context.TryResolve<IPlayerManager>();
}

void ExternalLinksOpener::OpenFacebook() {
    _urlOpener->OpenUrl(Messaging::FacebookApp::IsAvailable() ? SocialLinks::KVRNFacebookFbAppUri
                                                              : SocialLinks::FacebookPageWeb);
}

void ExternalLinksOpener::OpenFacebookGroup() {
    _urlOpener->OpenUrl(Messaging::FacebookApp::IsAvailable() ? SocialLinks::KVRNFacebookGroupFbAppUri
                                                              : SocialLinks::FacebookGroupWeb);
}

void ExternalLinksOpener::OpenCommunityPage() { _urlOpener->OpenUrl(SocialLinks::CommunityPage); }

void ExternalLinksOpener::OpenDiscordGroup() { _urlOpener->OpenUrl(SocialLinks::DiscordInvite); }

void ExternalLinksOpener::OpenInstagram() {
    // On editor and standalone builds the call ends here, so not even the web page opens.
    if (AppDefinesConverter::EditorBuild || AppDefinesConverter::StandaloneBuild) return;
    _urlOpener->OpenUrl(Messaging::Instagram::instance().isAvailable() ? SocialLinks::KVRNInstagramAppUrl
                                                                       : SocialLinks::InstagramWeb);
}

void ExternalLinksOpener::OpenSupport() { _urlOpener->OpenUrl(SupportUrl()); }

void ExternalLinksOpener::OpenTermsOfService() { _urlOpener->OpenUrl(SocialLinks::TermsOfService); }

std::string ExternalLinksOpener::SupportUrl() const {
    const bool hasPlayer = _playerManager && _playerManager->HasPlayer();
    // The player is read only behind hasPlayer, so with no manager or no player both flags stay
    // false.
    const bool payer = hasPlayer && _playerManager->Player().IsPayer();
    const bool whale = hasPlayer && _playerManager->Player().IsWhale();
    const std::string uid = _accountManager ? _accountManager->Profile().Uid() : "";
    // The title holds a space, so it has to be escaped. Without an account or a player the query
    // has an empty playerid and ends in P=False&F=False.
    return fmt::format("{}?game={}&playerid={}&version={}&os={}&P={}&F={}", SocialLinks::SupportPage,
                       EscapeURL(SocialLinks::SupportGameTitle), EscapeURL(uid),
                       EscapeURL(PlatformUtil::GetFullAppVersion()), PlatformUtil::GetPlatform(), TrueOrFalse(payer),
                       TrueOrFalse(whale));
}

}  // namespace QFN
