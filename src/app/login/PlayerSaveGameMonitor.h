#pragma once

#include "core/context/IContext.h"

namespace QFN {

class IEventDispatcher;
class IPlayerManager;

/// Saves the game after the events that matter to it: at once where a loss would hurt, else in the next turn. Owned by
/// the global context.
class PlayerSaveGameMonitor : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

private:
    template <class Event>
    void SaveOn(bool force);

    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _events;
};

}  // namespace QFN
