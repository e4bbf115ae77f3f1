/*
 * Opens the points-of-interest screen from the HUD menu and brings the menu back afterwards. A tap
 * must pass the lock check and then the network check before anything opens. The tap sets a flag
 * that the screen-change handler later reads and clears, so the handler has to stay subscribed
 * between Init and DeInit.
 */
#include "world/poi/ExploreMenuItem.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/poi/PoiParameterStack.h"

namespace QFN {

void ExploreMenuItem::Describe(TypeBuilder<ExploreMenuItem>& type) {
    type.Extends<HudMenuItemBase>();
    type.NeedsSounds({"MenuButton_Discover"});
}

void ExploreMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    context.Inject(_localizationManager, _screensBuilder, _screensManager, _modalsBuilder, _lockManager,
                   _poiParameterStack, _networkObserver, _genericModalFactory);
    // Removing first keeps a single subscription when Init runs more than once; a second one would
    // run the handler twice per change.
    _screensManager->OnScreenChanged.Remove(this, &ExploreMenuItem::OnScreenChangedExploreMenu);
    _screensManager->OnScreenChanged.Add(this, &ExploreMenuItem::OnScreenChangedExploreMenu);
}

void ExploreMenuItem::DeInit() {
    // The service is unset if Init never ran.
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &ExploreMenuItem::OnScreenChangedExploreMenu);
}

bool ExploreMenuItem::IsPOIUnlocked() const {
    // A missing lock entry counts as unlocked, so a configuration gap leaves the button usable and
    // shows up only in the log.
    if (!_lockManager->IsExistConfig(POI_UNLOCKATION_CONDITION_UID, LockItemType::Quests)) {
        BDebug::LogError(LogCat::General,
                         "Wanderfeed lock config not set in LockItemConfig. Add item with uid='poibutton', "
                         "type='Quests' and match3level unlock condition");
        return true;
    }
    return !_lockManager->IsLocked(POI_UNLOCKATION_CONDITION_UID, LockItemType::Quests);
}

std::string ExploreMenuItem::GetLocalizedLockReason() {
    return _localizationManager->getLocalizedText(EXPLORE_LOCK_REASON);
}

void ExploreMenuItem::OnClickAction() {
    if (IsLocked()) {
        // A locked tap gives just the button's animation, with no analytics event and no screen.
        InvokeOnClickAnimator();
        return;
    }
    if (!_networkObserver->IsNetworkReachable()) {
        _genericModalFactory->ShowNoConnectionModal();
        return;
    }
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "menu", "Explore"));
    HudMenuItemBase::OnClickAction();
    // Pushed before the screen is shown, so the parameter is already on the stack when the screen
    // opens. It is pushed even when that screen is already current.
    _poiParameterStack->PushTransition(POIScreenParameter());
    if (_screensBuilder->CurrenScreenType() != ScreenType::POIScreen) {
        _screensBuilder->ShowScreen(ScreenType::POIScreen);
        // Set only when this tap opened the screen; a tap made on the POI screen itself leaves the
        // flag as it was.
        _isRequiredToOpenHudMenu = true;
    }
    AudioProxy::PlaySound("MenuButton_Discover");
}

void ExploreMenuItem::OnScreenChangedExploreMenu(ScreenType screen, IScreensController*, ViewPresenter*) {
    // Arriving at the POI screen must not use up the flag. The first change to any other screen
    // shows the menu if the flag is set, then clears it, so later changes do not reopen the menu.
    if (screen == ScreenType::POIScreen) return;
    if (_isRequiredToOpenHudMenu) _modalsBuilder->ShowModal(ModalsType::Menu, ShowMode::Immediate, ModalsTags::Menu);
    _isRequiredToOpenHudMenu = false;
}

}  // namespace QFN
