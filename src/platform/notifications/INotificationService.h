#pragma once

#include <functional>
#include <memory>
#include <string>

namespace QFN {

class IContext;

/// The push service: the permission question, the device's push tokens and the messages that reach the app.
/// Resolved from the global context.
class INotificationService {
public:
    /// (status, token, messaging token)
    using TokenCallback = std::function<void(bool, const std::string&, const std::string&)>;
    /// (id, type, action, action parameters)
    using MessageCallback =
        std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>;

    virtual ~INotificationService() = default;

    virtual void RegisterNotificationToken(TokenCallback callback) = 0;
    virtual void RegisterNotificationMessage(MessageCallback callback) = 0;
    virtual void UnRegisterNotificationToken() = 0;
    virtual void UnRegisterNotificationMessage() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void RefreshNotificationToken() = 0;
    virtual void InitializeByContext(IContext& context) = 0;
    virtual void Release() = 0;
};

/// For builds without a push service: nothing is asked and nothing arrives.
class FakeNotificationService : public INotificationService {
public:
    void RegisterNotificationToken(TokenCallback) override {}
    void RegisterNotificationToken() {}
    void RegisterNotificationMessage(MessageCallback) override {}
    void UnRegisterNotificationToken() override {}
    void UnRegisterNotificationMessage() override {}
    void SetUserId(const std::string&) override {}
    void RefreshNotificationToken() override {}
    void InitializeByContext(IContext&) override {}
    void Release() override {}
};

}  // namespace QFN
