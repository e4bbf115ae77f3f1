#pragma once

#include <functional>

#include "base/OrderedMap.h"
#include "core/context/ScopedContext.h"
#include "platform/ads/IAdsManager.h"

namespace QFN {

/// The context that the ads services and their placements resolve from: the manager, over the app context.
class AdsServicesContext : public ScopedContext {};

/// Holds the one ads service that the app adds and passes each placement report to every listener, at the end of the
/// frame in which it came. Made at login and registered in the app context as `IAdsManager`; it owns nothing it holds.
class AdsManager : public Object, public IAdsManager, public IAdsListener {
public:
    void AddService(IAdsService* service) override;
    void AddListener(IAdsListener* listener) override;
    void RemoveListener(IAdsListener* listener) override;
    void Initialize(IContext& context) override;
    std::shared_ptr<IAdsPlacement> CreatePlacement(
        const std::string& name, std::shared_ptr<const AdsPlacementParamsBase> placementParams) override;

    void OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnStarted(IAdsPlacement* placement) override;
    void OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) override;
    void OnDismissed(IAdsPlacement* placement) override;
    void OnRewarded(IAdsPlacement* placement, std::string currency, double amount) override;
    void OnPreLoading(IAdsPlacement* placement) override;
    void OnPreLoadingFinished(IAdsPlacement* placement) override;

private:
    using Notification = std::function<void(IAdsListener&)>;

    /// Every service passes.
    static bool PlacementFilterAdsServices(const IAdsService&) { return true; }

    void Schedule(Notification notification);
    Routine NotificationPass(Notification notification);

    OrderedSet<IAdsService*> _services;
    OrderedSet<IAdsListener*> _listeners;
    OrderedSet<IAdsListener*> _pendingToAdd;
    OrderedSet<IAdsListener*> _pendingToRemove;
    bool _lockList = false;
    std::unique_ptr<AdsServicesContext> _servicesContext;
};

}  // namespace QFN
