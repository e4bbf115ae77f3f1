#include "platform/deeplink/DefaultDeepLinkConsumer.h"

#include "core/commands/IAsyncCommandManager.h"

namespace QFN::Deeplink {

void DefaultDeepLinkConsumer::Initialize(IContext& context) {
    _commands = context.TryResolve<IAsyncCommandManager>().Get();
}

void DefaultDeepLinkConsumer::OnDeepLinkData(const DeepLinkPtr& data) {
    if (!data) return;
    if (CommandPtr command = _factory.MakeCommand(data->Type, *data); command && _commands)
        _commands->PushCmd(std::move(command), false);
}

}  // namespace QFN::Deeplink
