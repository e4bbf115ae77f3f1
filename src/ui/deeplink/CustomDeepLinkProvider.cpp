/*
 * Gathers links from three sources: the address the app was launched with, addresses that arrive
 * while it runs, and an opened notification. Each becomes a DeepLinkPtr through Parse, is held in
 * launchDeeplink and goes to the notifier given to Initialize. The notification is looked at only
 * when the launch address yields no usable link. Release undoes the subscriptions that Initialize
 * made.
 */
#include "ui/deeplink/CustomDeepLinkProvider.h"

#include "core/device/PlatformUtil.h"
#include "core/notifications/INotificationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"
#include "ui/deeplink/DeepLinkFactory.h"

namespace QFN::Deeplink {

void CustomDeepLinkProvider::Initialize(IContext& context, IDeepLinkNotifier& notifier) {
    _receiver = &Node::Create(std::string(ReceiverName)).Add<CustomDeepLinkGo>();
    _receiver->OnDeepLinkEvent.Add(this, &CustomDeepLinkProvider::OnDeepLinkEvent);
    launchDeeplink = Parse(PlatformUtil::GetLaunchedUrl());
    // Both pointers must be set before the branch below, because TryGetDeepLinkFromNotification
    // reads them and gives up without a notification manager.
    _notificationManager = context.TryResolve<INotificationManager>().Get();
    _notifier = &notifier;
    if (launchDeeplink)
        _notifier->Notify(launchDeeplink);
    else
        TryGetDeepLinkFromNotification();
    System<PlatformPlugin>().OnDeepLinkUrl.Add(this, &CustomDeepLinkProvider::OnDeepLinkEvent);
    // Raised only once the handler is attached; Release lowers it again after taking the handler
    // off.
    System<PlatformPlugin>().linksHeard = true;
}

void CustomDeepLinkProvider::Release(IContext&) {
    if (_receiver) _receiver->OnDeepLinkEvent.RemoveAll(this);
    System<PlatformPlugin>().OnDeepLinkUrl.RemoveAll(this);
    System<PlatformPlugin>().linksHeard = false;
    launchDeeplink = nullptr;
}

void CustomDeepLinkProvider::OnApplicationFocus(bool focus) {
    if (!focus) {
        launchDeeplink = nullptr;
        return;
    }
    launchDeeplink = Parse(PlatformUtil::GetLaunchedUrl());
    if (launchDeeplink && launchDeeplink->Type != DeepLinkType::None) {
        if (_notifier) _notifier->Notify(launchDeeplink);
    } else {
        TryGetDeepLinkFromNotification();
    }
}

bool CustomDeepLinkProvider::TryGetDeepLinkFromNotification() {
    if (!_notificationManager) return false;
    bool notified = false;
    if (const auto opened = _notificationManager->GetAppOpenNotification(); opened && opened->NotifType == "deeplink") {
        launchDeeplink = Parse(DeepLinkFactory::GenerateUrl(opened->Action, opened->ActionParams));
        if (launchDeeplink && _notifier) {
            _notifier->Notify(launchDeeplink);
            notified = true;
        }
    }
    // This also runs for a notification of another type, so none is left over to be read again at
    // the next focus.
    _notificationManager->ConsumeOpenNotification();
    return notified;
}

void CustomDeepLinkProvider::OnDeepLinkEvent(const std::string& url) {
    launchDeeplink = Parse(url);
    if (!url.empty() && launchDeeplink && _notifier) _notifier->Notify(launchDeeplink);
}

DeepLinkPtr CustomDeepLinkProvider::Parse(std::string_view url) {
    try {
        return DeepLinkFactory::GenerateFromUrl(url);
    } catch (const std::invalid_argument& error) {
        BDebug::LogWarning(LogCat::DeepLink, "A link was dropped: {}", error.what());
        return nullptr;
    }
}

}  // namespace QFN::Deeplink
