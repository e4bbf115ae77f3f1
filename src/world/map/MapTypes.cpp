#include "world/map/MapTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/map/screen/SoundHooks.h"

namespace QFN {

void RegisterMapTypes(TypeRegistry& registry) {
    registry.Add<MapScreenViewPresenter, ClickableOverlay, LocationController, MapCamera>();
    registry.Add<LevelMarkerController, LevelLinkView, TapFX, LevelsRevealingSettings>();
    registry.Add<BlueprintRewardScreenSounds, GenericCheckmarkSoundInvoker, PlaceablesUnderConstructionSounds,
                 PlaceablesWaitingForBlueprintSounds, PlaceablesWaitingForInagurationSounds, VIPRewardScreenSounds,
                 FireworkSoundInvoker>();
}

}  // namespace QFN
