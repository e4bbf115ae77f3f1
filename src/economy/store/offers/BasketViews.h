/*
 * Declares the basket pop-up with its controller, and the shop item with the holder that fills it.
 * The pop-up's view knows nothing of purchases: it raises a signal, and the controller answers
 * with callbacks given by whoever opened it. The shop views go straight to the basket manager
 * instead. Both sides share the same basket objects, so a state refreshed through one is seen by
 * the other.
 */
#pragma once

#include <functional>

#include "core/ui/ContextedUiBehaviour.h"
#include "economy/store/StoreItemViews.h"
#include "economy/store/offers/Baskets.h"
#include "engine/animation/Tween.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Animator;

class AsyncLoadableImage;
class Button;
class LocalizedTextPro;
class Text;
class UIRewardComponent;
class UITimerComponent;

/// The basket pop-up: what a basket pays each day and its price, or the day's reward once it is bought.
class BasketViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<BasketViewPresenter>& type);

    void SetupInfo(const IAPBasket& basket, const std::string& price);
    void SetupReward(const IAPBasket& basket, const std::optional<std::pair<std::string, int>>& specialReward);

    // Raised by the buy button. The controller subscribes on show and leaves on hide.
    Signal<> BuyClicked;

protected:
    void OnWake() override;

private:
    void ShowBasket(const IAPBasket& basket);

    Ref<LocalizedTextPro> _title, _subtitle;
    Ref<AsyncLoadableImage> _picture;
    Ref<Node> _infoHolder, _rewardHolder;
    Ref<Text> _priceText;
    Ref<LocalizedTextPro> _daysText;
    // _reward belongs to the purchase page, _dayReward to the reward page, where the special
    // reward is left out of it.
    Ref<UIRewardComponent> _reward, _dayReward;
    Ref<Node> _specialHolder;
    Ref<AsyncLoadableImage> _specialIcon;
    Ref<Text> _specialAmount;
    Ref<Button> _buyButton, _collectButton;
    /// Reveals the day's reward.
    Ref<Animator> _animator;
};
using IBasketViewPresenter = BasketViewPresenter;

// Holds one basket and the callbacks of one showing. Call SetupInfo or SetupReward before the
// modal is shown; hiding drops the basket and the callbacks, so each new showing needs a new
// setup.
class BasketController : public BaseModalsController<IBasketViewPresenter> {
public:
    using BaseModalsController::Setup;

    // iapBuyCallback runs at most once per setup. closeCallback runs on hide whether or not the
    // player bought, so the caller has to tell the two apart.
    void SetupInfo(std::shared_ptr<IAPBasket> basket, std::string price, std::function<void()> iapBuyCallback,
                   std::function<void()> closeCallback);
    void SetupReward(std::shared_ptr<IAPBasket> basket, std::optional<std::pair<std::string, int>> specialReward,
                     std::function<void()> closeCallback);

private:
    void OnShow() override;
    void OnHide() override;
    void OnBuy();

    std::shared_ptr<IAPBasket> _basket;
    std::string _price;
    bool _rewardMode = false;
    // Set by SetupReward and cleared on hide; empty when the basket had no special reward to draw.
    std::optional<std::pair<std::string, int>> _specialReward;
    std::function<void()> _iapBuyCallback, _closeCallback;
};

/// One basket among the shop's items: buy it, collect today's reward, or wait for tomorrow.
class IAPBasketView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<IAPBasketView>& type);

    void Setup(std::shared_ptr<IAPBasket> basket, std::function<void()> closeRequestCallback);
    // Can be called at any time; without a basket it only cancels the pending call.
    void Refresh();

private:
    void InitWithContextInternal(IContext& context) override;
    void OnDestroy() override;
    void OnAction();

    Ref<LocalizedTextPro> _title;
    Ref<AsyncLoadableImage> _picture;
    Ref<LocalizedTextPro> _daysText;
    Ref<Text> _priceText;
    Ref<UIRewardComponent> _reward;
    // After Refresh with a basket set, exactly one of these is active.
    Ref<Node> _notPurchased, _readyToClaim, _claimed;
    Ref<UITimerComponent> _timer;
    Ref<Button> _actionButton;
    std::shared_ptr<IAPBasket> _basket;
    std::function<void()> _closeRequest;
    // These pointers are linked from the context, not owned, and are checked before use.
    IAPBasketManager* _manager = nullptr;
    IapManager* _iapManager = nullptr;
    TimeManager* _timeManager = nullptr;
    // The pending call to Refresh, booked only while the basket is claimed and killed on destroy.
    Tween _refresh;
};

/// The shop's item that holds a view for each basket.
class IAPBasketViewHolder : public ContextedUiBehaviour, public IClosableStoreAction {
public:
    static constexpr auto LOCK_VIP_BASKET_UID = "vip_basket";

    static void Describe(TypeBuilder<IAPBasketViewHolder>& type);

    void SetupStoreCloseAction(std::function<void()> closeStoreAction) override {
        _closeStoreAction = std::move(closeStoreAction);
    }

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void Refresh();

    // Slots filled by index in the manager's sorted order; an empty slot is skipped, and its
    // basket with it.
    std::vector<Ref<IAPBasketView>> _basketViews;
    std::function<void()> _closeStoreAction;
    IAPBasketManager* _manager = nullptr;
    class LockManager* _lockManager = nullptr;
};

}  // namespace QFN
