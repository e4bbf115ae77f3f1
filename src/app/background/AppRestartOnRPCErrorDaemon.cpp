/*
 * Sleeps as a disabled component until either RPC service reports a connection error, then checks
 * the network at intervals and restarts the game once it is reachable.
 */
#include "app/background/AppRestartOnRPCErrorDaemon.h"

#include "engine/runtime/Runtime.h"
#include "net/IRpcComm.h"
#include "net/NetworkStatusManager.h"
#include "net/json/IRPCService.h"

namespace QFN {

void AppRestartOnRPCErrorDaemon::Init(IContext& context, IRestartable& restartable) {
    _restartable = &restartable;
    // Update must not run until OnError enables it, or a healthy game would restart.
    SetEnabled(false);
    context.Inject(_networkStatus);
    for (auto* errors : {&context.Resolve<IRpcComm>().OnConnectionErrorDetails,
                         &context.Resolve<IRPCService>().OnConnectionErrorDetails}) {
        // Init may run again on the same component; removing first keeps it subscribed once.
        errors->RemoveAll(this);
        errors->Add(this, &AppRestartOnRPCErrorDaemon::OnError);
    }
}

void AppRestartOnRPCErrorDaemon::Update() {
    _timer += Time::RealDelta();
    if (_timer < CHECK_DURATION) return;
    // With the network still away, the next look comes a full CHECK_DURATION later.
    _timer = 0;
    if (_networkStatus->IsNetworkReachable()) ForceRestartAll();
}

}  // namespace QFN
