#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

namespace QFN {

QFN_ENUM(QFEnvironment, int, AppStore = 0, TestFlight = 1, Other = 99);

/// What a phone's plug-in would report, answered for a desktop. A system of the runtime; a test may overwrite it.
struct PlatformPlugin {
    PlatformPlugin();

    /// Random, so that each data folder is a device of its own. MultiDevice keeps the first.
    std::string deviceId;
    std::string appIdentifier = "com.quillfen.tamsprig";
    std::string appVersion;
    std::string bundleName = "Tamsprig";
    int SDKLevel = 0;
    std::string countryCode;
    int currentAppEnvironment = ToUnderlying(QFEnvironment::Other);
    std::vector<std::string> installedPackages;

    /// The link that launched the app. A desktop's window that comes back to the front was not opened by that link
    /// again, so the link is reported until the app first goes to the background (`WentToBackground`).
    std::string launchUrl;
    void WentToBackground() { launchUrl.clear(); }
    /// JSON; empty when no notification was tapped.
    std::string lastNotificationData;
    bool messagesSuppressed = false;
    /// The activity's switch of the in-app messages: true holds them back.
    void setMessagesSuppressed(bool status) { messagesSuppressed = status; }
    /// Hands a link that was opened to the game. Until the game listens for links (`linksHeard`), the plug-in also
    /// keeps it as the link that launched the app, as a phone's activity keeps a link that opens it while it starts.
    void OpenUrl(const std::string& url);
    bool linksHeard = false;
    /// A link that was opened while the game runs.
    Signal<const std::string&> OnDeepLinkUrl;
    /// Whether the player lets ads follow this install; a desktop has no switch for it.
    bool advertisingTrackingEnabled = true;
};

/// What the advertising-id request answers: the id, also when tracking is off or an error is reported.
struct AdvertisingIdentifier {
    std::string id;
    bool trackingEnabled = true;
    std::string error;
};

/// Questions about the device and the installed app. Main thread only.
namespace PlatformUtil {

inline constexpr auto IOS_IDENTIFIER = "iOS";
inline constexpr auto ANDROID_IDENTIFIER = "Android";
inline constexpr auto EDITOR_IDENTIFIER = "Editor";

/// Binds the plug-in, as the first question would.
void Initialize();

[[nodiscard]] std::string GetDeviceId();
/// The id by which ads know this install, as a phone's advertising id: made once and kept with the settings, so a new
/// data folder is a new install. It answers on the next frame, as a phone answers, unless `owner` is gone by then.
void RequestAdvertisingIdentifier(Owner owner, std::function<void(const AdvertisingIdentifier&)> answer);
[[nodiscard]] std::string GetAppVersion();
[[nodiscard]] std::string GetAppIdentifier();
[[nodiscard]] std::string GetBundleDisplayName();
[[nodiscard]] std::string GetCurrentCountryCode();
[[nodiscard]] int GetSDKLevel();
/// AppStore before Initialize, and for a number that has no name.
[[nodiscard]] QFEnvironment GetAppEnvironment();
/// The name that the server and the configs know this build by.
[[nodiscard]] inline std::string GetPlatform() { return ANDROID_IDENTIFIER; }
/// The number in a phone's description of its system; any other description whole.
[[nodiscard]] std::string GetPlatformVersion();
[[nodiscard]] std::string GetDevice();
/// The build code.
[[nodiscard]] std::string GetBundleVersion();
/// "1.0.9(1611)".
[[nodiscard]] std::string GetFullAppVersion();
[[nodiscard]] std::string GetLaunchedUrl();
[[nodiscard]] bool IsPackageInstalledOnAndroid(std::string_view packageName);
[[nodiscard]] inline bool IsCanOpenUrlOnIos(std::string_view url) { return false; }

}  // namespace PlatformUtil
}  // namespace QFN
