#include "ui/deeplink/DefaultDeepLinkConsumer.h"

#include "core/commands/IAsyncCommandManager.h"
#include "log/BDebug.h"
#include "ui/deeplink/ICommandFactory.h"

namespace QFN::Deeplink {

void DefaultDeepLinkConsumer::Initialize(IContext& context) {
    _context = &context;
    _commands = context.TryResolve<IAsyncCommandManager>().Get();
}

void DefaultDeepLinkConsumer::OnDeepLinkData(const DeepLinkPtr& data) {
    if (!data) return;
    const auto factory = _context ? _context->TryResolve<ICommandFactory>() : nullptr;
    if (!factory) return BDebug::LogError(LogCat::General, "No command factory for the deep link {}", data->Type);
    CommandPtr command;
    try {
        command = factory->MakeCommand(data->Type, *data);
    } catch (const std::out_of_range& error) {
        // A kind of link that no command carries out (an invitation) opens the game and does nothing more.
        return BDebug::LogWarning(LogCat::DeepLink, "A link was left: {}", error.what());
    }
    if (command && _commands) _commands->PushCmd(std::move(command), false);
}

}  // namespace QFN::Deeplink
