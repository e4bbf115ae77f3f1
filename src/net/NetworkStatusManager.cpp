/*
 * Combines two views of the network, the outcome last reported through SwitchTo and the device's
 * own state; both must hold for it to count as reachable. Waiters poll that result, while the
 * signals follow SwitchTo alone.
 */
#include "net/NetworkStatusManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"

namespace QFN {

bool NetworkStatusManager::IsNetworkReachable() const {
    return _isNetworkReachable && System<Device>().isNetworkReachable;
}

Promise<> NetworkStatusManager::WaitReachability(int millisecondsInterval) {
    const Promise<> reached;
    StartRoutine(this, Poll(millisecondsInterval / 1000.0, reached));
    return reached;
}

Routine NetworkStatusManager::Poll(double interval, Promise<> reached) const {
    while (!IsNetworkReachable()) co_await RealSeconds(interval);
    reached.Resolve();
}

void NetworkStatusManager::SwitchTo(bool status) {
    // Only a change passes: a second true in a row emits nothing.
    if (std::exchange(_isNetworkReachable, status) == status) return;
    // Guarded, or a listener's error would cost the batch its answer.
    if (status) OnConnectionRestored.EmitGuarded("OnConnectionRestored");
    ConnectionStatusChanged.EmitGuarded("ConnectionStatusChanged");
}

}  // namespace QFN
