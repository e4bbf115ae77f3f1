/*
 * Hands the types of the city map and the features around it to the type registry: passport,
 * mayor, trading cards, markers, buildings, fireworks, dialogs, stories and pals. One call covers
 * them all, and it passes the registry on to two further functions for the points of interest and
 * the art selfies. The types are template arguments of Add, so each must be declared by a header
 * included above, and a new one needs both its include and its place in a list.
 */
#include "world/map/MapTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "hud/TierProgress.h"
#include "world/ScreenFlowButtons.h"
#include "world/map/city/BuildingsView.h"
#include "world/map/city/CityView.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/markers/LevelMarkerController.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/PlayerPin.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/popups/CityLoadingModal.h"
#include "world/map/popups/LocalsModal.h"
#include "world/map/popups/NoMoreLivesModal.h"
#include "world/map/popups/RebindAnimatorOnStart.h"
#include "world/map/popups/VisitorIconController.h"
#include "world/map/screen/FireworkController.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/map/screen/SoundHooks.h"
#include "world/map/screen/WonderFireworkAnimator.h"
#include "world/map/sidemap/MayorInfoController.h"
#include "world/map/sidemap/MayorLeaderboard.h"
#include "world/map/sidemap/SideMapViewPresenter.h"
#include "world/narrative/DialogModal.h"
#include "world/narrative/NarrativeEnableButton.h"
#include "world/narrative/QuestModals.h"
#include "world/narrative/StoryModal.h"
#include "world/narrative/StoryPlaceableView.h"
#include "world/pals/FurryPalsHud.h"
#include "world/pals/FurryPalsModal.h"
#include "world/passport/PassportFullscreenStampPanel.h"
#include "world/passport/PassportGameEventStampView.h"
#include "world/passport/PassportTabCitySounds.h"
#include "world/passport/PassportTabCityView.h"
#include "world/passport/PassportTabEventsView.h"
#include "world/passport/PassportTabInfoView.h"
#include "world/passport/PassportWonderItem.h"
#include "world/poi/POITypes.h"
#include "world/poi/selfie/ArtSelfieTypes.h"
#include "world/poi/ui/LikesWidget.h"
#include "world/wonders/ObjectiveNotEnoughResources.h"

namespace QFN {

// The calls share no state but the registry itself. The split into several Add calls groups
// related types and keeps the argument lists readable; a type belongs in one of them only.
void RegisterMapTypes(TypeRegistry& registry) {
    registry.Add<PassportViewPresenter, PassportTabView, PassportTabInfo, PassportTabCityView, PassportTabInfoView>();
    registry.Add<PassportTabEventsView, PassportWonderItem, PassportTabCitySounds, PassportGameEventStampView,
                 PassportFullscreenStampPanel, PassportMenuItem>();
    registry.Add<MapScreenViewPresenter, ClickableOverlay, LocationController, MapCamera, SideMapViewPresenter>();
    registry.Add<MayorInfoController, CurrentMayorInfoViewPresenter, MayorEventLeaderboardItemView,
                 MayorEventLeaderboardItemsView, MayorLeaderboardViewPresenter>();
    registry.Add<TradingCardController, TradingCardsCardViewPresenter, CardPopupViewPresenter, LocalsBaseViewPresenter,
                 LocalsModalViewPresenter>();
    registry.Add<LevelMarkerController, POIMarkerController, LevelMarkerStarTransform, DirectorMap, LevelLinkView,
                 TapFX, LevelsRevealingSettings, PlayerPin>();
    registry.Add<CityView, BuildingsView, GrayBuildingController, CityBackgroundSpriteView, CityMiscObjectView>();
    // TierProgress comes from the HUD's headers, yet it is registered here with the map's types
    // and not by a function of the HUD's own in this list.
    registry.Add<WonderMapPresenter, WonderMapView, TierProgress>();
    registry.Add<BlueprintRewardScreenSounds, GenericCheckmarkSoundInvoker, PlaceablesUnderConstructionSounds,
                 PlaceablesWaitingForBlueprintSounds, PlaceablesWaitingForInagurationSounds, VIPRewardScreenSounds,
                 FireworkSoundInvoker, WonderFireworkAnimator, FireworkController>();
    registry.Add<NoMoreLivesViewPresenter, CityLoadingModalViewPresenter, RebindAnimatorOnStart, VisitorIconController,
                 VisitorSpeechSettingsAsset>();
    registry.Add<DialogModalViewPresenter, DialogHeaderView, DialogCharacterAnchorOverride, DialogsSettings,
                 NarrativeEnableButton>();
    registry.Add<NextDestinationViewPresenter, NotificationViewPresenter, StoryViewPresenter, StoryPlaceableView>();
    registry.Add<FurryPalsViewPresenter, FurryPalView, FurryPalsHud, ObjectiveNotEnoughResourcesViewPresenter>();
    // The globe's flow buttons are registered here beside the map's, so RegisterGlobeTypes does
    // not list them.
    registry.Add<StarsBottomBarWidgetAnimator, MapScreenFlowButtonsController, GlobeScreenFlowButtonsController>();
    // These two use the same registry, so whoever calls RegisterMapTypes gets their types as well
    // and has no need to call them separately.
    RegisterPOITypes(registry);
    RegisterArtSelfieTypes(registry);
}

}  // namespace QFN
