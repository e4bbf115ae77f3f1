#pragma once

#include <functional>
#include <string>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "hud/ICityTravel.h"

namespace QFN {

class GenericModalFactory;
class IContext;
class IEventDispatcher;
class IModalsBuilder;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensBuilder;
class LocationBundleManager;

struct FailedToLoadLocationBecauseOfNoConnection : IEvent {
    std::string LocationUid;
};

/// The one way to a city's map from elsewhere: it downloads the city first if need be. Each user keeps its own.
class SafeMapOpener {
public:
    explicit SafeMapOpener(IContext& context);

    /// Makes the city current, also when its map cannot be opened; "special" stands for the current one. The action,
    /// made with Bind, opens the map in place of the manual flow.
    void OpenMapScreen(std::string locationUid, std::function<void()> showScreenParamedDelegate = {}) const;

private:
    Service<LocationBundleManager> _locationBundleManager;
    Service<GenericModalFactory> _genericModalFactory;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IScreensBuilder> _screensBuilder;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
};

/// The HUD's way to the cities. Lives in the app context.
class CityTravel : public ContextService, public ICityTravel {
public:
    void InitializeByContext(IContext& context) override;
    void OpenMapScreen(std::string cityUid) override;
    void FlyToCity(std::string fromCityUid, std::string toCityUid) override;

private:
    std::optional<SafeMapOpener> _mapOpener;
    Service<IScreensBuilder> _screensBuilder;
};

}  // namespace QFN
