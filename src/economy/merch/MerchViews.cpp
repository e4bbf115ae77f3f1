#include "economy/merch/MerchViews.h"

#include "assets/loadable/AsyncLoadable.h"
#include "config/IConfig.h"
#include "config/pb/StoreRecords.h"
#include "core/ui/UiExtensions.h"
#include "economy/Currencies.h"
#include "economy/merch/MonetizrManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "platform/merch/MonetizrClient.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

namespace QFN {

// The store card

void VIPStoreItem::Describe(TypeBuilder<VIPStoreItem>& type) {
    QFN_MEMBERS(_thumbnail, _title, _titleComingSoon, _description, _price, _priceComingSoon, _greyScaleSwappers,
                _cantPurchaseSwappers, _button, _buttonAnimator, _comingSoonHolder, _regularHolder,
                _genericSpeechBubble);
    type.Optional({"_description", "_buttonAnimator"});
}

void VIPStoreItem::InitWithContextInternal(IContext& context) {
    _config = context.TryResolve<IConfig>().Get();
    _localizationManager = context.TryResolve<ILocalizationManager>().Get();
    _walletManager = context.TryResolve<WalletManager>().Get();
    for (MaterialSwapper& swapper : _greyScaleSwappers) swapper.StoreOriginalValues();
    for (MaterialSwapper& swapper : _cantPurchaseSwappers) swapper.StoreOriginalValues();
}

void VIPStoreItem::SetStoreItem(std::shared_ptr<Store::StoreItem> storeItem) {
    LazyInit();
    _storeItem = std::move(storeItem);
    if (!_storeItem || !_config) return;
    const auto product = _config->GetFromDictionary<PBConfig::VIPProductsConfg>(_storeItem->Uid);
    if (!product) return;
    _thumbnail->Show(std::string(product->Thumbnail));
    _title->SetTextId(std::string(product->Title));
    const std::string title =
        _localizationManager ? _localizationManager->getLocalizedText(product->Title) : std::string(product->Title);
    _titleComingSoon->FormatSetArgs({title});
    if (_description) _description->SetTextId(std::string(product->ShortDescription));
    for (const Ref<Text>& price : _price)
        if (price) price->SetText(std::to_string(product->Price));
    if (_priceComingSoon) _priceComingSoon->SetText(std::to_string(product->Price));

    if (_buttonAnimator) _buttonAnimator->SetEnabled(true);
    for (const Ref<Node>& node : _regularHolder)
        if (node) node->SetActive(true);
    for (const Ref<Node>& node : _comingSoonHolder)
        if (node) node->SetActive(false);
    _genericSpeechBubble->GetNode().SetActive(true);
    _genericSpeechBubble->HideSpeechBubble();

    const bool affordable = _walletManager && _walletManager->TransactionController().CanMakeTransaction(
                                                  Transaction().Spend(WalletCurrencies::VIP_CURRENCY, product->Price));
    if (product->ComingSoon) {
        for (MaterialSwapper& swapper : _greyScaleSwappers) swapper.SetNewValue();
        ShowBubble(ComingSoonId);
        for (const Ref<Node>& node : _regularHolder)
            if (node) node->SetActive(false);
        for (const Ref<Node>& node : _comingSoonHolder)
            if (node) node->SetActive(true);
    } else if (affordable) {
        ReplaceOnClick(_button.Get(), this, [this] { OnClick(_storeItem); });
    } else {
        for (MaterialSwapper& swapper : _cantPurchaseSwappers) swapper.SetNewValue();
        ShowBubble(NotEnoughCoinsId);
    }
}

void VIPStoreItem::ShowBubble(const char* textId) {
    _genericSpeechBubble->SetLocalizedText(textId);
    ReplaceOnClick(_button.Get(), this, [this] { _genericSpeechBubble->ToggleSpeechBubble(); });
    if (_buttonAnimator) _buttonAnimator->SetEnabled(false);
}

void VIPStoreItem::OnDisable() {
    for (MaterialSwapper& swapper : _greyScaleSwappers) swapper.SetOriginalValue();
    for (MaterialSwapper& swapper : _cantPurchaseSwappers) swapper.SetOriginalValue();
    if (_genericSpeechBubble) _genericSpeechBubble->HideSpeechBubble();
}

// The pop-up of the product page

void MonetizrViewPresenter::Describe(TypeBuilder<MonetizrViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_serviceUi, _pageThumbnail, _pageTitle, _pageDescription, _pagePrice, _orderButton, _pageCloseButton);
}

void MonetizrViewPresenter::OnContextInitialized(IContext& context) {
    _monetizrManager = context.TryResolve<MonetizrManager>();
}

void MonetizrViewPresenter::OnWake() {
    ReplaceOnClick(_orderButton.Get(), this, &MonetizrViewPresenter::OnOrder);
    ReplaceOnClick(_pageCloseButton.Get(), this, &MonetizrViewPresenter::OnClose);
}

void MonetizrViewPresenter::OnShow() {
    MonetizrClient* client = MonetizrClient::Instance();
    if (client) {
        client->SetUiVisible(true);
        client->OrderConfirmed.RemoveAll(this);
        client->OrderConfirmed.Add(this, [this](const MonetizrProduct&) { HideFromCloseButton(); });
    }
    _serviceUi->SetActive(true);
    ShowPage();
}

void MonetizrViewPresenter::ShowPage() {
    const auto* product = _monetizrManager ? &_monetizrManager->CurrentProduct() : nullptr;
    if (!product || !*product) return;
    _pageThumbnail->Show(std::string((*product)->Thumbnail));
    _pageTitle->SetTextId(std::string((*product)->Title));
    _pageDescription->SetTextId(std::string((*product)->LongDescription));
    _pagePrice->SetText(std::to_string((*product)->Price));
}

void MonetizrViewPresenter::OnOrder() {
    if (MonetizrClient* client = MonetizrClient::Instance()) client->PlaceOrder();
}

void MonetizrViewPresenter::OnClose() {
    if (MonetizrClient* client = MonetizrClient::Instance()) client->CloseProductPage();
    HideFromCloseButton();
}

void MonetizrViewPresenter::OnHide() {
    if (MonetizrClient* client = MonetizrClient::Instance()) {
        client->SetUiVisible(false);
        client->CloseProductPage();
        client->OrderConfirmed.RemoveAll(this);
    }
    _serviceUi->SetActive(false);
}

void MonetizrController::OnHide() {
    PurchasePath::Start("monetizr");
    if (const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
        store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
}

// The claim button

void MonetizrClaimButton::Describe(TypeBuilder<MonetizrClaimButton>& type) { QFN_MEMBERS(_title, defaultValue); }

void MonetizrClaimButton::InitWithContextInternal(IContext& context) {
    _monetizrManager = context.TryResolve<MonetizrManager>().Get();
}

void MonetizrClaimButton::OnEnable() { Refresh(); }

void MonetizrClaimButton::Refresh() {
    LazyInit();
    const auto* product = _monetizrManager ? &_monetizrManager->CurrentProduct() : nullptr;
    _title->FormatSetArgs({product && *product ? (*product)->Price : defaultValue});
}

}  // namespace QFN
