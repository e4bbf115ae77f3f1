#include "app/background/AppRestartOnRPCErrorDaemon.h"

#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"

namespace QFN {

void AppRestartOnRPCErrorDaemon::Init(IContext& context, IRestartable& restartable) {
    _restartable = &restartable;
    SetEnabled(false);
    // TODO(IRpcComm): subscribe OnError to its OnConnectionErrorDetails

    // TODO(IRPCService): subscribe OnError to its OnConnectionErrorDetails
}

void AppRestartOnRPCErrorDaemon::Update() {
    _timer += Time::RealDelta();
    if (_timer < CHECK_DURATION) return;
    _timer = 0;
    // TODO(INetworkStatusObserver): ask it in place of the device
    if (System<Device>().isNetworkReachable) ForceRestartAll();
}

}  // namespace QFN
