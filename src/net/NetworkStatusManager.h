#pragma once

#include "engine/runtime/Promise.h"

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

/// Owned by the global context, under both interfaces.
class NetworkStatusManager : public Object, public INetworkStatusObserver, public INetworkStatusSwitch {
public:
    [[nodiscard]] bool IsNetworkReachable() const override;
    [[nodiscard]] Promise<> WaitReachability(int millisecondsInterval) override;
    void SwitchTo(bool status) override;

private:
    Routine Poll(double interval, Promise<> reached) const;

    bool _isNetworkReachable = true;
};

}  // namespace QFN
