/*
 * Draws baskets in a pop-up and as shop items, and turns taps into purchases and claims. The
 * controller keeps what SetupInfo or SetupReward gave it until OnShow copies it into the view;
 * OnHide clears it and runs the close callback, which for a claim is where the reward is paid. The
 * shop side starts at the holder's OnEnable, which refreshes the manager's baskets and deals them
 * out to the item views in order. An item view takes its look from the basket's state and, once
 * claimed, schedules its own refresh for the next day.
 */
#include "economy/store/offers/BasketViews.h"

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/IapManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreProduct.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

void BasketViewPresenter::Describe(TypeBuilder<BasketViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_title, _subtitle, _picture, _infoHolder, _rewardHolder, _priceText, _daysText, _reward, _dayReward,
                _specialHolder, _specialIcon, _specialAmount, _buyButton, _collectButton, _animator);
    // The sound and the trigger are the ones SetupReward plays and fires by the same strings, so a
    // rename has to touch both places.
    type.NeedsSounds({"GiftboxFallingAndOpenning"});
    type.NeedsTriggers("_animator", {"Reward"});
}

void BasketViewPresenter::OnWake() {
    ReplaceOnClick(_buyButton.Get(), this, [this] { BuyClicked(); });
    // Collecting only asks the pop-up to close. ClaimBasket puts the payout in the close callback,
    // so closing is what collects.
    ReplaceOnClick(_collectButton.Get(), this, [this] { TriggerOnCloseClicked(); });
}

// An empty subtitle or thumbnail leaves that widget as it is.
void BasketViewPresenter::ShowBasket(const IAPBasket& basket) {
    _title->SetTextId(basket.TitleLocId());
    if (!basket.Subtitle().empty()) _subtitle->SetTextId(basket.Subtitle());
    if (!basket.Thumbnail().empty()) _picture->Show(basket.Thumbnail());
}

void BasketViewPresenter::SetupInfo(const IAPBasket& basket, const std::string& price) {
    // Clears a Reward trigger that is still pending, so the reveal doesn't play over the purchase
    // page.
    _animator->ResetTrigger("Reward");
    ShowBasket(basket);
    _rewardHolder->SetActive(false);
    _infoHolder->SetActive(true);
    _priceText->SetText(price);
    _daysText->SetTextId("BASKET_DAYS", {basket.DurationInDays()});
    // This page only tells that a special reward exists. Its icon and amount are filled in
    // SetupReward, once one has been drawn.
    _specialHolder->SetActive(basket.HasSpecialReward());
    _reward->SetupReward(CurrencyDictionary(basket.Reward()));
}

void BasketViewPresenter::SetupReward(const IAPBasket& basket,
                                      const std::optional<std::pair<std::string, int>>& specialReward) {
    ShowBasket(basket);
    _rewardHolder->SetActive(true);
    _infoHolder->SetActive(false);
    _daysText->SetTextId("BASKET_DAY_OF", {basket.GetNumberOfPassedDays(), basket.DurationInDays()});
    RewardMap day = basket.Reward();
    // The special reward has its own icon and amount, so it leaves the day's list. With a day of
    // {a: 5, b: 1} and a special of a x20, the list shows b alone and a stands apart as x20, which
    // matches what ClaimBasket pays.
    if (specialReward) day.erase(specialReward->first);
    _dayReward->SetupReward(CurrencyDictionary(day));
    _specialHolder->SetActive(specialReward.has_value());
    if (specialReward) {
        _specialIcon->Show("icon_" + specialReward->first);
        _specialAmount->SetText(fmt::format("x{}", specialReward->second));
    }
    _animator->SetTrigger("Reward");
    AudioProxy::PlaySound("GiftboxFallingAndOpenning");
}

// Only stores the values; the view is filled in OnShow, so this has to be called before the pop-up
// is shown.
void BasketController::SetupInfo(std::shared_ptr<IAPBasket> basket, std::string price,
                                 std::function<void()> iapBuyCallback, std::function<void()> closeCallback) {
    _basket = std::move(basket);
    _price = std::move(price);
    _rewardMode = false;
    _iapBuyCallback = std::move(iapBuyCallback);
    _closeCallback = std::move(closeCallback);
}

void BasketController::SetupReward(std::shared_ptr<IAPBasket> basket,
                                   std::optional<std::pair<std::string, int>> specialReward,
                                   std::function<void()> closeCallback) {
    _basket = std::move(basket);
    _rewardMode = true;
    _specialReward = std::move(specialReward);
    // Reward mode has nothing to buy, so a buy callback from an earlier setup must not stay
    // behind.
    _iapBuyCallback = {};
    _closeCallback = std::move(closeCallback);
}

void BasketController::OnShow() {
    if (!_basket) return;
    _rewardMode ? View->SetupReward(*_basket, _specialReward) : View->SetupInfo(*_basket, _price);
    // Removing first keeps a single subscription if the pop-up is shown again without a hide
    // between.
    View->BuyClicked.RemoveAll(this);
    View->BuyClicked.Add(this, &BasketController::OnBuy);
}

void BasketController::OnBuy() {
    // Emptying the member first makes a second tap do nothing. The local copy also keeps the
    // callback alive while it runs, since it hides the pop-up and OnHide clears the member.
    if (const auto buy = std::exchange(_iapBuyCallback, {})) buy();
}

// The close callback goes last, when the controller's own state is already cleared, and it is
// moved out first, so a second hide doesn't pay or reopen the store twice.
void BasketController::OnHide() {
    if (View) View->BuyClicked.RemoveAll(this);
    _basket.reset();
    _iapBuyCallback = {};
    _specialReward.reset();
    if (const auto close = std::exchange(_closeCallback, {})) close();
}

void IAPBasketView::Describe(TypeBuilder<IAPBasketView>& type) {
    type.Extends<ContextedUiBehaviour>();
    QFN_MEMBERS(_title, _picture, _daysText, _priceText, _reward, _notPurchased, _readyToClaim, _claimed, _timer,
                _actionButton);
}

void IAPBasketView::InitWithContextInternal(IContext& context) {
    _manager = context.Link<IAPBasketManager>();
    _iapManager = context.Link<IapManager>();
    _timeManager = context.Link<TimeManager>();
    ReplaceOnClick(_actionButton.Get(), this, &IAPBasketView::OnAction);
}

void IAPBasketView::OnDestroy() {
    // The delayed Refresh must not fire on a destroyed view.
    _refresh.Kill();
    ContextedUiBehaviour::OnDestroy();
}

// The basket must not be null. LazyInit comes first because the holder may call this before the
// view has woken, and the product lookup below needs the linked managers.
void IAPBasketView::Setup(std::shared_ptr<IAPBasket> basket, std::function<void()> closeRequestCallback) {
    LazyInit();
    _basket = std::move(basket);
    _closeRequest = std::move(closeRequestCallback);
    _basket->RefreshState();
    _reward->SetupReward(CurrencyDictionary(_basket->Reward()));
    if (!_basket->Thumbnail().empty()) _picture->Show(_basket->Thumbnail());
    _title->SetTextId(_basket->TitleLocId());
    _daysText->SetTextId("BASKET_DAYS", {_basket->DurationInDays()});
    const auto product = _iapManager ? _iapManager->GetPurchasableItemByConfigId(_basket->MarketItemUid()) : nullptr;
    // The localized price comes with the store's metadata, so until that has loaded there is only
    // an error to log.
    if (product && product->HasMetadata) {
        _priceText->SetText(product->LocalizedPriceString);
    } else {
        BDebug::LogError(LogCat::Iap, "IAP Metadata of {} is missing or it was not loaded yet", _basket->Uid());
    }
    Refresh();
}

// Picks the node for the current state and, while claimed, books the next call to itself. Killing
// the old call first keeps at most one pending.
void IAPBasketView::Refresh() {
    _refresh.Kill();
    if (!_basket) return;
    _basket->RefreshState();
    const BasketState state = _basket->State();
    _notPurchased->SetActive(state == BasketState::NotPurchased);
    _readyToClaim->SetActive(state == BasketState::ReadyToClaim);
    _claimed->SetActive(state == BasketState::Claimed);
    if (state != BasketState::Claimed) return;
    // The cast drops the fraction and the extra second makes up for it, so the call lands after
    // the new day has begun: 22800.7 seconds left gives 22801.
    const auto seconds = static_cast<int64_t>(_basket->GetRemainingTime()) + 1;
    if (_timeManager) _timer->SetupTime(*_timeManager, seconds);
    _refresh = Rx::Invoke(this, static_cast<float>(seconds), &IAPBasketView::Refresh);
}

void IAPBasketView::OnAction() {
    if (!_basket || !_manager) return;
    // The day may have changed since the view was last drawn, so the tap acts on a fresh state.
    _basket->RefreshState();
    switch (_basket->State()) {
        case BasketState::NotPurchased:
            PurchasePath::Append("store");
            _manager->BuyBasket(_basket, ModalsTags::Iap, ShowMode::Delayed);
            break;
        case BasketState::ReadyToClaim: _manager->ClaimBasket(_basket, {}); break;
        case BasketState::Claimed: return;
    }
    // Reached after a purchase or claim was requested. A tap on a claimed basket returned above
    // and leaves the store open.
    if (_closeRequest) _closeRequest();
}

void IAPBasketViewHolder::Describe(TypeBuilder<IAPBasketViewHolder>& type) {
    type.Extends<ContextedUiBehaviour>();
    QFN_MEMBERS(_basketViews);
}

void IAPBasketViewHolder::InitWithContextInternal(IContext& context) {
    _manager = context.Link<IAPBasketManager>();
    // The lock manager is optional; without it the item counts as unlocked.
    _lockManager = context.TryResolve<LockManager>();
}

void IAPBasketViewHolder::OnEnable() {
    LazyInit();
    Refresh();
}

void IAPBasketViewHolder::Refresh() {
    // The item hides only if a lock is configured and still closed; with no such config it stays
    // open.
    if (_lockManager && _lockManager->IsExistConfig(LOCK_VIP_BASKET_UID, LockItemType::Other) &&
        _lockManager->IsLocked(LOCK_VIP_BASKET_UID, LockItemType::Other))
        return GetNode().SetActive(false);
    if (!_manager) return;
    _manager->RefreshAll();
    const auto& baskets = _manager->GetBaskets();
    if (baskets.empty()) {
        BDebug::LogError(LogCat::Iap, "Baskets are missing");
        return GetNode().SetActive(false);
    }
    // Views are fixed slots: with three views and two baskets the third is hidden, and baskets
    // beyond the last view aren't shown.
    for (size_t i = 0; i < _basketViews.size(); ++i) {
        if (!_basketViews[i]) continue;
        _basketViews[i]->GetNode().SetActive(i < baskets.size());
        if (i < baskets.size())
            _basketViews[i]->Setup(baskets[i], Bind(this, [this] {
                                       // The member is read at tap time, so the store may set its
                                       // close action after the views were set up.
                                       if (_closeStoreAction) _closeStoreAction();
                                   }));
    }
}

}  // namespace QFN
