#pragma once

#include "core/context/IContext.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN {
class IAsyncCommandManager;
}

namespace QFN::Deeplink {

/// Turns each link into its command, through the context's command factory, and queues it in the background; a
/// paused queue drops it. Owned by the deep-link manager.
class DefaultDeepLinkConsumer : public IDeepLinkListener {
public:
    void Initialize(IContext& context) override;
    void Release(IContext&) override {}
    void OnDeepLinkData(const DeepLinkPtr& data) override;

private:
    Ref<IContext> _context;
    IAsyncCommandManager* _commands = nullptr;
};

}  // namespace QFN::Deeplink
