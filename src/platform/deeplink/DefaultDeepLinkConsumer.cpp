/*
 * Takes each incoming deep link, has an ICommandFactory from the context build a command for its
 * type, and pushes that to the command manager found in Initialize.
 */
#include "platform/deeplink/DefaultDeepLinkConsumer.h"

#include "core/commands/IAsyncCommandManager.h"
#include "core/log/BDebug.h"
#include "platform/deeplink/ICommandFactory.h"

namespace QFN::Deeplink {

void DefaultDeepLinkConsumer::Initialize(IContext& context) {
    _context = &context;
    _commands = context.TryResolve<IAsyncCommandManager>().Get();
}

void DefaultDeepLinkConsumer::OnDeepLinkData(const DeepLinkPtr& data) {
    if (!data) return;
    // Looked up anew for each link; before Initialize there is no context, so the link ends in the
    // error below.
    const auto factory = _context ? _context->TryResolve<ICommandFactory>() : nullptr;
    if (!factory) return BDebug::LogError(LogCat::General, "No command factory for the deep link {}", data->Type);
    if (CommandPtr command = factory->MakeCommand(data->Type, *data); command && _commands)
        _commands->PushCmd(std::move(command), false);
}

}  // namespace QFN::Deeplink
