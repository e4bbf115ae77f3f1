#include "app/background/AppRestartOnRPCErrorDaemon.h"

#include "engine/runtime/Runtime.h"
#include "net/IRpcComm.h"
#include "net/NetworkStatusManager.h"

namespace QFN {

void AppRestartOnRPCErrorDaemon::Init(IContext& context, IRestartable& restartable) {
    _restartable = &restartable;
    SetEnabled(false);
    context.Inject(_networkStatus);
    auto& commandErrors = context.Resolve<IRpcComm>().OnConnectionErrorDetails;
    commandErrors.RemoveAll(this);
    commandErrors.Add(this, &AppRestartOnRPCErrorDaemon::OnError);

    // TODO(IRPCService): subscribe OnError to its OnConnectionErrorDetails
}

void AppRestartOnRPCErrorDaemon::Update() {
    _timer += Time::RealDelta();
    if (_timer < CHECK_DURATION) return;
    _timer = 0;
    if (_networkStatus->IsNetworkReachable()) ForceRestartAll();
}

}  // namespace QFN
