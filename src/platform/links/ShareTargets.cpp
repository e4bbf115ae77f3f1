/*
 * Gives each messaging target one implementation, picked by build and kept from its first use, and
 * carries messages and pictures to the SharePlugins system. The Android classes must be
 * initialized before use, since Initialize is what lets pluginClass() hand out that system;
 * Instance() does so as it makes them. The send and share calls of the desktop classes only log a
 * warning.
 */
#include "platform/links/ShareTargets.h"

#include "core/AppDefinesConverter.h"
#include "core/device/PlatformUtil.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "platform/permissions/AndroidPermissions.h"

namespace QFN::Messaging {
namespace {

constexpr auto NotSupported = "Not supported on Editor";

void LogNotSupported() { BDebug::LogWarning(LogCat::General, NotSupported); }

// Each set of template arguments has its own statics, so each target gets its own object.
template <class Interface, class Android, class Desktop>
Interface& Instance() {
    static std::unique_ptr<Interface> instance;
    static bool initialized = false;
    if (!initialized) {
        if (AppDefinesConverter::AndroidBuild) {
            auto android = std::make_unique<Android>();
            // Called on the concrete type before the move, because the interfaces do not declare
            // Initialize. If it throws, nothing has been stored and the next call tries again.
            android->Initialize();
            instance = std::move(android);
        } else {
            instance = std::make_unique<Desktop>();
        }
        initialized = instance != nullptr;
    }
    return *instance;
}

/// The package of each messaging app whose plug-in needs the app itself.
constexpr std::pair<std::string_view, std::string_view> AppPackages[] = {
    {WhatsappAndroid::PluginClassName, "com.whatsapp"},
    {WeChatAndroid::PluginClassName, "com.tencent.mm"},
    {InstagramAndroid::PluginClassName, "com.instagram.android"},
};

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void SMSEditor::sendMessage(std::string_view) { LogNotSupported(); }
void WhatsappEditor::sendMessage(std::string_view) { LogNotSupported(); }
void WhatsappEditor::sharePicture(std::string_view) { LogNotSupported(); }
void WeChatEditor::sendMessage(std::string_view) { LogNotSupported(); }
void WeChatEditor::sharePicture(std::string_view) { LogNotSupported(); }
void InstagramFallback::sharePicture(std::string_view) { LogNotSupported(); }

bool SharePlugins::IsAvailable(std::string_view pluginClass) const {
    const auto* app =
        std::ranges::find(AppPackages, pluginClass, &std::pair<std::string_view, std::string_view>::first);
    // A class missing from the table needs no app: the SMS plug-in is not found there, so the test
    // ends at true before the entry is read.
    return app == std::end(AppPackages) || PlatformUtil::IsPackageInstalledOnAndroid(app->second);
}

void SharePlugins::SendMessage(std::string_view pluginClass, std::string_view message) {
    // Stored as owned strings, since the views may not outlive the call.
    handedOver.push_back({std::string(pluginClass), "SendMessage", std::string(message)});
}

void SharePlugins::SharePicture(std::string_view pluginClass, std::string_view path) {
    handedOver.push_back({std::string(pluginClass), "SharePicture", std::string(path)});
}

void SharePluginClient::Initialize() { _bound = AppDefinesConverter::AndroidBuild; }

// Binding happens only through Initialize in the Android build, so an Android class made by hand
// throws here until that has run.
SharePlugins& SharePluginClient::pluginClass() const {
    if (!_bound) throw std::logic_error(fmt::format("The share plug-in {} is not bound", _className));
    return System<SharePlugins>();
}

// Sends at once when the permission is held. Otherwise the message is copied, as the answer may
// come after the caller's text is gone, and sent only on GRANTED. Without a permissions controller
// nothing is sent.
void SMSAndroid::sendMessage(std::string_view message) {
    AndroidPermissionsController* permissions = AndroidPermissionsController::Instance();
    const bool granted = permissions && permissions->HasPermission(androidPermission);
    BDebug::Log(LogCat::General, "has permission: {}", TrueOrFalse(granted));
    if (granted) return pluginClass().SendMessage(ClassName(), message);
    if (!permissions) return;
    permissions->RequestPermission(androidPermission, [this, text = std::string(message)](PermissionStatus status) {
        if (status == PermissionStatus::GRANTED) pluginClass().SendMessage(ClassName(), text);
    });
}

ISMS& SMS::instance() { return Instance<ISMS, SMSAndroid, SMSEditor>(); }
IWhatsapp& Whatsapp::instance() { return Instance<IWhatsapp, WhatsappAndroid, WhatsappEditor>(); }
IWeChat& WeChat::instance() { return Instance<IWeChat, WeChatAndroid, WeChatEditor>(); }
IInstagram& Instagram::instance() { return Instance<IInstagram, InstagramAndroid, InstagramFallback>(); }

// Looks up the package directly rather than through SharePlugins, so no instance has to be made
// first.
bool FacebookApp::IsAvailable() { return PlatformUtil::IsPackageInstalledOnAndroid(PackageName); }

}  // namespace QFN::Messaging
