#pragma once

#include <vector>

#include "core/context/IContext.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN::Deeplink {

/// Gathers the links of its providers and hands each to its listeners, in the order of adding. Registered in the
/// global context as IDeepLinkNotifier and IDeepLinkManager; owns its providers and listeners.
class DeepLinkManager : public Object,
                        public IContextInitializable,
                        public IContextReleasable,
                        public IDeepLinkManager,
                        public IDeepLinkNotifier {
public:
    /// Listeners first, so that a link that a provider finds at once reaches them.
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    void Notify(DeepLinkPtr data) override;

    void AddProvider(std::shared_ptr<IDeepLinkProvider> provider) override;
    void AddListener(std::shared_ptr<IDeepLinkListener> listener) override;
    void RemoveListener(const std::shared_ptr<IDeepLinkListener>& listener) override;
    void OnApplicationFocus(bool focus) override;
    [[nodiscard]] const DeepLinkPtr& CurrentDeepLink() const override { return _currentDeepLink; }
    void ResetCurrentDeepLink() override { _currentDeepLink = nullptr; }

private:
    std::vector<std::shared_ptr<IDeepLinkProvider>> _providers;
    std::vector<std::shared_ptr<IDeepLinkListener>> _listeners;
    DeepLinkPtr _currentDeepLink;
};

}  // namespace QFN::Deeplink
