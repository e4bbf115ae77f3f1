#include "economy/store/StoreItemViews.h"

#include "assets/loadable/AsyncLoadable.h"
#include "base/Log.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "economy/CurrencyIconsLoader.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIPriceComponent.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

void BaseStoreItemView::Describe(TypeBuilder<BaseStoreItemView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _iconTemplate);
    type.Optional({"_icon", "_iconTemplate"});
}

void BaseStoreItemView::InitPriceComponent(WalletManager* walletManager, CurrencyIconsLoader* currencyIconsLoader,
                                           ILocalizationManager* localization) {
    _walletManager = walletManager;
    _currencyIconsLoader = currencyIconsLoader;
    _localization = localization;
}

void BaseStoreItemView::SetIcon(const std::string& icon) {
    if (!_icon) return;
    _icon->GetNode().SetActive(true);
    _icon->Show(icon);
}

void BaseStoreItemView::SetIconTemplate(const std::string& iconTemplate) {
    if (_icon) _icon->GetNode().SetActive(false);
    if (!_iconTemplate) return;
    _iconTemplate->GetNode().SetActive(true);
    _iconTemplate->Show(iconTemplate);
}

void IAPStoreMarketItemCurrencyController::Describe(TypeBuilder<IAPStoreMarketItemCurrencyController>& type) {
    type.Extends<BaseStoreItemView>();
    QFN_MEMBERS(_title, _priceText, _reward, _discountBadge, _discountText, _button);
    type.NeedsSounds({"GenericButtonTap"});
}

void IAPStoreMarketItemCurrencyController::OnWake() {
    ReplaceOnClick(_button.Get(), this, &IAPStoreMarketItemCurrencyController::OnClicked);
}

void IAPStoreMarketItemCurrencyController::OnClicked() {
    OnClick(StoreItem);
    AudioProxy::PlaySound("GenericButtonTap");
}

void IAPStoreMarketItemCurrencyController::SetName(const std::string& name) {
    if (!name.empty()) _title->SetTextId(name);
}

void IAPStoreMarketItemCurrencyController::SetPrice(const std::string& price) { _priceText->SetRawText(price); }

void IAPStoreMarketItemCurrencyController::SetPriceComponent(const Store::Price& price) {
    if (price.empty()) return;
    _reward->SetupReward(CurrencyDictionary(price));
}

void IAPStoreMarketItemCurrencyController::SetDiscount(const std::string& discount, const std::string& locKey) {
    _discountBadge->SetActive(true);
    _discountText->SetTextId(locKey.empty() ? DiscountLocalizationId : locKey, {discount});
}

void IAPStoreMarketItemCurrencyController::OnDisable() { _discountBadge->SetActive(false); }

void PackOffer::Describe(TypeBuilder<PackOffer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(amountText, price, button);
    type.NeedsSounds({"GenericButtonTap"});
}

void IAPStoreVirtualItemPackController::Describe(TypeBuilder<IAPStoreVirtualItemPackController>& type) {
    type.Extends<BaseStoreItemView>();
    QFN_MEMBERS(_offers, _nameText, _descriptionText);
}

void IAPStoreVirtualItemPackController::SetName(const std::string& name) { _nameText->SetTextId(name); }

void IAPStoreVirtualItemPackController::SetDescription(const std::string& description) {
    if (!description.empty()) _descriptionText->SetTextId(description);
}

void IAPStoreVirtualItemPackController::AddOffer(const std::string&, const Store::Price& price, int amount) {
    if (_numOffers >= static_cast<int>(_offers.size())) return Log::Warning("Cannot add any more offers");
    PackOffer& offer = *_offers[_numOffers];
    offer.amountText->SetTextId("IAP_STORE_VIRTUAL_ITEM_GET", {amount});
    if (_walletManager && _currencyIconsLoader)
        offer.price->Init(Service<WalletManager>(_walletManager), Service<CurrencyIconsLoader>(_currencyIconsLoader));
    offer.price->SetupPrice(CurrencyDictionary(price));
    const int index = _numOffers;
    ReplaceOnClick(offer.button.Get(), this, [this, index] {
        OnClickOffer(std::dynamic_pointer_cast<Store::StorePackItem>(StoreItem), index);
        AudioProxy::PlaySound("GenericButtonTap");
    });
    offer.GetNode().SetActive(true);
    ++_numOffers;
}

void IAPStoreVirtualItemPackController::OnDisable() {
    for (const Ref<PackOffer>& offer : _offers) {
        if (!offer) continue;
        offer->GetNode().SetActive(false);
        if (offer->button) offer->button->onClick.RemoveAll(this);
    }
    _numOffers = 0;
}

void GenericStoreItem::Describe(TypeBuilder<GenericStoreItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button);
}

void GenericStoreItem::SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) {
    _storeItem = std::move(storeItem);
    ReplaceOnClick(_button.Get(), this, [this] { OnClick(_storeItem); });
}

void GenericStoreItem::OnDisable() {
    if (_button) _button->onClick.RemoveAll(this);
}

}  // namespace QFN
