/*
 * Hands the registry the component classes of the point-of-interest screens, in four calls grouped
 * roughly by where they are used: general widgets, the feed, the screens with the globe, and the
 * city.
 */
#include "world/poi/POITypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "world/poi/ExploreMenuItem.h"
#include "world/poi/POIScreen.h"
#include "world/poi/feed/WanderfeedItem.h"
#include "world/poi/feed/WanderfeedRewards.h"
#include "world/poi/feed/WanderfeedVideo.h"
#include "world/poi/map/EntityStatusModalViewPresenter.h"
#include "world/poi/screens/POICityScreen.h"
#include "world/poi/screens/POIFullScreenPlayer.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIScreenComponents.h"
#include "world/poi/screens/POIWanderfeedScreen.h"
#include "world/poi/ui/LikesWidget.h"
#include "world/poi/ui/ShareButton.h"

namespace QFN {

void RegisterPOITypes(TypeRegistry& registry) {
    registry.Add<POIScreenViewPresenter, ExploreMenuItem, LikesWidget, ShareButton, EntityStatusModalViewPresenter>();
    // The views that show a content sit here beside the item that holds them. Text, image, art
    // selfie, video and web video are five separate classes, so a further kind of view needs an
    // entry of its own to be registered here.
    registry.Add<WanderfeedItem, WanderfeedPicture, TextWanderfeedView, ImageWanderfeedView, ArtSelfieWanderfeedView,
                 VideoWanderfeedView, WebVideoWanderfeedView, WebViewWrapper, InAppWebView, POIWanderfeedRewardsPanel,
                 ProgressSlider>();
    registry.Add<POIScreensSystem, POIGeneralButtonsController, POIUIVisualSettings, POIGlobe, GlobePOIUIItem,
                 POIGlobeScreen, POIWanderfeedScreen, POIFullScreenPlayer, POIVideoControls, StillMotionVideo>();
    registry.Add<POICityScreen, POICityContentController, POIEntityPointMachine, POIElementControllerBase,
                 POIFaceController, POIMonumentController, CullController, POIScrollEndButton>();
}

}  // namespace QFN
