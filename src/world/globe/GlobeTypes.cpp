/*
 * Lists the globe's scene components, presenters and data assets for the type registry in one
 * call. Add takes the types as template arguments, so a new one needs its header here too.
 */
#include "world/globe/GlobeTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "world/globe/EarthViewPresenter.h"
#include "world/globe/Globe.h"
#include "world/globe/GlobeCitiesList.h"
#include "world/globe/GlobeInput.h"
#include "world/globe/GlobeProps.h"
#include "world/globe/GlobeRotation.h"
#include "world/globe/LocationsPanel.h"
#include "world/globe/TravelToMenuItem.h"

namespace QFN {

void RegisterGlobeTypes(TypeRegistry& registry) {
    registry.Add<EarthViewPresenter, Globe, GlobeRotation, GlobeInput, EarthMark>();
    registry.Add<LandMarks, DecorationsCulling, GlobeTraveller>();
    registry.Add<GlobeCitiesList, GlobeCityItemView, GlobeCitiesListSpeechBubble, M3MechanicItem, TravelToMenuItem>();
    // LocationItemViewBase is not listed itself; LocationItemView names it through Extends.
    registry.Add<LocationsPanelViewPresenter, LocationItemView, LocationsPanelSpeechbubble, LocationsPanelMapping>();
}

}  // namespace QFN
