/*
 * Opens the map directly when a notification, a deep link or a recent look at the globe allows it,
 * and the globe otherwise. Login hands its command to GoToNextScreen, so the login runs as part of
 * the change of screen. The time of the last globe visit is kept in Settings as ticks written out
 * as text, and the check that refuses to skip is also what writes it.
 */
#include "ui/framework/screens/LoginManager.h"

#include "account/login/LoginCommands.h"
#include "account/profile/ProfileManager.h"
#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/Util.h"
#include "core/notifications/INotificationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/IDeepLinkManager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

constexpr auto GlobeTimeKey = "GlobeTransitionTime";
constexpr int AlwaysSkip = -1;

}  // namespace

void LoginManager::TryAutoLogin() {
    // The flag is cleared before Login runs, so one request leads to one login however often this
    // is called.
    if (std::exchange(AutoLoginRequested, false)) Login();
}

void LoginManager::Login() { GoToNextScreen(std::make_shared<LoginMarrickCommand>()); }

void LoginManager::GoToNextScreen(CommandPtr customTransitionCommand) {
    const ScreenType screen = CheckIfAllowedToSkipGlobeScreen() ? ScreenType::MapScreen : ScreenType::MainScreen;
    // The globe is also the fallback, so a failed change to the map is followed by a try at the
    // globe.
    _context->Resolve<IScreensBuilder>().ShowScreen(screen, std::move(customTransitionCommand), ScreenType::MainScreen);
}

DateTime LoginManager::LastGlobeTransitionTime() {
    // Text that does not parse as a number becomes 0 ticks, which WasGlobeSeenLately takes for no
    // visit at all.
    return FromTicks(ParseNumber<int64_t>(System<Settings>().GetString(GlobeTimeKey)).value_or(0));
}

bool LoginManager::CheckIfAllowedToSkipGlobeScreen() {
    if (const auto notifications = _context->TryResolve<INotificationManager>();
        notifications && notifications->GetAppOpenNotificationType().find("notify_vip_basket") != std::string::npos) {
        notifications->SetOpenStoreFlag(true);
        return true;
    }

    if (const auto links = _context->TryResolve<Deeplink::IDeepLinkManager>();
        links && links->CurrentDeepLink() &&
        Deeplink::DeepLinkFactory::ShouldShowModal(*links->CurrentDeepLink(), ScreenType::MapScreen))
        return true;

    if (WasGlobeSeenLately()) return true;
    // Reached only for a no: skipping leaves the stored time alone, so the period counts from the
    // last time the globe was chosen.
    System<Settings>().SetString(GlobeTimeKey, std::to_string(ToTicks(Util::UtcNow())));
    return false;
}

bool LoginManager::WasGlobeSeenLately() const {
    const DateTime last = LastGlobeTransitionTime();
    if (last <= MinDateTime) return false;
    const int minutes = _context->Resolve<IConfig>()
                            .Get<FBConfig::ScreenConfig>()
                            .Find("LandingScreen")
                            .SkipGlobeScreenOnStartMinutes();
    // Skips whatever the level and the time, though not before a first visit is stored. Otherwise,
    // with 30 minutes and a globe at 12:00, a player who has passed enough levels goes to the map
    // until 12:30; 0 never skips.
    if (minutes == AlwaysSkip) return true;
    return minutes > 0 && ProfileManager::HighestPassedLevelSortOrder() >= SKIP_GLOBE_MIN_REQUIRED_LEVEL_ORDER &&
           Util::UtcNow() < last + std::chrono::minutes(minutes);
}

}  // namespace QFN
