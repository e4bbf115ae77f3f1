#pragma once

// The views of the store's items. Each item's template carries one component that takes the item's texts, price and
// icon from the store pop-up, and tells it of taps.

#include <functional>

#include "economy/store/StoreItems.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class AsyncLoadableImage;
class AsyncLoadablePrefab;
class Button;
class CurrencyIconsLoader;
class ILocalizationManager;
class LocalizedTextPro;
class UIPriceComponent;
class UIRewardComponent;
class WalletManager;

/// How the store fills an item's view, in this order, and hears its taps.
class IStoreItemView {
public:
    virtual ~IStoreItemView() = default;

    virtual void InitPriceComponent(WalletManager* walletManager, CurrencyIconsLoader* currencyIconsLoader,
                                    ILocalizationManager* localization) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void SetIcon(const std::string& icon) = 0;
    virtual void SetIconTemplate(const std::string& iconTemplate) = 0;
    virtual void SetDiscount(const std::string& discount, const std::string& locKey) = 0;
    virtual void SetAmount(int amount) = 0;
    virtual void SetPriceComponent(const Store::Price& price) = 0;
    virtual void SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) = 0;
    virtual void LockItem(bool locked) = 0;

    Signal<std::shared_ptr<Store::StoreItem>> OnClick;
};

/// A part of an item that needs the action that closes the store.
class IClosableStoreAction {
public:
    virtual ~IClosableStoreAction() = default;

    virtual void SetupStoreCloseAction(std::function<void()> closeStoreAction) = 0;
};

/// What most item views share: the icon, and the services of the price.
class BaseStoreItemView : public Component, public IStoreItemView {
public:
    static void Describe(TypeBuilder<BaseStoreItemView>& type);

    void InitPriceComponent(WalletManager* walletManager, CurrencyIconsLoader* currencyIconsLoader,
                            ILocalizationManager* localization) override;
    void SetName(const std::string&) override {}
    void SetPrice(const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetIcon(const std::string& icon) override;
    void SetIconTemplate(const std::string& iconTemplate) override;
    void SetDiscount(const std::string&, const std::string&) override {}
    void SetAmount(int) override {}
    void SetPriceComponent(const Store::Price&) override {}
    void SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) override { StoreItem = std::move(storeItem); }
    void LockItem(bool) override {}

protected:
    Ref<AsyncLoadableImage> _icon;
    Ref<AsyncLoadablePrefab> _iconTemplate;
    std::shared_ptr<Store::StoreItem> StoreItem;
    WalletManager* _walletManager = nullptr;
    CurrencyIconsLoader* _currencyIconsLoader = nullptr;
    ILocalizationManager* _localization = nullptr;
};

/// A pack of coins or gems: its title, price, what it brings and its discount.
class IAPStoreMarketItemCurrencyController : public BaseStoreItemView {
public:
    static constexpr auto DiscountLocalizationId = "DISCOUNT_PERCENTAGE_OFF";

    static void Describe(TypeBuilder<IAPStoreMarketItemCurrencyController>& type);

    void SetName(const std::string& name) override;
    void SetPrice(const std::string& price) override;
    void SetPriceComponent(const Store::Price& price) override;
    void SetDiscount(const std::string& discount, const std::string& locKey) override;

private:
    void OnWake() override;
    void OnDisable() override;
    void OnClicked();

    Ref<LocalizedTextPro> _title;
    Ref<LocalizedTextPro> _priceText;
    Ref<UIRewardComponent> _reward;
    Ref<Node> _discountBadge;
    Ref<LocalizedTextPro> _discountText;
    Ref<Button> _button;
};

/// One size of a pack of offers.
class PackOffer : public Component {
public:
    static void Describe(TypeBuilder<PackOffer>& type);

    Ref<LocalizedTextPro> amountText;
    Ref<UIPriceComponent> price;
    Ref<Button> button;
};

/// A booster or resource in several sizes, each bought on its own.
class IAPStoreVirtualItemPackController : public BaseStoreItemView {
public:
    static void Describe(TypeBuilder<IAPStoreVirtualItemPackController>& type);

    void SetName(const std::string& name) override;
    void SetDescription(const std::string& description) override;
    /// The icon is not shown: every offer shows its own price.
    void AddOffer(const std::string& priceIcon, const Store::Price& price, int amount);

    /// With the pack and the offer's index.
    Signal<std::shared_ptr<Store::StorePackItem>, int> OnClickOffer;

private:
    void OnDisable() override;

    std::vector<Ref<PackOffer>> _offers;
    Ref<LocalizedTextPro> _nameText;
    Ref<LocalizedTextPro> _descriptionText;
    int _numOffers = 0;
};

/// A store entry that runs the store's own action, as showing more items.
class GenericStoreItem : public Component, public IStoreItemView {
public:
    static void Describe(TypeBuilder<GenericStoreItem>& type);

    void InitPriceComponent(WalletManager*, CurrencyIconsLoader*, ILocalizationManager*) override {}
    void SetName(const std::string&) override {}
    void SetPrice(const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetIcon(const std::string&) override {}
    void SetIconTemplate(const std::string&) override {}
    void SetDiscount(const std::string&, const std::string&) override {}
    void SetAmount(int) override {}
    void SetPriceComponent(const Store::Price&) override {}
    void SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) override;
    void LockItem(bool) override {}

private:
    void OnDisable() override;

    Ref<Button> _button;
    std::shared_ptr<Store::StoreItem> _storeItem;
};

}  // namespace QFN
