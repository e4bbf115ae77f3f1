/*
 * Sells packs of a single booster through a modal. When the modal shows, the controller collects
 * the configured offers for its current booster uid, orders them and passes them to the view,
 * which builds a row for each. A click on a row's button travels back through the callback to the
 * controller, which takes the payment first and then fills the inventory. The uid has to be set
 * before the modal is shown, because the offers are looked up at that moment.
 */
#include "level/popups/BuyBoost.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/GenericResourceProvider.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "core/events/IEventDispatcher.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/screen/Boosts.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void BuyBoostOfferItem::Describe(TypeBuilder<BuyBoostOfferItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _amount, _priceIcon, _price, _buyButton, _discount, _mostPopularIcon, _background);
}

void BuyBoostOfferItem::Init(IContext& context, std::shared_ptr<const PBConfig::BoosterOfferConfig> offer,
                             BuyCallback onBuy, bool mostPopular, Color backColor) {
    // The row shares ownership of the record, since the click handler reads it long after Init has
    // returned.
    _offerConfig = std::move(offer);
    const auto resources = context.Link<GenericResourceProvider>();
    _thumbnail.Release();
    _thumbnail.Load<Sprite>(resources, this, _offerConfig->Thumbnail,
                            [this](const std::shared_ptr<const Sprite>& sprite) { _icon->sprite = sprite; });
    _amount->SetTextId("BUY_BOOST_GET", {Data(ToCurrency(_offerConfig->Amount))});
    // A discount below 1 counts as none, so 0 clears and hides the label, while 20 shows it with
    // 20 as the text's argument.
    if (_offerConfig->Discount >= 1)
        _discount->SetTextId("BUY_BOOST_SAVE", {Data(_offerConfig->Discount)});
    else
        _discount->ClearText();
    _discount->GetNode().SetActive(_offerConfig->Discount >= 1);
    // The row displays the first currency of the price, while the purchase spends the whole price
    // map. Without a price, the text and icon are left untouched.
    if (_offerConfig->Price && !_offerConfig->Price->Currencies.empty()) {
        const auto& [currency, amount] = *_offerConfig->Price->Currencies.begin();
        _price->SetText(ToCurrency(amount));
        const auto record = context.Resolve<IConfig>().Get<PBConfig::ResourcesConfig>().Find(currency);
        if (record && !record->Icon.empty()) {
            _priceSprite.Load<Sprite>(
                resources, this, record->Icon,
                [this](const std::shared_ptr<const Sprite>& sprite) { _priceIcon->sprite = sprite; });
        } else {
            // A currency without a resources record has the icon of the currency icons loader.
            _priceIcon->sprite = context.Resolve<CurrencyIconsLoader>().GetCurrencySprite(currency);
        }
    }
    _mostPopularIcon->SetActive(mostPopular);
    _background->color = backColor;
    ReplaceOnClick(_buyButton, this, [this, onBuy = std::move(onBuy)] {
        if (onBuy) onBuy(*_offerConfig);
    });
}

void BuyBoostViewPresenter::Describe(TypeBuilder<BuyBoostViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_boostName, _boostDescription, _boostIcon, _offerList, _offerItemTemplate, _itemColors);
    // These ids are used by the rows in BuyBoostOfferItem::Init but declared here, so a new text
    // in a row belongs in this list too.
    type.NeedsTexts({"BUY_BOOST_GET", "BUY_BOOST_SAVE"});
}

void BuyBoostViewPresenter::Setup(const PBConfig::BoosterConfig* boostConfig,
                                  const std::vector<std::shared_ptr<const PBConfig::BoosterOfferConfig>>& offers,
                                  BuyBoostOfferItem::BuyCallback onBuyOffer) {
    // Old rows go first, so showing the modal again does not pile up duplicates.
    _offerList->DestroyChildren();
    if (!boostConfig) return;
    _boostName->SetTextId(boostConfig->Name);
    _boostDescription->SetTextId(boostConfig->Description);
    _boostIcon->sprite = Asset<Sprite>(std::string(boostConfig->Thumbnail));
    for (size_t i = 0; i < offers.size(); ++i) {
        auto& item = _offerItemTemplate->Instantiate<BuyBoostOfferItem>(_offerList.Get());
        // Offers past the end of the colour list fall back to white: with three colours, the
        // fourth row is white.
        const Color color = i < _itemColors.size() ? _itemColors[i] : Color::White();
        // The first offer gets the most-popular mark, so the sort order in OnShow decides which
        // pack carries it.
        item.Init(*_context, offers[i], onBuyOffer, i == 0, color);
        item.GetNode().SetActive(true);
    }
}

void BuyBoostController::OnInitializeByContext(IContext& context) {
    context.Inject(_config, _playerManager, _eventDispatcher, _walletManager);
    // The wallet UI is optional. A purchase works without it and merely skips the visualization.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
}

void BuyBoostController::OnShow() {
    std::vector<std::shared_ptr<const PBConfig::BoosterOfferConfig>> offers;
    for (const auto& [uid, offer] : _config->Get<PBConfig::BoosterOfferConfig>())
        if (offer->BoosterUid == _currentBoostUid) offers.push_back(offer);
    // The sort is stable, so offers with equal Order keep the order in which the config lists
    // them.
    std::ranges::stable_sort(offers, {}, [](const auto& offer) { return offer->Order; });
    // This local keeps the record alive while Setup reads it through the raw pointer, which is
    // null for an unknown uid.
    const auto booster = _config->Get<PBConfig::BoosterConfig>().Find(_currentBoostUid);
    View->Setup(booster.get(), offers, Bind(this, &BuyBoostController::OnBuyOffer));
}

void BuyBoostController::OnBuyOffer(const PBConfig::BoosterOfferConfig& offer) {
    // An offer without a price gives a transaction with nothing to spend.
    const Transaction purchase =
        Transaction()
            .Spend(offer.Price ? CurrencyDictionary(offer.Price->Currencies) : CurrencyDictionary())
            .SetAnalyticsData("in_game_purchase", _currentBoostUid, "")
            .AddTag(TransactionTag::BuyBooster);
    // Too few coins: the pop-up stays, and nothing changes.
    if (!_walletManager->TransactionController().TryToMakeTransaction(purchase)) return;
    // The tag put on the transaction above is how the wallet UI finds what to visualize.
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::BuyBooster);
    Inventory& inventory = _playerManager->PlayerInventory();
    inventory.AddBooster(_currentBoostUid, offer.Amount);
    if (offer.AutoBooster) inventory.EquipAutoBooster(_currentBoostUid);
    // Triggered after the inventory has changed, so handlers that read it find the new boosters.
    _eventDispatcher->TriggerEvent(BoosterBoughtEvent(_currentBoostUid, true));
    HideModal();
}

}  // namespace QFN
