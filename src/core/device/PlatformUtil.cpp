/*
 * Answers questions about the device and the app, most of them from the fields of one
 * PlatformPlugin that the runtime holds; versions, model and system text come from the bundle and
 * the Device system. Opened links also pass through the plug-in, which signals each one and may
 * remember it as the launch link.
 */
#include "core/device/PlatformUtil.h"

#include "core/AppDefinesConverter.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Digest.h"
#include "engine/system/Settings.h"

namespace QFN {

PlatformPlugin::PlatformPlugin()
    : deviceId(Digest::NewUuid()),
      appVersion(CurrentBundleVersion::GetVersion()),
      countryCode(System<Device>().country.empty() ? "US" : System<Device>().country) {}

void PlatformPlugin::OpenUrl(const std::string& url) {
    // Several links before the game listens overwrite one another, so the last one counts as the
    // launch link. The signal goes out in either case.
    if (!linksHeard) launchUrl = url;
    OnDeepLinkUrl.Emit(url);
}

namespace PlatformUtil {

void Initialize() { System<PlatformPlugin>(); }

std::string GetDeviceId() { return System<PlatformPlugin>().deviceId; }

void RequestAdvertisingIdentifier(Owner owner, std::function<void(const AdvertisingIdentifier&)> answer) {
    static constexpr auto AdvertisingIdKey = "device/advertisingid";
    // The settings are read when the frame comes, not at the call. Of two requests made in one
    // frame, the first stores a new id and the second finds it. A failed save does not hold back
    // the answer.
    CallNextFrame(owner, [answer = std::move(answer)] {
        Settings& settings = System<Settings>();
        std::string id = settings.GetString(AdvertisingIdKey);
        if (id.empty()) {
            id = Digest::NewUuid();
            settings.SetString(AdvertisingIdKey, id);
            Guard("Storing the advertising id", [&settings] { settings.Save(); });
        }
        answer({.id = std::move(id), .trackingEnabled = System<PlatformPlugin>().advertisingTrackingEnabled});
    });
}

std::string GetAppVersion() { return System<PlatformPlugin>().appVersion; }

std::string GetAppIdentifier() { return System<PlatformPlugin>().appIdentifier; }

std::string GetBundleDisplayName() { return System<PlatformPlugin>().bundleName; }

std::string GetCurrentCountryCode() { return System<PlatformPlugin>().countryCode; }

int GetSDKLevel() { return System<PlatformPlugin>().SDKLevel; }

QFEnvironment GetAppEnvironment() {
    // Find, unlike System, does not create the plug-in. Without one the number is -1, which names
    // no environment, so the check below turns it into AppStore.
    const PlatformPlugin* plugin = Runtime::Current().Find<PlatformPlugin>();
    const auto reported = static_cast<QFEnvironment>(plugin ? plugin->currentAppEnvironment : -1);
    return std::ranges::count(EnumValues<QFEnvironment>(), reported) ? reported : QFEnvironment::AppStore;
}

std::string GetPlatformVersion() {
    const std::string& description = System<Device>().operatingSystem;
    if (!AppDefinesConverter::AndroidBuild && !AppDefinesConverter::IosBuild) return description;
    const std::string_view label = AppDefinesConverter::AndroidBuild ? "Android OS " : "iOS ";
    const size_t found = description.find(label);
    if (found == description.npos) return description;
    const std::string rest = description.substr(found + label.size());
    // "Android OS 13 / API-33" gives "13": the text after the label is cut at the first character
    // that is neither digit nor dot. "iOS 17.2" has no such character, so find_first_not_of
    // returns npos and the whole rest "17.2" is kept.
    return rest.substr(0, rest.find_first_not_of("0123456789."));
}

std::string GetDevice() { return System<Device>().model; }

std::string GetBundleVersion() { return CurrentBundleVersion::GetBuildCode(); }

std::string GetFullAppVersion() {
    return fmt::format("{}({})", CurrentBundleVersion::GetVersion(), GetBundleVersion());
}

std::string GetLaunchedUrl() { return System<PlatformPlugin>().launchUrl; }

bool IsPackageInstalledOnAndroid(std::string_view packageName) {
    if (packageName.empty()) return false;
    const PlatformPlugin& plugin = System<PlatformPlugin>();
    // The app itself counts as installed, whether or not the list names it.
    return packageName == plugin.appIdentifier || std::ranges::count(plugin.installedPackages, packageName) > 0;
}

}  // namespace PlatformUtil
}  // namespace QFN
