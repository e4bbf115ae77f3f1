#pragma once

#include "engine/runtime/Promise.h"
#include "engine/runtime/Signal.h"

namespace QFN {

/// Whether the game server can be reached. Resolved from the global context.
class INetworkStatusObserver {
public:
    virtual ~INetworkStatusObserver() = default;

    /// The device has a network, and the last request was answered.
    [[nodiscard]] virtual bool IsNetworkReachable() const = 0;
    /// Checks at once, and then after each interval.
    [[nodiscard]] virtual Promise<> WaitReachability(int millisecondsInterval) = 0;

    /// A request was answered after one that was not.
    Signal<> OnConnectionRestored;
    Signal<> ConnectionStatusChanged;
};

/// Where both server channels report the outcome of each request.
class INetworkStatusSwitch {
public:
    virtual ~INetworkStatusSwitch() = default;
    virtual void SwitchTo(bool status) = 0;
};

}  // namespace QFN
