#pragma once

#include <atomic>

#include "base/Data.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "platform/notifications/INotificationService.h"

namespace QFN {

/// The scene object "FirebaseNotificationServiceGo", which the platform's native side calls by name with the device's
/// own push token.
class FirebaseNotificationServiceGo : public Component {
public:
    void OnNotificationToken(const std::string& token) { OnNotificationTokenEvent.Emit(token); }
    void OnLog(const std::string&) {}

    Signal<const std::string&> OnNotificationTokenEvent;
};

/// The push service of the cloud platform: asks the permission, gets the device's tokens and keeps them in the stored
/// settings, and hands each push message that reaches the app to the game. Owned by the NotificationService.
class FirebaseNotificationService : public Object, public INotificationService {
public:
    static constexpr std::string_view ReceiverName = "FirebaseNotificationServiceGo";
    static constexpr std::string_view PermissionModalKey = "notification/permission_modal";
    static constexpr std::string_view CachedTokenKey = "notification/cached_token";
    static constexpr std::string_view CachedFcmTokenKey = "notification/cached_fcm_token";

    void InitializeByContext(IContext& context) override;
    void RegisterNotificationToken(TokenCallback callback) override { _tokenCallback = std::move(callback); }
    void RegisterNotificationMessage(MessageCallback callback) override;
    void UnRegisterNotificationToken() override;
    void UnRegisterNotificationMessage() override;
    void SetUserId(const std::string&) override {}
    void RefreshNotificationToken() override;
    void Release() override;

private:
    void OnFirebaseReady();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const Data::Map& data);
    void OnDeviceToken(const std::string& token);
    void SubscribeMessages();

    TokenCallback _tokenCallback;
    MessageCallback _messageCallback;
    Ref<FirebaseNotificationServiceGo> _ctrl;
    bool _isPermissionCalled = false;
    bool _requestingToken = false;
    bool _messagesSubscribed = false;
    bool _tokensSubscribed = false;
    std::string _cachedToken;
    std::string _fcmToken;
};

}  // namespace QFN
