/*
 * Keeps the network status that one interface observes and the other switches.
 */
#pragma once

#include "core/events/INetworkStatus.h"
#include "engine/runtime/Promise.h"

namespace QFN {

/// Owned by the global context, under both interfaces.
class NetworkStatusManager : public Object, public INetworkStatusObserver, public INetworkStatusSwitch {
public:
    [[nodiscard]] bool IsNetworkReachable() const override;
    [[nodiscard]] Promise<> WaitReachability(int millisecondsInterval) override;
    void SwitchTo(bool status) override;

private:
    Routine Poll(double interval, Promise<> reached) const;

    // Starts true, so until the first SwitchTo the device alone decides, and a first
    // SwitchTo(true) emits nothing.
    bool _isNetworkReachable = true;
};

}  // namespace QFN
