/*
 * Offers a full refill of lives for a price, with banners or a request for gifts as other ways
 * out, and then returns the player to what they wanted to play. The controller works out the price
 * in OnShow and gives it to the view, whose buttons come back as signals. Closing follows the life
 * count: once a level can be played the pop-up hides, and OnHide runs the success callback or
 * opens a start pop-up. Both callbacks run at most once, and they wait in the close action of the
 * store or social pop-up while that is open.
 */
#include "world/map/popups/NoMoreLivesModal.h"

#include "social/teams/ISocialManager.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "config/IConfig.h"
#include "config_records/OfferRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "economy/banners/BannerContainer.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/widgets/currency/UICurrencyInsufficientComponent.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "world/map/screen/MapScreenController.h"
#include "world/map/sidemap/SideMapController.h"

namespace QFN {

void NoMoreLivesViewPresenter::Describe(TypeBuilder<NoMoreLivesViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_buyButton, _getGiftsButton, _getGiftsHolders, _livesToFillText, _priceComponent,
                _popupStagePaletteApplier, _mainPanelRoot, _bannerContainer, _anchoredOffsetDefault,
                _anchoredOffsetCenter);
    type.Optional({"_bannerContainer"});
}

void NoMoreLivesViewPresenter::OnWake() {
    _buyButton->onClick.Clear();
    _buyButton->onClick.Add(this, [this] { BuyButtonClicked(); });
    _getGiftsButton->onClick.Clear();
    _getGiftsButton->onClick.Add(this, [this] { GetGiftsButtonClicked(); });
}

void NoMoreLivesViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_livesManager, _walletManager, _currencyIconsLoader, _socialManager, _bannerManager);
}

// Displays the first currency of the price; an empty price leaves the price widget untouched. A
// null levelState leaves the palette as it is.
void NoMoreLivesViewPresenter::Setup(const OrderedMap<std::string, int64_t>& livesPrice,
                                     const PBGame::LevelState* levelState) {
    ShowGetGifts(false);
    _mainPanelRoot->SetPosition(_anchoredOffsetDefault);
    if (!livesPrice.empty()) {
        const auto& [currency, amount] = *livesPrice.begin();
        _priceComponent->Setup(_currencyIconsLoader->GetCurrencySprite(currency), static_cast<int>(amount));
        _priceComponent->SetupInsufficient(_walletManager->Balance().GetBalance(), currency);
    }
    // With a maximum of 5 lives this reads "+5", the same count that BuyButtonHandler adds.
    _livesToFillText->SetText(fmt::format("+{}", _livesManager->MaxLives()));
    if (levelState) _popupStagePaletteApplier->Apply(static_cast<Stage>(levelState->StagesWon()));
}

// Chooses between banners, the gift button and neither. With 2 banners the gift button is hidden;
// with none it appears if social features are unlocked. Only when neither is there does the panel
// move to the centre.
void NoMoreLivesViewPresenter::OnShow() {
    int banners = 0;
    if (_bannerManager && _bannerContainer) {
        _bannerManager->FillContainerWithBanners(*_bannerContainer);
        banners = _bannerContainer->BannerItemsCount();
    }
    if (_bannerContainer) _bannerContainer->GetNode().SetActive(banners > 0);
    // The strip asks team mates itself when it has banners.
    const bool askForLives = banners == 0 && _socialManager && _socialManager->IsSocialUnlocked();
    ShowGetGifts(askForLives);
    _mainPanelRoot->SetPosition(askForLives || banners > 0 ? _anchoredOffsetDefault : _anchoredOffsetCenter);
}

void NoMoreLivesViewPresenter::OnHide() {
    // The container is filled again on the next show, so the old banners must go first.
    if (_bannerContainer) _bannerContainer->Clear();
}

void NoMoreLivesViewPresenter::ShowGetGifts(bool show) {
    for (const Ref<Node>& holder : _getGiftsHolders)
        if (holder) holder->SetActive(show);
}

// Either callback may be empty. Without onSuccess, OnHide uses sourceLevelUid to open a start
// pop-up, and an empty uid turns that off too.
void NoMoreLivesController::Setup(std::string sourceLevelUid, const PBGame::LevelState* levelState,
                                  std::function<void()> onSuccess, std::function<void()> onHide) {
    _sourceLevelUid = std::move(sourceLevelUid);
    // Copied, so the caller's pointer need not stay valid after this call.
    _levelState = levelState ? std::optional(*levelState) : std::nullopt;
    _onSuccess = std::move(onSuccess);
    _onHide = std::move(onHide);
}

void NoMoreLivesController::OnInitializeByContext(IContext& context) {
    context.Inject(_walletManager, _config, _livesManager, _screensManager, _eventDispatcher, _messages, _localization,
                   _socialManager, _bannerManager);
    // Optional, unlike the services above: it may be null, and the buy handler tests it before
    // use.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
}

void NoMoreLivesController::OnSetView() {
    View->BuyButtonClicked.Add(this, &NoMoreLivesController::BuyButtonHandler);
    View->GetGiftsButtonClicked.Add(this, &NoMoreLivesController::GetGiftsButtonHandler);
}

void NoMoreLivesController::OnShow() {
    PurchasePath::Start("out_of_lives");
    if (_bannerManager) {
        _bannerManager->SetupAskForLivesCallback(Bind(this, [this] { HideModal(); }));
        // The first callback hides the pop-up; the second brings it back at once if there is still
        // no life to play with, whatever its bool says.
        _bannerManager->SetupIAPPurchaseCallback(Bind(this, [this] { HideModal(); }), Bind(this, [this](bool) {
                                                     if (!_livesManager->CanPlayLevel()) ShowModal(ShowMode::Immediate);
                                                 }));
    }
    const auto offer = _config->Get<PBConfig::OfferConfig>().Find("refill_lives");
    // The fallback is used when the offer is missing, has no price or lists no currencies, so the
    // button does not depend on the config being complete.
    _offerPrice = offer && offer->Price && !offer->Price->Currencies.empty() ? offer->Price->Currencies : FallbackPrice;
    View->Setup(_offerPrice, _levelState ? &*_levelState : nullptr);
    // Made anew on each show and dropped in OnHide, so life changes are followed only while the
    // pop-up is up.
    _subscriptions = std::make_shared<Object>();
    _livesManager->LifeCountChangeEvent.Add(_subscriptions, [this] { LifeCountChangeHandler(); });
    SetTemporaryWidgetsVisibility(true);
}

// Pays the price and adds the lives, or opens the store if the payment fails. On success it does
// not hide the pop-up itself; that is left to LifeCountChangeHandler.
void NoMoreLivesController::BuyButtonHandler() {
    const std::string lives = std::to_string(_livesManager->MaxLives());
    Transaction transaction;
    transaction.Spend(CurrencyDictionary(_offerPrice))
        .SetAnalyticsData("in_game_purchase", "lives", lives)
        .AddTag("NoMoreLives");
    if (_walletManager->TransactionController().TryToMakeTransaction(transaction)) {
        AudioProxy::PlaySound("EnablingPowerup");
        // The tag must match the one given to the transaction above, as it is how the payment is
        // found for display.
        if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag("NoMoreLives");
        _livesManager->AddLife(
            {.Count = _livesManager->MaxLives(), .Category = "in_game_purchase", .Family = "lives", .Item = lives});
        return;
    }
    const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    // Leaves before the callbacks are moved out, so the pop-up stays open with both of them
    // intact.
    if (!store) return;
    // The callbacks wait in the store's close action, which gives them back and queues this pop-up again.
    store->SetupOnCloseAction(
        Bind(this, [this, onSuccess = std::exchange(_onSuccess, nullptr), onHide = std::exchange(_onHide, nullptr)] {
            _onSuccess = onSuccess;
            _onHide = onHide;
            ShowModal(ShowMode::Delayed);
        }));
    store->SetupTabsVisibility(false);
    store->Show(StoreCategory::Regular, false, ShowMode::Immediate, ModalsTags::Iap);
    // Comes after the callbacks have been moved out; otherwise OnHide would run onHide although
    // the player is only visiting the store.
    HideModal();
}

void NoMoreLivesController::GetGiftsButtonHandler() {
    if (!_socialManager) return;
    // The callbacks wait in the social pop-up's hide, which gives them back and queues this pop-up again.
    _socialManager->ShowSocialModal(
        Bind(this, [this, onSuccess = std::exchange(_onSuccess, nullptr), onHide = std::exchange(_onHide, nullptr)] {
            _onSuccess = onSuccess;
            _onHide = onHide;
            ShowModal(ShowMode::Delayed);
        }));
    // As with the store, hiding comes last, so OnHide finds no callbacks to run.
    HideModal();
}

void NoMoreLivesController::LifeCountChangeHandler() {
    // A change that still does not allow a level to be played leaves the pop-up open.
    if (_livesManager->CanPlayLevel()) HideModal();
}

// Handles every way of closing. The life count, and not the button pressed, decides whether it
// counts as a success.
void NoMoreLivesController::OnHide() {
    if (_livesManager->CanPlayLevel()) {
        // Emptied before the call, so the callback cannot run twice even if it leads back to this
        // pop-up.
        if (const auto onSuccess = std::exchange(_onSuccess, nullptr)) {
            onSuccess();
        } else if (!_sourceLevelUid.empty()) {
            // The side map opens its round and ignores the uid beyond the test above; the map
            // opens the source level. On another screen nothing opens.
            if (auto* sideMap = dynamic_cast<SideMapController*>(_screensManager->GetCurrentController()))
                sideMap->TryToOpenStartRoundModal("");
            else if (auto* map = dynamic_cast<MapScreenController*>(_screensManager->GetCurrentController()))
                map->TryToOpenStartLevelModal(_sourceLevelUid, false, "");
        }
    }
    // Runs with or without a refill, and after the success step.
    if (const auto onHide = std::exchange(_onHide, nullptr)) onHide();
    _subscriptions = nullptr;
    SetTemporaryWidgetsVisibility(false);
}

// Called with true on show and false on hide; the two calls must stay paired, or the coins and
// lives widgets would keep their temporary state.
void NoMoreLivesController::SetTemporaryWidgetsVisibility(bool visible) {
    if (!_eventDispatcher) return;
    _eventDispatcher->TriggerEvent(TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, visible));
    _eventDispatcher->TriggerEvent(TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Lives, visible));
}

}  // namespace QFN
