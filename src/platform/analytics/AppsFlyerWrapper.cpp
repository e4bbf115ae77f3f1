/*
 * Sets up the attribution SDK once per process and feeds it the player's id, selected events and
 * the push token. Initialize first makes a tagged receiver node and keeps it in a static
 * reference, which doubles as the started flag. On iOS the SDK starts there, while on Android it
 * starts in SetUserId. InitializeWithContext supplies the config; until that has run, LogEvent can
 * send funnel steps but no level milestones.
 */
#include "platform/analytics/AppsFlyerWrapper.h"

#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/FunnelEvent.h"
#include "core/context/AppInterfaces.h"
#include "core/context/IContext.h"
#include "core/device/PlatformUtil.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "engine/runtime/Runtime.h"
#include "platform/analytics/OutsideAnalytics.h"

namespace QFN {
namespace {

constexpr std::string_view ReleaseStoreId = "1517304286";
constexpr std::string_view DebugStoreId = "1517304287";

// iOS uses one of two fixed store ids, other builds their package name: "a.b" stays "a.b" in
// release and becomes "a.b.dev" in debug.
std::string AppId() {
    if (AppDefinesConverter::IosBuild)
        return std::string(AppDefinesConverter::QfnDebug ? DebugStoreId : ReleaseStoreId);
    const std::string package = PlatformUtil::GetAppIdentifier();
    return AppDefinesConverter::QfnDebug ? package + ".dev" : package;
}

std::string DevKey() {
    // The copy gives getenv a null-terminated name, which a string_view does not promise. An unset
    // and an empty variable both lead to the built-in key.
    const char* value = std::getenv(std::string(AppsFlyerWrapper::DevKeySetting).c_str());
    return value && *value ? value : "qX7mTbR2kLw9ZpN4vHc8Ye";
}

}  // namespace

void AppsFlyerWrapper::Initialize() {
    AttributionTracker& sdk = System<AttributionTracker>();
    // The reference is static, so a second wrapper in the same process also stops here and makes
    // no second receiver.
    if (_goAppsFlyer) return;
    Node& receiver = Node::Create(std::string(ReceiverName));
    receiver.tag = AppWideState::PersistentTag;
    receiver.Add<AppsFlyerCallbackReceiver>();
    _goAppsFlyer = &receiver;
    sdk.Init(DevKey(), AppId());
    sdk.SetIsDebug(AppDefinesConverter::QfnDebug);
    if (AppDefinesConverter::IosBuild) sdk.StartSdk();
    CrashLoggerService::Log("AppsFlyer startSDK");
    const std::string id = sdk.GetAppsFlyerId();
    Analytics::SetUserProperty("appsflyer_id", id);
    CrashLoggerService::SetString("appsflyer_id", id);
    sdk.WaitForCustomerUserId(true);
}

void AppsFlyerWrapper::InitializeWithContext(IContext& context) { _config = context.TryResolve<IConfig>().Get(); }

void AppsFlyerWrapper::SetUserId(std::string_view userId) {
    AttributionTracker& sdk = System<AttributionTracker>();
    sdk.SetCustomerUserId(userId);
    CrashLoggerService::Log(fmt::format("AppsFlyer setCustomerId {}", userId));
    // The Android start comes after the id is set, so the SDK already knows the player when it
    // starts.
    if (AppDefinesConverter::AndroidBuild) sdk.StartSdk();
}

void AppsFlyerWrapper::LogEvent(const BaseEvent& event) {
    AttributionTracker& sdk = System<AttributionTracker>();
    if (const auto* funnel = dynamic_cast<const FunnelEvent*>(&event); funnel && funnel->AppsFlyerCompatible) {
        Data::Map values;
        for (const auto& [key, value] : event.EventParameters) values[key] = value.ToText();
        sdk.SendEvent(funnel->GetAppsFlyerEventName(), values);
    }
    if (event.EventName != "level" || !_config) return;
    const Data* outcome = event.EventParameters.Find("level_outcome");
    const Data* number = event.EventParameters.Find("level_num");
    // Only a win, outcome 1, with a numeric level goes on; a missing or textual value ends the
    // call.
    if (!outcome || !number || !outcome->IsNumber() || outcome->AsDouble() != 1 || !number->IsNumber()) return;
    const auto system = _config->TryGetDefaultFromDictionary<FBConfig::SystemConfig>();
    if (!system) return;
    const std::string level = fmt::format("{}", number->AsDouble());
    // The listed levels are whole numbers compared with a double, so level 12 can match but 12.5
    // cannot.
    for (const int listed : system.AppsflyerLevelsReporting())
        if (listed == number->AsDouble()) sdk.SendEvent("af_level_" + level, {{"af_level", level}});
}

void AppsFlyerWrapper::SetNotificationToken(std::string_view token) {
    AttributionTracker& sdk = System<AttributionTracker>();
    if (_goAppsFlyer) sdk.UpdateServerUninstallToken(token);
}

}  // namespace QFN
