#pragma once

#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN {
class INotificationManager;
}

namespace QFN::Deeplink {

/// The scene object "CustomDeepLinkGo", to which the platform hands the links that open while the game runs.
class CustomDeepLinkGo : public Component {
public:
    /// What the platform calls by name, with the link's address.
    void OnDeepLinkUrl(const std::string& url) { OnDeepLinkEvent.Emit(url); }

    Signal<const std::string&> OnDeepLinkEvent;
};

/// Finds the link that launched the app, the links that open while it runs, and a tapped notification of the type
/// "deeplink". Owned by the deep-link manager.
class CustomDeepLinkProvider : public Object, public IDeepLinkProvider {
public:
    static constexpr std::string_view ReceiverName = "CustomDeepLinkGo";

    void Initialize(IContext& context, IDeepLinkNotifier& notifier) override;
    void Release(IContext& context) override;
    void OnApplicationFocus(bool focus) override;

    /// Whether a link was found there; the notification is used up either way.
    bool TryGetDeepLinkFromNotification();

private:
    void OnDeepLinkEvent(const std::string& url);
    /// A text that is no address is reported and gives nothing.
    static DeepLinkPtr Parse(std::string_view url);

    Ref<CustomDeepLinkGo> _receiver;
    IDeepLinkNotifier* _notifier = nullptr;
    INotificationManager* _notificationManager = nullptr;
    DeepLinkPtr launchDeeplink;
};

}  // namespace QFN::Deeplink
