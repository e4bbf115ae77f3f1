#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QFN::Messaging {

class ISMS {
public:
    virtual ~ISMS() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void sendMessage(std::string_view message) = 0;
};

class IWhatsapp {
public:
    virtual ~IWhatsapp() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void sendMessage(std::string_view message) = 0;
    virtual void sharePicture(std::string_view path) = 0;
};

class IWeChat {
public:
    virtual ~IWeChat() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void sendMessage(std::string_view message) = 0;
    virtual void sharePicture(std::string_view path) = 0;
};

class IInstagram {
public:
    virtual ~IInstagram() = default;
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void sharePicture(std::string_view path) = 0;
};

/// The desktop has none of the messaging apps' share sheets: these stand in, and log what they cannot do.
class SMSEditor : public ISMS {
public:
    [[nodiscard]] bool isAvailable() const override { return true; }
    void sendMessage(std::string_view message) override;
};

class WhatsappEditor : public IWhatsapp {
public:
    [[nodiscard]] bool isAvailable() const override { return true; }
    void sendMessage(std::string_view message) override;
    void sharePicture(std::string_view path) override;
};

class WeChatEditor : public IWeChat {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
    void sendMessage(std::string_view message) override;
    void sharePicture(std::string_view path) override;
};

class InstagramFallback : public IInstagram {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
    void sharePicture(std::string_view path) override;
};

/// The app's share plug-ins, one class a messaging app: "IsAvailable", "SendMessage" and "SharePicture". On this
/// desktop a target is available while its app's package counts as installed (`PlatformPlugin::installedPackages`; the
/// phone's own messages always are), and what is handed over is kept in `handedOver`. A system of the runtime.
class SharePlugins {
public:
    struct HandedOver {
        std::string pluginClass, operation, content;
    };

    [[nodiscard]] bool IsAvailable(std::string_view pluginClass) const;
    void SendMessage(std::string_view pluginClass, std::string_view message);
    void SharePicture(std::string_view pluginClass, std::string_view path);

    std::vector<HandedOver> handedOver;
};

/// What the Android implementations share: the plug-in class, bound when the app runs on Android.
class SharePluginClient {
public:
    explicit SharePluginClient(std::string_view className) : _className(className) {}
    void Initialize();

protected:
    /// Throws while unbound, as a call into a class that was never looked up does.
    [[nodiscard]] SharePlugins& pluginClass() const;
    [[nodiscard]] std::string_view ClassName() const { return _className; }

private:
    std::string_view _className;
    bool _bound = false;
};

class SMSAndroid : public ISMS, public SharePluginClient {
public:
    static constexpr auto PluginClassName = "com.quillfen.social.SMS";
    static constexpr auto androidPermission = "android.permission.SEND_SMS";

    SMSAndroid() : SharePluginClient(PluginClassName) {}
    [[nodiscard]] bool isAvailable() const override { return pluginClass().IsAvailable(ClassName()); }
    /// Asks for the permission first when it is not granted; a refusal sends nothing.
    void sendMessage(std::string_view message) override;
};

class WhatsappAndroid : public IWhatsapp, public SharePluginClient {
public:
    static constexpr auto PluginClassName = "com.quillfen.social.Whatsapp";

    WhatsappAndroid() : SharePluginClient(PluginClassName) {}
    [[nodiscard]] bool isAvailable() const override { return pluginClass().IsAvailable(ClassName()); }
    void sendMessage(std::string_view message) override { pluginClass().SendMessage(ClassName(), message); }
    void sharePicture(std::string_view path) override { pluginClass().SharePicture(ClassName(), path); }
};

class WeChatAndroid : public IWeChat, public SharePluginClient {
public:
    static constexpr auto PluginClassName = "com.quillfen.social.WeChat";

    WeChatAndroid() : SharePluginClient(PluginClassName) {}
    /// Never on Android.
    [[nodiscard]] bool isAvailable() const override { return false; }
    void sendMessage(std::string_view message) override { pluginClass().SendMessage(ClassName(), message); }
    void sharePicture(std::string_view path) override { pluginClass().SharePicture(ClassName(), path); }
};

class InstagramAndroid : public IInstagram, public SharePluginClient {
public:
    static constexpr auto PluginClassName = "com.quillfen.social.Instagram";

    InstagramAndroid() : SharePluginClient(PluginClassName) {}
    [[nodiscard]] bool isAvailable() const override { return pluginClass().IsAvailable(ClassName()); }
    void sharePicture(std::string_view path) override { pluginClass().SharePicture(ClassName(), path); }
    void sendMessage(std::string_view message) { pluginClass().SendMessage(ClassName(), message); }
};

/// Each hands out its one implementation, made on first use: the Android one in the Android build, the desktop one
/// elsewhere. Main thread only.
namespace SMS {
[[nodiscard]] ISMS& instance();
}
namespace Whatsapp {
[[nodiscard]] IWhatsapp& instance();
}
namespace WeChat {
[[nodiscard]] IWeChat& instance();
}
namespace Instagram {
[[nodiscard]] IInstagram& instance();
}

namespace FacebookApp {
inline constexpr auto PackageName = "com.facebook.katana";
/// Whether the social network's own app is installed.
[[nodiscard]] bool IsAvailable();
}  // namespace FacebookApp

}  // namespace QFN::Messaging
