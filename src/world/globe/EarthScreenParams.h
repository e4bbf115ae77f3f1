// How other features talk to the globe screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/Signal.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {

/// Opens the globe with a flight from one city to another.
struct EarthScreenLocationSelectionParam : BaseScreenParam {
    EarthScreenLocationSelectionParam(std::string currentLocationUid, std::string newLocationUid, bool enterLocation,
                                      std::optional<QFN::MapScreenControllerFlowParam> flowParam = {})
        : CurrentLocationUid(std::move(currentLocationUid)),
          NewLocationUid(std::move(newLocationUid)),
          EnterLocation(enterLocation),
          MapScreenControllerFlowParam(flowParam) {}

    std::string CurrentLocationUid, NewLocationUid;
    /// Whether the new city's map opens after the flight.
    bool EnterLocation;
    std::optional<QFN::MapScreenControllerFlowParam> MapScreenControllerFlowParam;
};

/// Tells the HUD which city the globe has in focus, and lets it enter that one. Owned by the globe's controller.
class EarthLocationFocusNotifier : public Object {
public:
    void SetFocusedLocation(const std::string& uid) {
        if (std::exchange(CurrentlyFocusedLocation, uid) != uid) LocationFocused();
    }
    void SetEnterToFocusedCityCallback(std::function<void()> action) { _enterCallback = std::move(action); }
    /// Whether it is locked or not.
    void TryToEnterFocusedCity() const {
        if (_enterCallback) _enterCallback();
    }

    /// Empty while the globe is hidden.
    std::string CurrentlyFocusedLocation;
    Signal<> LocationFocused;

private:
    std::function<void()> _enterCallback;
};

}  // namespace QFN
