/*
 * Decides from the inventory, the profile, the current screen and the network whether to ask the
 * player for contact data, and opens the modal that asks. The HUD polls ShouldHudBeShown, while a
 * tap leads to ShowSpecialRewardInformation, which picks the prize through RewardToAskFor. The
 * services are linked in InitializeByContext, so it has to run first.
 */
#include "social/rewards/RewardsContactDataManager.h"

#include "economy/merch/MerchViews.h"
#include "economy/merch/MonetizrManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/profile/TamSprigProfile.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

void RewardsContactDataManager::InitializeByContext(IContext& context) {
    context.Inject(_accountManager, _playerManager);
    _screensManager = context.Link<IScreensManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _timeManager = context.Link<TimeManager>();
    _networkObserver = context.Link<INetworkStatusObserver>();
    _monetizrManager = context.Link<MonetizrManager>();
    if (_screensManager)
        _screensManager->OnScreenTransitionComplete.Add(this, &RewardsContactDataManager::OnScreenChanged);
}

void RewardsContactDataManager::ReleaseByContext(IContext&) {
    // Undoes the subscription made at initialization, so that the screens manager keeps no handler
    // to a released service.
    if (_screensManager) _screensManager->OnScreenTransitionComplete.RemoveAll(this);
}

void RewardsContactDataManager::OnScreenChanged(ScreenType screen) { _lastScreen = screen; }

int RewardsContactDataManager::ItemCount(std::string_view uid) const {
    // Without a player the count is 0, so the checks built on it report that no prize is held
    // instead of touching an inventory that isn't there.
    return _playerManager && _playerManager->HasPlayer() ? _playerManager->PlayerInventory().GetItemCount(uid) : 0;
}

bool RewardsContactDataManager::HasHat() const { return ItemCount(InventoryItems::HAT) > 0; }
bool RewardsContactDataManager::HasTShirt() const { return ItemCount(InventoryItems::SHIRT) > 0; }
bool RewardsContactDataManager::HasPortrait() const { return ItemCount(InventoryItems::PORTRAIT) > 0; }
bool RewardsContactDataManager::HasNotClaimedSpecialReward() const { return HasTShirt() || HasHat(); }

bool RewardsContactDataManager::HasMissingContactData() const {
    if (!HasPortrait()) return false;
    const TamSprigProfile& profile = _accountManager->Profile();
    // Either contact is enough: a profile with just a phone number isn't missing anything.
    return profile.ProvidedEmail().empty() && profile.PhoneNumber().empty();
}

bool RewardsContactDataManager::IsOnline() const { return _networkObserver->IsNetworkReachable(); }

bool RewardsContactDataManager::ShouldHudBeShown() const {
    if (!_monetizrManager->VIPProductsMetaConfg().EnableHud) return false;
    // The screen is the last one whose transition completed. It starts as None, so the button
    // stays hidden until the first arrival at one of these two screens.
    if (_lastScreen != ScreenType::MapScreen && _lastScreen != ScreenType::MayorScreen) return false;
    return IsOnline() && (HasNotClaimedSpecialReward() || HasMissingContactData());
}

std::string RewardsContactDataManager::RewardToAskFor() const {
    // The portrait comes first, so a player with a portrait, a hat and no contacts is asked about
    // the portrait. Once an e-mail or phone number is in the profile, the same player gets the
    // hat.
    if (HasMissingContactData()) return InventoryItems::PORTRAIT;
    // The t-shirt is the fallback and isn't checked for.
    return HasHat() ? InventoryItems::HAT : InventoryItems::SHIRT;
}

void RewardsContactDataManager::ShowSpecialRewardInformation(std::function<void()> callback) {
    const auto modal = _modalsBuilder
                           ? _modalsBuilder->CreateModalView<PhysicalRewardModalController>(ModalsType::PhysicalRewards)
                           : nullptr;
    if (!modal) {
        // With no modal to finish the request, the callback runs at once, so a caller waiting for
        // it still gets to continue.
        if (callback) callback();
        return;
    }
    modal->Setup(RewardToAskFor(), std::move(callback));
    // Time and flag are recorded when the modal reports that it is shown, not when it is
    // requested. The callback has to be in place before ShowModal.
    modal->SetupShownCallback(Bind(this, [this] {
        if (_timeManager)
            System<Settings>().SetFloat(LastShownTimePrefKey, static_cast<float>(_timeManager->CurrentTimeStamp()));
        _shownPopupInThisSession = true;
    }));
    modal->ShowModal(ShowMode::Delayed);
}

}  // namespace QFN
