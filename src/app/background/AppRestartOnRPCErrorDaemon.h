#pragma once

#include "core/commands/SmallCommands.h"
#include "engine/scene/Component.h"

namespace QFN {

class INetworkStatusObserver;

/// After a connection error, restarts the game as soon as the network is reachable, so that it never goes on from a
/// half-failed exchange. On the app object's node.
class AppRestartOnRPCErrorDaemon : public Component {
public:
    /// Real seconds between two looks at the network. The first comes five seconds later than that.
    static constexpr float CHECK_DURATION = 3;

    void Init(IContext& context, IRestartable& restartable);
    void OnError() { SetEnabled(true); }
    void ForceRestartAll() { _restartable->Restart(); }

private:
    void Update() override;

    float _timer = -5;
    Ref<IRestartable> _restartable;
    Service<INetworkStatusObserver> _networkStatus;
};

}  // namespace QFN
