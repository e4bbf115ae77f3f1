/*
 * Links the game to cloud messaging: it caches a device token and an FCM token in the settings and
 * passes tokens and messages to the game's callbacks. InitializeByContext comes first, since it
 * loads the tokens and the permission flag that later calls test. RefreshNotificationToken
 * subscribes, asks for permission and requests a token, which arrives in OnTokenReceived. Two
 * flags keep each cloud subscription single, and the unregister methods clear them.
 */
#include "platform/push/FirebaseNotificationService.h"

#include "core/AppDefinesConverter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/system/Settings.h"
#include "platform/analytics/FirebaseAnalyticsWrapper.h"
#include "platform/cloud/CloudPlatform.h"

namespace QFN {
namespace {

// A missing key and a value that isn't a string both give an empty string, so the message callback
// gets four strings whatever the data holds.
std::string Value(const Data::Map& data, std::string_view key) {
    const Data* value = data.Find(std::string(key));
    return value && value->IsString() ? value->AsString() : std::string();
}

}  // namespace

void FirebaseNotificationService::InitializeByContext(IContext&) {
    _ctrl = &Node::Create(std::string(ReceiverName)).Add<FirebaseNotificationServiceGo>();
    _ctrl->OnNotificationTokenEvent.Add(this, &FirebaseNotificationService::OnDeviceToken);
    const Settings& settings = System<Settings>();
    _isPermissionCalled = settings.GetInt(PermissionModalKey) == 1;
    // Android asks nothing before its notifications show.
    if (AppDefinesConverter::AndroidBuild) _isPermissionCalled = true;
    _cachedToken = settings.GetString(CachedTokenKey);
    _fcmToken = settings.GetString(CachedFcmTokenKey);
}

void FirebaseNotificationService::RegisterNotificationMessage(MessageCallback callback) {
    _messageCallback = std::move(callback);
    // Before the permission was asked for, only the callback is kept; RefreshNotificationToken
    // subscribes later.
    if (!_isPermissionCalled) return;
    if (FirebaseInitializer::IsInitialized())
        OnFirebaseReady();
    else
        FirebaseInitializer::OnInitialized().Add(this, &FirebaseNotificationService::OnFirebaseReady);
}

void FirebaseNotificationService::OnFirebaseReady() {
    // Needed once only. RegisterNotificationMessage also calls this method directly when Firebase
    // is ready already.
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseNotificationService::OnFirebaseReady);
    if (_isPermissionCalled) SubscribeMessages();
}

void FirebaseNotificationService::SubscribeMessages() {
    // Tests and sets the flag in one step, as both a registration and a refresh lead here.
    if (std::exchange(_messagesSubscribed, true)) return;
    System<CloudPlatform>().MessageReceived.Add(this, &FirebaseNotificationService::OnMessageReceived);
}

void FirebaseNotificationService::UnRegisterNotificationToken() {
    _tokenCallback = nullptr;
    if (!FirebaseInitializer::IsInitialized() || !std::exchange(_tokensSubscribed, false)) return;
    System<CloudPlatform>().TokenReceived.Remove(this, &FirebaseNotificationService::OnTokenReceived);
}

void FirebaseNotificationService::UnRegisterNotificationMessage() {
    _messageCallback = nullptr;
    // Also ends a wait for Firebase that is still open, so no subscription follows after
    // unregistering.
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseNotificationService::OnFirebaseReady);
    if (!FirebaseInitializer::IsInitialized() || !std::exchange(_messagesSubscribed, false)) return;
    System<CloudPlatform>().MessageReceived.Remove(this, &FirebaseNotificationService::OnMessageReceived);
}

void FirebaseNotificationService::RefreshNotificationToken() {
    // Further calls are ignored until the permission answer clears the flag.
    if (std::exchange(_requestingToken, true)) return;
    const bool android = !AppDefinesConverter::IosBuild;
    // Reports cached tokens without waiting for the cloud. Outside iOS the FCM token fills both
    // places, so with only a device token cached the callback gets false and empty strings.
    if (_tokenCallback && (!_cachedToken.empty() || !_fcmToken.empty())) {
        if (android)
            _tokenCallback(!_fcmToken.empty(), _fcmToken, _fcmToken);
        else
            _tokenCallback(!_cachedToken.empty(), _cachedToken, _fcmToken);
    }
    CloudPlatform& cloud = System<CloudPlatform>();
    if (!std::exchange(_tokensSubscribed, true))
        cloud.TokenReceived.Add(this, &FirebaseNotificationService::OnTokenReceived);
    SubscribeMessages();
    cloud.SetDeliveryMetricsExportedToBigQuery(true);
    // The answer may come after this service is gone, so its life is tested before a member is
    // touched. The setting records that the player was asked, not what was answered.
    cloud.RequestPermission([this, life = Owner(this)](bool) {
        if (!life.IsAlive()) return;
        _requestingToken = false;
        Settings& settings = System<Settings>();
        settings.SetInt(PermissionModalKey, 1);
        settings.Save();
        // Covers a device token that arrived meanwhile. One refresh can thus call the callback
        // several times.
        if (!_cachedToken.empty() && _tokenCallback) _tokenCallback(true, _cachedToken, _fcmToken);
    });
    cloud.GetToken([this, life = Owner(this)](const std::string& token) {
        if (life.IsAlive()) OnTokenReceived(token);
    });
}

void FirebaseNotificationService::OnTokenReceived(const std::string& token) {
    _fcmToken = token;
    Settings& settings = System<Settings>();
    settings.SetString(CachedFcmTokenKey, token);
    settings.Save();
    // On iOS the new token is only cached here; elsewhere it is reported at once, an empty one as
    // a failure.
    if (!AppDefinesConverter::IosBuild && _tokenCallback) _tokenCallback(!token.empty(), token, "");
}

void FirebaseNotificationService::OnMessageReceived(const Data::Map& data) {
    if (_messageCallback)
        _messageCallback(Value(data, "id"), Value(data, "ty"), Value(data, "action"), Value(data, "actionparams"));
}

// Only caches the token; RefreshNotificationToken passes it on.
void FirebaseNotificationService::OnDeviceToken(const std::string& token) {
    Settings& settings = System<Settings>();
    settings.SetString(CachedTokenKey, token);
    settings.Save();
    _cachedToken = token;
}

// Lets go of the receiver node only; the cloud subscriptions end in the two unregister methods.
void FirebaseNotificationService::Release() {
    if (_ctrl) _ctrl->OnNotificationTokenEvent.RemoveAll(this);
}

}  // namespace QFN
