#include "platform/links/ShareTargets.h"

#include "core/log/BDebug.h"
#include "platform/device/PlatformUtil.h"

namespace QFN::Messaging {
namespace {

constexpr auto NotSupported = "Not supported on Editor";

void LogNotSupported() { BDebug::LogWarning(LogCat::General, NotSupported); }

template <class Interface, class Implementation>
Interface& Instance() {
    static std::unique_ptr<Interface> instance;
    static bool initialized = false;
    if (!initialized) {
        instance = std::make_unique<Implementation>();
        initialized = instance != nullptr;
    }
    return *instance;
}

}  // namespace

void SMSEditor::sendMessage(std::string_view) { LogNotSupported(); }
void WhatsappEditor::sendMessage(std::string_view) { LogNotSupported(); }
void WhatsappEditor::sharePicture(std::string_view) { LogNotSupported(); }
void WeChatEditor::sendMessage(std::string_view) { LogNotSupported(); }
void WeChatEditor::sharePicture(std::string_view) { LogNotSupported(); }
void InstagramFallback::sharePicture(std::string_view) { LogNotSupported(); }

ISMS& SMS::instance() { return Instance<ISMS, SMSEditor>(); }
IWhatsapp& Whatsapp::instance() { return Instance<IWhatsapp, WhatsappEditor>(); }
IWeChat& WeChat::instance() { return Instance<IWeChat, WeChatEditor>(); }
IInstagram& Instagram::instance() { return Instance<IInstagram, InstagramFallback>(); }

bool FacebookApp::IsAvailable() { return PlatformUtil::IsPackageInstalledOnAndroid(PackageName); }

}  // namespace QFN::Messaging
