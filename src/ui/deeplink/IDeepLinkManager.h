// The hub of links: providers find them, the manager hands each to every listener.
#pragma once

#include "ui/deeplink/DeepLinkData.h"

namespace QFN {
class IContext;
}

namespace QFN::Deeplink {

/// What a provider calls with each link it finds.
class IDeepLinkNotifier {
public:
    virtual ~IDeepLinkNotifier() = default;
    virtual void Notify(DeepLinkPtr data) = 0;
};

/// A source of links.
class IDeepLinkProvider {
public:
    virtual ~IDeepLinkProvider() = default;
    virtual void Initialize(IContext& context, IDeepLinkNotifier& notifier) = 0;
    virtual void Release(IContext& context) = 0;
    virtual void OnApplicationFocus(bool focus) = 0;
};

/// Something that acts on links.
class IDeepLinkListener {
public:
    virtual ~IDeepLinkListener() = default;
    virtual void Initialize(IContext& context) = 0;
    virtual void Release(IContext& context) = 0;
    virtual void OnDeepLinkData(const DeepLinkPtr& data) = 0;
};

/// Resolved from the global context.
class IDeepLinkManager {
public:
    virtual ~IDeepLinkManager() = default;
    virtual void AddProvider(std::shared_ptr<IDeepLinkProvider> provider) = 0;
    virtual void AddListener(std::shared_ptr<IDeepLinkListener> listener) = 0;
    virtual void RemoveListener(const std::shared_ptr<IDeepLinkListener>& listener) = 0;
    virtual void OnApplicationFocus(bool focus) = 0;
    /// The last link notified, until it is reset; while it is set, the arrival pop-ups wait.
    [[nodiscard]] virtual const DeepLinkPtr& CurrentDeepLink() const = 0;
    virtual void ResetCurrentDeepLink() = 0;
};

}  // namespace QFN::Deeplink
