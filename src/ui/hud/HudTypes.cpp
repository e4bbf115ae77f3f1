/*
 * Adds the HUD's component types, from the bottom bar and menu entries to notifier widgets and
 * screen flow buttons, to the registry it is given. It holds no state; a caller passes in the
 * registry and gets all the groups added in one call.
 */
#include "ui/hud/HudTypes.h"
#include "ui/hud/DailyEventHud.h"
#include "ui/hud/FeatureHudButtons.h"
#include "ui/hud/PassportHud.h"
#include "ui/hud/RaceEventHud.h"
#include "ui/hud/WeeklyLeaderBoardHud.h"

#include "engine/runtime/TypeRegistry.h"
#include "ui/hud/BasketHud.h"
#include "ui/hud/BottomBarController.h"
#include "ui/hud/DebugHudPanel.h"
#include "ui/hud/GenericHudManager.h"
#include "ui/hud/HudColumnLayout.h"
#include "ui/hud/HudDrivenComponents.h"
#include "ui/hud/HudMenu.h"
#include "ui/hud/NavigationBar.h"
#include "ui/hud/Notifiers.h"
#include "ui/hud/ScreenFlowButtons.h"

namespace QFN {

void RegisterHudTypes(TypeRegistry& registry) {
    registry.Add<GenericHudManager, BottomBarController, BottomBarButtonController, ScreenHudDrivenHudComponent>();
    registry.Add<DebugHudPanel, DailyEventHud, PassportHud, RaceEventHud, WeeklyLeaderBoardHud, EventStatusColorPair>();
    registry.Add<DailyTriviaHud, FurryPalsHud, IAPBasketHud, BasketHudManager, HudColumnLayout>();
    registry.Add<NumberWidget, BoolWidget, AnimatedNotificationNumberWidget>();
    // HudMenuItemBase is not in these lists although the menu entries extend it. They name it
    // through Extends in their own Describe, so a new entry needs both that call and a place here.
    registry.Add<HudMenuController, ComingSoon, TravelToMenuItem, LoginToFacebookMenuItem, SettingsMenuItem>();
    registry.Add<SocialMenuItem, RanksMenuItem, FAQMenuItem, ContactUsMenuItem>();
    registry.Add<LikeUsMenuItem, VaduMenuItem, ArtSelfieMenuItem, CommunityMenuItem, GiftFriendsMenuItem,
                 WebChatMenuItem>();
    registry.Add<UiNavigationBarControllerIconAndText, UiNavigationBarElementIconAndText>();
    registry.Add<StarsBottomBarWidgetAnimator, MapScreenFlowButtonsController, GlobeScreenFlowButtonsController>();
}

}  // namespace QFN
