/*
 * Offers a small pack of one booster when a level has run out of moves, and reports the answer to
 * the level through one of two callbacks. SetupBooster has to run before the modal is shown,
 * because it picks the pack that OnShow hands to the view. A press on the buy button travels from
 * the view to TryToPurchase, which makes the transaction first and reports a purchase only if it
 * went through. A refused transaction leads to the store instead, and the callbacks are kept for
 * the offer's return.
 */
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"

#include "account/level/Level.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/MarketItemView.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UICurrencyInsufficientComponent.h"

namespace QFN {

void OutOfMovesBoosterOfferViewPresenter::Describe(TypeBuilder<OutOfMovesBoosterOfferViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_title, _description, _additionalMovesText, _additionalMovesBadgeText, _additionalMovesTextHolder,
                _stickerHolder, _priceComponent, _marketItemHammer, _marketItem, _buyButton, _topBarBg, _topBarShadow,
                _stageColorPairs, OnBuyOffer, OnBuyItem);
    // A template may leave the shadow out, which is why Setup tests it before colouring it. The
    // other references are used there without a test.
    type.Optional({"_topBarShadow"});
    type.NeedsTexts({MATCH3_BOOSTERIAP_POPUP_TITLE, PLUS_MOVES_LOC_KEY});
}

// Setup dereferences all three services, so this has to run before it.
void OutOfMovesBoosterOfferViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_config, _walletManager, _iconsLoader);
}

// Can run again on the same view, since the offer returns after a visit to the store. It therefore
// sets both item views and replaces the click handler rather than relying on a fresh template.
void OutOfMovesBoosterOfferViewPresenter::Setup(const PBConfig::IAPStoreVirtualItemPackConfig& itemPack,
                                                const PBConfig::IAPStoreVirtualItemPackDescription& pack,
                                                Stage currentStage, std::function<void()> onPurchase) {
    const auto colors = std::ranges::find(_stageColorPairs, currentStage, &StageColorPair::Stage);
    // A stage without an entry in the list gets the default colours of StageColorPair instead of
    // dereferencing the end iterator.
    const StageColorPair look = colors == _stageColorPairs.end() ? StageColorPair{} : *colors;
    _topBarBg->color = look.MainBgColor;
    if (_topBarShadow) _topBarShadow->color = look.SecondBgColor;

    const auto booster = _config->Get<PBConfig::BoosterConfig>().Find(itemPack.ItemUid);
    // Without a booster record the raw item uid stands in for the name, so the title still has its
    // argument.
    const std::string name = booster ? Localization->getLocalizedText(booster->Name) : std::string(itemPack.ItemUid);
    _title->SetTextId(MATCH3_BOOSTERIAP_POPUP_TITLE, {Data(name)});
    _description->SetTextId(itemPack.Description);

    // Both item views are hidden first, so that one left active by an earlier setup with another
    // booster doesn't stay beside the new one.
    _marketItemHammer->SetActive(false);
    _marketItem->SetActive(false);
    MarketItemView& item = itemPack.ItemUid == HAMMER_ITEM ? *_marketItemHammer : *_marketItem;
    item.SetupIcon(itemPack.Icon);
    item.SetupCount(std::to_string(pack.Amount));
    item.SetActive(true);

    // Only the first currency of the price is displayed, while TryToPurchase spends all that the
    // price holds. With no price, or an empty one, the price component is left as it was.
    if (pack.Price && !pack.Price->Currencies.empty()) {
        const auto& [currency, amount] = *pack.Price->Currencies.begin();
        _priceComponent->Setup(_iconsLoader->GetCurrencySprite(currency), static_cast<int>(amount));
        // The balance is read at this moment, so the mark for too few coins is as fresh as the
        // last Setup.
        _priceComponent->SetupInsufficient(_walletManager->Balance().GetBalance(), currency);
    }
    _onPurchase = std::move(onPurchase);
    ReplaceOnClick(_buyButton, this, &OutOfMovesBoosterOfferViewPresenter::OnBuyOffer);
}

// Zero or a negative count hides both the text and the sticker and leaves their old contents
// alone. A count of 5 shows both, and the badge reads "+5".
void OutOfMovesBoosterOfferViewPresenter::SetupAdditionalMoves(int movesToBeAdded) {
    const bool shown = movesToBeAdded >= 1;
    _additionalMovesTextHolder->SetActive(shown);
    _stickerHolder->SetActive(shown);
    if (!shown) return;
    _additionalMovesText->SetTextId(PLUS_MOVES_LOC_KEY, {Data(movesToBeAdded)});
    _additionalMovesBadgeText->SetText(fmt::format("+{}", movesToBeAdded));
}

void OutOfMovesBoosterOfferViewPresenter::OnBuyOffer() {
    AudioProxy::PlaySound("ClaimPopupAppearing");
    if (_onPurchase) _onPurchase();
}

void OutOfMovesBoosterOfferController::OnInitializeByContext(IContext& context) {
    context.Inject(_config, _playerManager, _accountManager, _walletManager, _messages, _localization,
                   _eventDispatcher);
    // Resolved apart from the injected services because it may be absent; TryToPurchase tests it
    // before use.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
}

// Stores what the later steps need and looks the pack up at once, so Pack() can be asked before
// the modal is shown.
void OutOfMovesBoosterOfferController::SetupBooster(std::string boosterUid, std::function<void()> onPurchase,
                                                    std::function<void()> onCancel, int extraMoves,
                                                    Stage currentStage) {
    _onPurchase = std::move(onPurchase);
    _onCancel = std::move(onCancel);
    _extraMoves = extraMoves;
    _currentStage = currentStage;
    FindBoosterPack(boosterUid);
}

void OutOfMovesBoosterOfferController::FindBoosterPack(const std::string& boosterUid) {
    // Cleared before the search, so that a booster with no record can't be sold as the one set up
    // before it. OnShow takes the empty values as a reason to decline.
    _virtualItemPacksConfig.reset();
    _virtualItemPack.reset();
    for (const auto& [uid, record] : _config->Get<PBConfig::IAPStoreVirtualItemPackConfig>()) {
        // The first record for this booster decides, and later ones with the same ItemUid are not
        // looked at.
        if (record->ItemUid != boosterUid) continue;
        _virtualItemPacksConfig = record;
        // The smallest pack, and the first of equal ones.
        const auto smallest =
            std::ranges::min_element(record->Packs, {}, &PBConfig::IAPStoreVirtualItemPackDescription::Amount);
        // With amounts 3, 1 and 1 the second pack is taken. A record without packs leaves the pack
        // empty and logs nothing, and OnShow then declines just as for a missing record.
        if (smallest != record->Packs.end()) _virtualItemPack = *smallest;
        return;
    }
    BDebug::LogError(LogCat::Match3, "Missing config for: " + boosterUid);
}

void OutOfMovesBoosterOfferController::OnShow() {
    // With nothing to offer the player declines at once: the level that waits on this answer must still end.
    if (!_virtualItemPacksConfig || !_virtualItemPack) {
        HideModal();
        // The callback is moved out of the member before it is called, so this decline is reported
        // once even if the call leads back into this controller.
        if (const auto onCancel = std::exchange(_onCancel, {})) onCancel();
        return;
    }
    // The view gets TryToPurchase and not the level's own callback, so a press on the button can't
    // count as a purchase before the price has been paid.
    View->Setup(*_virtualItemPacksConfig, *_virtualItemPack, _currentStage,
                Bind(this, &OutOfMovesBoosterOfferController::TryToPurchase));
    View->SetupAdditionalMoves(_extraMoves);
    ShowCoins(true, 0);
    ShowCoins(true, DelayBeforeShowCoinsWidget);
}

void OutOfMovesBoosterOfferController::ShowCoins(bool visible, float delay) const {
    if (_eventDispatcher)
        _eventDispatcher->TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, visible, delay));
}

// Returns without any callback when there is no pack. Otherwise the outcome of the transaction
// decides between reporting the purchase and opening the store.
void OutOfMovesBoosterOfferController::TryToPurchase() {
    if (!_virtualItemPack || !_virtualItemPacksConfig) return;
    const std::string boosterUid(_virtualItemPacksConfig->ItemUid);
    const auto& level = _playerManager->CurrentLevel();
    // Analytics names the level being played, or the last level passed when there is no current
    // one.
    const std::string item = level ? level->LevelUid() : _accountManager->Profile().LastLevelPassedId();
    const Transaction purchase =
        Transaction()
            .Spend(_virtualItemPack->Price ? CurrencyDictionary(_virtualItemPack->Price->Currencies)
                                           : CurrencyDictionary())
            .Earn(boosterUid, _virtualItemPack->Amount)
            .SetAnalyticsData("in_game_purchase", _extraMoves >= 1 ? boosterUid + "_with_plus5_moves" : boosterUid,
                              item)
            .AddTag(TransactionTag::OutOfMoves);
    // Nothing has been reported or hidden yet at this point, so a refusal leaves both callbacks in
    // place for another try.
    if (!_walletManager->TransactionController().TryToMakeTransaction(purchase)) return OnPurchaseRefused();

    if (_onPurchase) _onPurchase();
    // Finds the purchase by the tag added to the transaction above, so the two tags have to stay
    // the same.
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::OutOfMoves);
    // The hide event carries a delay, so the coins stay up for a while after the modal has gone.
    ShowCoins(false, ShowCoinsWidgetTime);
    HideModal();
}

// Without coins enough the store opens at the coins; its close brings the offer back.
void OutOfMovesBoosterOfferController::OnPurchaseRefused() {
    PurchasePath::Start("out_of_moves_booster");
    // The offer is hidden without calling either callback: the player has neither bought nor
    // declined, and the level goes on waiting.
    HideModal();
    const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    if (!store) return;
    // Shows the same controller again with the pack and callbacks it already holds, so no new
    // SetupBooster is needed.
    store->SetupOnCloseAction(Bind(this, [this] { ShowModal(ShowMode::Immediate); }));
    store->SetupTabsVisibility(false);
    store->Show(StoreCategory::Regular, false, ShowMode::Immediate, ModalsTags::Iap);
}

// Closing counts as declining. The coins are hidden without the delay that follows a purchase.
void OutOfMovesBoosterOfferController::OnCloseButton() {
    HideModal();
    ShowCoins(false, 0);
    if (_onCancel) _onCancel();
}

}  // namespace QFN
