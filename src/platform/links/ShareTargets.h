#pragma once

#include <memory>
#include <string_view>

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

/// Each hands out its one implementation, made on first use. Main thread only.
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
