#pragma once

#include "platform/deeplink/DeepLinkCommandFactory.h"
#include "platform/deeplink/IDeepLinkManager.h"

namespace QFN {
class IAsyncCommandManager;
}

namespace QFN::Deeplink {

/// Turns each link into its command and queues it in the background; a paused queue drops it. Owned by the
/// deep-link manager.
class DefaultDeepLinkConsumer : public IDeepLinkListener {
public:
    void Initialize(IContext& context) override;
    void Release(IContext&) override {}
    void OnDeepLinkData(const DeepLinkPtr& data) override;

private:
    DeepLinkCommandFactory _factory;
    IAsyncCommandManager* _commands = nullptr;
};

}  // namespace QFN::Deeplink
