/*
 * Shows a HUD entry for each bought basket and keeps it in step with the basket's state.
 * BasketHudManager compares the baskets with the entries it holds and creates or destroys them;
 * each entry then refreshes itself when it is shown, when its countdown expires and when the day
 * turns. State is read after a RefreshState or RefreshAll, not taken from an earlier look.
 */
#include "hud/BasketHud.h"

#include "core/context/IContext.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/offers/Baskets.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

void IAPBasketHud::Describe(TypeBuilder<IAPBasketHud>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_timerHolder, _collectButtonHolder, _timer, _actionButton, _basketGraphic);
    type.Optional({"_basketGraphic"});
}

void IAPBasketHud::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    context.Inject(_timeManager, _modalsBuilder, _basketManager);
    ReplaceOnClick(_actionButton, this, &IAPBasketHud::OnActionButton);
}

void IAPBasketHud::Setup(std::shared_ptr<IAPBasket> basket) {
    _iapBasket = std::move(basket);
    Refresh();
}

void IAPBasketHud::Refresh() {
    if (!_iapBasket) return;
    _iapBasket->RefreshState();
    const BasketState state = _iapBasket->State();
    _collectButtonHolder->SetActive(state == BasketState::ReadyToClaim);
    _timerHolder->SetActive(state == BasketState::Claimed);
    // Removed before every new subscription, so repeated refreshes never leave more than one
    // handler, and a basket that is not claimed has none.
    _timer->TimerExpired.RemoveAll(this);
    if (state != BasketState::Claimed || !_timeManager) return;
    // One more than the remaining time, so that the expiry finds the basket past its limit;
    // Refresh then runs again and switches to the claim button if the basket is ready.
    _timer->SetupTime(*_timeManager, static_cast<int64_t>(_iapBasket->GetRemainingTime()) + 1);
    _timer->TimerExpired.Add(this, &IAPBasketHud::Refresh);
}

bool IAPBasketHud::ShouldBeShown() {
    if (_iapBasket) _iapBasket->RefreshState();
    if (!_iapBasket || !_screensManager) return false;
    const ScreenType screen = _screensManager->GetCurrentScreenType();
    if (screen != ScreenType::MapScreen && screen != ScreenType::MayorScreen) return false;
    // This query also reschedules: the pending check is dropped before a new one is made, so at
    // most one waits. The early returns above leave it running.
    _tweener.Kill();
    _tweener = {};
    // A claimed basket looks again once the day has turned.
    if (_iapBasket->State() == BasketState::Claimed)
        _tweener = Rx::Invoke(this, static_cast<float>(_iapBasket->GetRemainingTimeToDayRefresh()) + 1,
                              &IAPBasketHud::RefreshVisibility);
    return _iapBasket->State() == BasketState::ReadyToClaim;
}

void IAPBasketHud::RefreshVisibility() {
    if (_iapBasket) _iapBasket->RefreshState();
    ShouldBeShown() ? TryToShow() : TryToHide();
}

void IAPBasketHud::OnShow() {
    Refresh();
    // Without a thumbnail the image keeps the sprite it has.
    if (_basketGraphic && _iapBasket && !_iapBasket->Thumbnail().empty())
        _basketGraphic->sprite = Asset<Sprite>(_iapBasket->Thumbnail());
}

void IAPBasketHud::OnActionButton() {
    if (!_iapBasket) return;
    // The state may have changed since the button was drawn; a basket that is not ready to claim
    // opens the store instead.
    _iapBasket->RefreshState();
    if (_iapBasket->State() == BasketState::ReadyToClaim) {
        PurchasePath::Start("hud");
        if (_basketManager) _basketManager->ClaimBasket(_iapBasket, nullptr);
        return;
    }
    if (!_modalsBuilder) return;
    if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
        store->Show(StoreCategory::Featured, false, ShowMode::Delayed, ModalsTags::Iap);
}

void BasketHudManager::Describe(TypeBuilder<BasketHudManager>& type) {
    type.Extends<CustomHudManager>();
    QFN_MEMBERS(_root, _basketHudTemplate);
}

void BasketHudManager::Init(IContext& context) {
    _context = &context;
    context.Inject(_basketManager);
}

void BasketHudManager::Refresh() {
    if (!_basketManager || !_context) return;
    SetIsLoading(true);
    _basketManager->RefreshAll();
    for (const auto& basket : _basketManager->GetBaskets()) {
        if (!basket) continue;
        const auto item = _items.find(basket->Uid());
        const bool bought = basket->State() != BasketState::NotPurchased;
        // An entry whose reference is empty counts as missing and gets a new HUD.
        if (bought && (item == _items.end() || !item->second)) {
            auto& hud = _basketHudTemplate->Instantiate<IAPBasketHud>(_root.Get());
            hud.GetNode().name = "BasketHud: " + basket->Uid();
            hud.GetNode().SetSiblingIndex(static_cast<int>(_root->Children().size()) - 1);
            // Init must precede Setup: Setup refreshes at once, and without the injected time
            // manager the countdown would not be set.
            hud.Init(*_context);
            hud.Setup(basket);
            _items[basket->Uid()] = &hud;
            hud.TryToShow();
        } else if (!bought && item != _items.end()) {
            if (item->second) item->second->GetNode().Destroy();
            _items.erase(item);
        }
    }
    SetIsLoading(false);
}

}  // namespace QFN
