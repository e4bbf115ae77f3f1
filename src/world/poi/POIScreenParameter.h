#pragma once

#include <optional>
#include <string>

#include "core/events/Events.h"
#include "ui/framework/actions/NavigationActions.h"

namespace QFN {

class POIManager;

/// Where the point-of-interest screen should open: a city, a point of interest, or, with neither, the globe.
class POIScreenParameter {
public:
    void SetLocation(std::string locationUid) { _locatonUid = std::move(locationUid); }
    void SetEntity(std::string entityUid) { PoiEntityUid = std::move(entityUid); }
    void SetHideEntityTextStatus(bool hide) { HideEntityText = hide; }

    /// The city when one is set, else the city of a known entity.
    [[nodiscard]] std::optional<std::string> GetLocationUid(POIManager& poiManager) const;
    [[nodiscard]] std::string ToString() const { return "City: " + _locatonUid + " PoiEntityName: " + PoiEntityUid; }

    std::string PoiEntityUid;
    /// Opens the entity without a tab of its own in the navigation bar.
    bool HideEntityText = false;

private:
    std::string _locatonUid;
};

/// On the frame after the player left the point-of-interest screen.
struct POIScreenSystemExitEvent : IEvent {};

}  // namespace QFN
