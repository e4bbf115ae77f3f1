/*
 * Turns a server's demand to synchronise into a pop-up that stops game time until the player
 * presses OK, and then restarts the game. A demand to force a sync is only passed on as an event.
 * Both come in through the dispatcher or a server message.
 */
#include "ui/framework/actions/ServerErrorManager.h"

#include "core/commands/SmallCommands.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

void ServerErrorManager::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_dispatcher);
    // Dropped first, so that a second initialization does not leave the listener subscribed twice.
    _dispatcher->Unsubscribe(this);
    _dispatcher->AddListener(this, &ServerErrorManager::HandleServerSyncRequiredEvent);
}

void ServerErrorManager::ReleaseByContext(IContext& context) {
    // The dispatcher is empty if initialization never ran.
    if (_dispatcher) _dispatcher->Unsubscribe(this);
}

void ServerErrorManager::OnMessage(const IGameMessage& message) {
    if (const auto* error = dynamic_cast<const ServerErrorMessage*>(&message)) error->Apply(*this);
}

void ServerErrorManager::HandleForceSyncUp() { _dispatcher->TriggerEvent(ForceSyncEvent()); }

void ServerErrorManager::HandleServerSyncRequiredEvent(const ServerSyncRequiredEvent& event) {
    // A later event replaces the callback of an earlier one.
    _callback = event.Callback;
    HandleServerSyncRequired();
}

void ServerErrorManager::HandleServerSyncRequired() {
    const auto& texts = _context->Resolve<ILocalizationManager>();
    _context->Resolve<GenericModalFactory>().ShowWithOkButton(texts.getLocalizedText(ForceSyncUpTitleLocKey),
                                                              texts.getLocalizedText(ForceSyncUpDescriptionLocKey),
                                                              Bind(this, [this](int) { OnAcknowledged(); }));
    Time::SetScale(0);
}

void ServerErrorManager::OnAcknowledged() {
    if (_callback) _callback();
    // Time runs again before the restart, which would otherwise begin at scale 0.
    Time::SetScale(1);
    _context->Resolve<IRestartable>().Restart();
}

}  // namespace QFN
