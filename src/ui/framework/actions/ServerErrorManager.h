#pragma once

#include "core/context/IContext.h"
#include "core/events/CoreEvents.h"
#include "net/ServerFailureHandler.h"

namespace QFN {

/// Answers the two demands by which the server interrupts the game: to synchronise, and to end the session. Owned by
/// the global context, and subscribed to ServerErrorMessage.
class ServerErrorManager : public ContextService, public IGameMessageListener, public IServerErrorHandler {
public:
    static constexpr std::string_view ForceSyncUpTitleLocKey = "FORCE_SYNC_TITLE";
    static constexpr std::string_view ForceSyncUpDescriptionLocKey = "FORCE_SYNC_DESC";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void OnMessage(const IGameMessage& message) override;
    void HandleForceSyncUp() override;

private:
    void HandleServerSyncRequiredEvent(const ServerSyncRequiredEvent& event);
    void HandleServerSyncRequired();
    void OnAcknowledged();

    Ref<IContext> _context;
    Service<class IEventDispatcher> _dispatcher;
    std::function<void()> _callback;
};

}  // namespace QFN
