/*
 * Passes placement reports on to the registered listeners and forwards placement requests to an
 * ads service. A report becomes a closure that a routine runs at the end of the frame, so the
 * caller returns before any listener hears of it. While a pass runs, changes to the listener set
 * are parked and applied afterwards. Services have to be added before `Initialize`, which is where
 * they get their context.
 */
#include "platform/ads/AdsManager.h"

#include "engine/runtime/Routine.h"

namespace QFN {

void AdsManager::AddService(IAdsService* service) {
    if (service) _services.insert(service);
}

void AdsManager::AddListener(IAdsListener* listener) {
    if (!listener) return;
    // A pass that is walking the set applies the change when it ends.
    if (_lockList) {
        _pendingToAdd.insert(listener);
    } else {
        _listeners.insert(listener);
    }
}

void AdsManager::RemoveListener(IAdsListener* listener) {
    if (_lockList) {
        _pendingToRemove.insert(listener);
    } else {
        _listeners.erase(listener);
    }
}

void AdsManager::Initialize(IContext& context) {
    _servicesContext = std::make_unique<AdsServicesContext>();
    // Placements look up `IAdsManager` in this context to find their listener, so it must be
    // registered before the services are initialised.
    _servicesContext->AddServiceToRegister<IAdsManager>(static_cast<IAdsManager*>(this));
    _servicesContext->RegisterContext(&context);
    for (IAdsService* service : _services) service->Initialize(*_servicesContext);
}

std::shared_ptr<IAdsPlacement> AdsManager::CreatePlacement(const std::string& name,
                                                           std::shared_ptr<const AdsPlacementParamsBase> params) {
    // The first service that passes the filter makes the placement, so the parameters are moved at
    // most once. With no service the result is null.
    for (IAdsService* service : _services)
        if (PlacementFilterAdsServices(*service)) return service->CreatePlacement(name, std::move(params));
    return nullptr;
}

// The closures hold the placement as a plain pointer, so it has to stay alive until the end of the
// frame.
void AdsManager::Schedule(Notification notification) { StartRoutine(this, NotificationPass(std::move(notification))); }

Routine AdsManager::NotificationPass(Notification notification) {
    co_await EndOfFrame();
    // A listener that throws ends the pass with the set still locked; the next pass that ends applies the changes.
    _lockList = true;
    // A listener removed during the pass is still in this copy and still gets the current report;
    // one added during it first hears the next.
    const std::vector<IAdsListener*> listeners(_listeners.begin(), _listeners.end());
    for (IAdsListener* listener : listeners) notification(*listener);
    _lockList = false;
    // Additions go in before removals, so a listener that was added and then removed during the
    // pass ends up out.
    for (IAdsListener* listener : _pendingToAdd) _listeners.insert(listener);
    _pendingToAdd.clear();
    for (IAdsListener* listener : _pendingToRemove) _listeners.erase(listener);
    _pendingToRemove.clear();
}

void AdsManager::OnLoaded(IAdsPlacement* placement, AdsRequestResultPtr result) {
    Schedule([placement, result](IAdsListener& listener) { listener.OnLoaded(placement, result); });
}

void AdsManager::OnStarted(IAdsPlacement* placement) {
    Schedule([placement](IAdsListener& listener) { listener.OnStarted(placement); });
}

void AdsManager::OnShown(IAdsPlacement* placement, AdsRequestResultPtr result) {
    Schedule([placement, result](IAdsListener& listener) { listener.OnShown(placement, result); });
}

void AdsManager::OnDismissed(IAdsPlacement* placement) {
    Schedule([placement](IAdsListener& listener) { listener.OnDismissed(placement); });
}

void AdsManager::OnRewarded(IAdsPlacement* placement, std::string currency, double amount) {
    Schedule(
        [placement, currency, amount](IAdsListener& listener) { listener.OnRewarded(placement, currency, amount); });
}

void AdsManager::OnPreLoading(IAdsPlacement* placement) {
    Schedule([placement](IAdsListener& listener) { listener.OnPreLoading(placement); });
}

void AdsManager::OnPreLoadingFinished(IAdsPlacement* placement) {
    Schedule([placement](IAdsListener& listener) { listener.OnPreLoadingFinished(placement); });
}

}  // namespace QFN
