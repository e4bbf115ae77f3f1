/*
 * Enters the HUD's component types, from managers and bars to badges, menu rows and navigation
 * tabs, into the type registry in a single call.
 */
#include "hud/HudTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "hud/BasketHud.h"
#include "hud/BottomBarController.h"
#include "hud/DebugHudPanel.h"
#include "hud/GenericHudManager.h"
#include "hud/GetCoinsMenuItem.h"
#include "hud/HudColumnLayout.h"
#include "hud/HudDrivenComponents.h"
#include "hud/HudMenu.h"
#include "hud/NavigationBar.h"
#include "hud/Notifiers.h"
#include "hud/PromotionHud.h"

namespace QFN {

void RegisterHudTypes(TypeRegistry& registry) {
    registry.Add<GenericHudManager, BottomBarController, BottomBarButtonController, ScreenHudDrivenHudComponent>();
    registry.Add<DebugHudPanel>();
    registry.Add<IAPBasketHud, BasketHudManager, HudColumnLayout>();
    registry.Add<NumberWidget, BoolWidget, AnimatedNotificationNumberWidget>();
    registry.Add<HudMenuController, ComingSoon, LoginToFacebookMenuItem, SettingsMenuItem>();
    // TeamsMenuItem leaves TapItem pure virtual, so no instance of it can be made. The rows
    // derived from it are added instead: SocialMenuItem here, CommunityMenuItem and
    // GiftFriendsMenuItem in the next call.
    registry.Add<SocialMenuItem, RanksMenuItem, FAQMenuItem, ContactUsMenuItem>();
    registry.Add<LikeUsMenuItem, CommunityMenuItem, GiftFriendsMenuItem, WebChatMenuItem, GetCoinsMenuItem>();
    registry.Add<PromotionHudManager, PromotionHudViewHandler, PromotionHudView>();
    registry.Add<UiNavigationBarControllerIconAndText, UiNavigationBarElementIconAndText>();
}

}  // namespace QFN
