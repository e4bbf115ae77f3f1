#pragma once

// The views of the store's items. Each item's template carries one component that takes the item's texts, price and
// icon from the store pop-up, and tells it of taps.

#include <functional>

#include "config_records/EconomyRecords.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "economy/store/StoreItems.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class IDailyTrivia;
class GridLayout;
class IPassportPage;
class MarketItemFactory;
class AsyncLoadablePrefab;
class Button;
class Text;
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

/// An item view that shows only what its store item tells it: the store's other setters leave it as it is.
class StoreItemOnlyView : public IStoreItemView {
public:
    void InitPriceComponent(WalletManager*, CurrencyIconsLoader*, ILocalizationManager*) override {}
    void SetName(const std::string&) override {}
    void SetPrice(const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetIcon(const std::string&) override {}
    void SetIconTemplate(const std::string&) override {}
    void SetDiscount(const std::string&, const std::string&) override {}
    void SetAmount(int) override {}
    void SetPriceComponent(const Store::Price&) override {}
    void LockItem(bool) override {}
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

/// The badge of a store card that shows a discount.
class DiscountBadge : public Component {
public:
    static constexpr auto DiscountLocalizationId = "DISCOUNT_PERCENTAGE_OFF";

    static void Describe(TypeBuilder<DiscountBadge>& type);

    /// `locKey` empty takes the default text; `discount` is its argument.
    void SetDiscountText(const std::string& discount, const std::string& locKey, bool animate);

private:
    Ref<Animator> _animator;
    Ref<LocalizedTextPro> _discountText;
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

/// A pack for real money with a name, a description and a price; a locked one cannot be bought yet.
class IAPStoreMarketItemPackController : public BaseStoreItemView {
public:
    static void Describe(TypeBuilder<IAPStoreMarketItemPackController>& type);

    void SetName(const std::string& name) override;
    void SetDescription(const std::string& description) override;
    void SetPrice(const std::string& price) override;
    void LockItem(bool locked) override;

private:
    void OnWake() override;

    Ref<LocalizedTextPro> _nameText, _descriptionText, _priceText;
    Ref<Node> _lockedLook, _unlockedLook;
    Ref<Button> _button;
};

/// A special pack: its rewards in three grids, coins, other currencies and boosters, and a ribbon on the popular ones.
class IAPStoreMarketItemPackViewExtended : public BaseStoreItemView {
public:
    static void Describe(TypeBuilder<IAPStoreMarketItemPackViewExtended>& type);

    void SetName(const std::string& name) override;
    void SetPrice(const std::string& price) override;
    void SetDiscount(const std::string& discount, const std::string& locKey) override;
    void SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) override;

private:
    void OnWake() override;
    void OnDisable() override;
    static void LayOut(Node* group, int columns);

    std::vector<std::string> _shortCurrencies{"life_inf"};
    Ref<LocalizedTextPro> _nameText, _priceText;
    Ref<Node> _regularCurrencyRewardRoot, _otherCurrenciesRewardRoot, _boostersRewardRoot;
    Ref<Button> _button;
    Ref<MarketItemFactory> _factory;
    bool _useShortCurrencies = true;
    Ref<DiscountBadge> _discountBadge;
    Ref<Node> _specialRibbon;
    std::vector<std::string> _popularPacks{"com.quillfen.tamsprig.others.supersaverpack",
                                           "com.quillfen.tamsprig.others.starterpack0"};
};

/// A single virtual item, shown as its template draws it; it takes no taps.
class IAPStoreVirtualItemController : public BaseStoreItemView {
public:
    static void Describe(TypeBuilder<IAPStoreVirtualItemController>& type);

    void Init(const PBConfig::IAPStoreVirtualItemConfig&, const PBConfig::ResourcesConfig*) {}
    void SetIcon(const std::string&) override {}
};

/// A small badge with a text.
class IAPStoreItemBadgeController : public Component {
public:
    static void Describe(TypeBuilder<IAPStoreItemBadgeController>& type);

    void SetText(const std::string& locText);

private:
    Ref<LocalizedTextPro> _descriptionText;
};

/// The daily question's entry in the store: the streak so far, and a button to the question that closes the store.
class IAPDailyTriviaView : public ContextedUiBehaviour, public IClosableStoreAction {
public:
    static void Describe(TypeBuilder<IAPDailyTriviaView>& type);

    void Refresh();
    void SetupStoreCloseAction(std::function<void()> closeStoreAction) override {
        _closeStoreAction = std::move(closeStoreAction);
    }

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;
    void OnEnable() override;

private:
    void GoButtonHandler();

    Ref<LocalizedTextPro> _streakDays;
    Ref<Animator> _animator;
    Ref<Button> _goButton;
    Ref<Node> _answeredHolder, _notAnsweredHolder;
    std::vector<Ref<Node>> _stars;
    std::function<void()> _closeStoreAction;
    IDailyTrivia* _dailyTriviaManager = nullptr;
    bool _started = false;
};

/// The store's way to the passport, where VIP coins are won city by city; it closes the store behind it.
class VIPPassportItem : public ContextedUiBehaviour, public IClosableStoreAction {
public:
    static void Describe(TypeBuilder<VIPPassportItem>& type);

    void SetupStoreCloseAction(std::function<void()> closeStoreAction) override {
        _closeStoreAction = std::move(closeStoreAction);
    }
    void OpenPassportModalButtonHandler();
    void CloseShop();

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    Ref<Button> _passportButton;
    std::function<void()> _closeStoreAction;
    IPassportPage* _passport = nullptr;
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
class GenericStoreItem : public Component, public StoreItemOnlyView {
public:
    static void Describe(TypeBuilder<GenericStoreItem>& type);

    void SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) override;

private:
    void OnDisable() override;

    Ref<Button> _button;
    std::shared_ptr<Store::StoreItem> _storeItem;
};

/// One line of a booster list: its name and how many come.
class ViewBoosterItem : public Component {
public:
    static void Describe(TypeBuilder<ViewBoosterItem>& type);

    void SetupBooster(const std::string& name, int amount);

private:
    Ref<Text> _boosterName;
    Ref<Text> _boosterAmount;
};

}  // namespace QFN
