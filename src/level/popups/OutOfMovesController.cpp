/*
 * Runs the pop-up that offers more moves when an attempt ends, and leads the player through the
 * pages that show what giving up would cost. Setup and SetupLevel must store the state of the
 * attempt before the modal is shown, since OnShow picks the offer from it and hands everything to
 * the view. From then on the view's signals drive the purchase, the inventory, the prize wheel and
 * the look at the board. Moves gained by any of these routes leave as a MoreMovesAddedEvent, while
 * closing the last page that applies goes through Finish to the level controller.
 */
#include "level/popups/OutOfMovesController.h"

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/banners/BannerManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/GachaManager.h"
#include "economy/wheel/GachaPopups.h"
#include "level/LevelController.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {
namespace {

using enum OutOfMovesViewContentMode;

}  // namespace

void OutOfMovesController::OnInitializeByContext(IContext& context) {
    context.Inject(_config, _eventDispatcher, _playerManager, _walletManager, _messages, _localization, _gachaManager,
                   _bannerManager);
    // Resolved apart from the injected services because it may be absent; TryToPurchaseMoves tests
    // it before use.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    FollowConfig(*_config, this, &OutOfMovesController::SetupOfferConfig);
}

// Replaces the state of the previous attempt, including the skip-banner flag that this class sets
// itself along the way. The daily streak argument is kept as _isWeekendStreakBroken and reaches
// the view as IsDailyEventStreakLevel. The offer is not picked here but in OnShow, which reads the
// purchase counter stored now.
void OutOfMovesController::Setup(LevelOutcome currentOutcome, int gameEventScoreLost, bool competitionProgressLost,
                                 bool isDailyEventStreakBroken, bool isRaceEventStreakBroken,
                                 bool isDoubleScoreStreakBroken, int purchasePlus5Counter, int discoRushLostScore,
                                 std::string gameEventUid, bool skipBanner) {
    _currentOutcome = currentOutcome;
    _gameEventLostScore = gameEventScoreLost;
    _competitionProgressLost = competitionProgressLost;
    _isWeekendStreakBroken = isDailyEventStreakBroken;
    _isRaceEventStreakBroken = isRaceEventStreakBroken;
    _isDoubleScoreStreakBroken = isDoubleScoreStreakBroken;
    _purchasePlus5Counter = purchasePlus5Counter;
    _discoRushLostScore = discoRushLostScore;
    _gameEventUid = std::move(gameEventUid);
    _skipBanner = skipBanner;
    _newMoment = true;
    // A failed shuffle opens on its own page, which OnCloseButton has no case for, so closing it
    // finishes at once without the loss pages.
    _currentContentMode = currentOutcome == LevelOutcome::ShuffleFailed ? ShuffleLost : Gains;
}

// Copies the uid and stage, but keeps a reference to the controller itself. Each use tests that
// reference first, so without a level controller closing merely hides the pop-up.
void OutOfMovesController::SetupLevel(const Level& level, LevelController& levelController) {
    _levelUid = level.LevelUid();
    _levelStage = level.Stage();
    _levelController = &levelController;
}

void OutOfMovesController::SetupGridPosition(std::pair<float, float> gridVerticalPositions) {
    _gridVerticalPositions = gridVerticalPositions;
}

// Serves both as the listener for config changes and, through ChooseOffer, as the direct way to
// pick the offer. Updates that do not touch the offer table are ignored.
void OutOfMovesController::SetupOfferConfig(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<PBConfig::OfferConfig>()) return;
    // The suffix is one more than the counter: 0 gives "turns_plus_5", 1 gives "turns_plus_5_2"
    // and 2 gives "turns_plus_5_3".
    const std::string uid = _purchasePlus5Counter < 1
                                ? std::string(FIRST_OFFER_UID)
                                : fmt::format("{}_{}", FIRST_OFFER_UID, _purchasePlus5Counter + 1);
    // When the uid has no record, the offer held before stays in place. It is null if none was
    // ever found, which TryToPurchaseMoves and SpendFromInventory allow for.
    if (auto offer = config.Get<PBConfig::OfferConfig>().Find(uid)) _offerConfig = std::move(offer);
}

// Passes the full set of updates so that the filter in SetupOfferConfig lets the call through.
void OutOfMovesController::ChooseOffer() { SetupOfferConfig(*_config, UpdatedConfigs::All()); }

OutOfMovesViewContentData OutOfMovesController::ContentData() const {
    return {.LostGameEventScore = _gameEventLostScore,
            .CompetitionProgressLost = _competitionProgressLost,
            .IsDailyEventStreakLevel = _isWeekendStreakBroken,
            .IsRaceEventStreakLevel = _isRaceEventStreakBroken,
            .DiscoRushLostScore = _discoRushLostScore,
            .EventUid = _gameEventUid,
            .LevelUid = _levelUid};
}

void OutOfMovesController::OnShow() {
    PurchasePath::Start("out_of_moves");
    ChooseOffer();
    View->SetupOfferConfig(_offerConfig);
    View->UpdateContent(_currentContentMode, ContentData(), true);
    View->SetupSkipBanner(_skipBanner, _levelStage);
    View->SetupGridVerticalPositions(_gridVerticalPositions);
    // The first callback takes the coins and the pop-up away; the second brings the pop-up back
    // whatever its flag says.
    _bannerManager->SetupIAPPurchaseCallback(Bind(this,
                                                  [this] {
                                                      ShowCoins(false, 0);
                                                      HideModal();
                                                  }),
                                             Bind(this, [this](bool) { ShowModal(ShowMode::Immediate); }));
    SubscribeToView();
    View->SetupFreeMove(_gachaManager->GetFreeRollTimeLeft(GachaType::OutOfMoves) <= 0);
    // The exchange clears the flag as it reads it, so the bubble is owed once per Setup and not
    // again when the offer returns from the store or the wheel.
    if (std::exchange(_newMoment, false)) View->OweSpeechBubble();
}

void OutOfMovesController::OnHide() { UnsubscribeFromView(); }

void OutOfMovesController::SubscribeToView() {
    // Dropping the handlers first keeps a repeated show without a hide in between from registering
    // them twice, which would make one tap buy or spend twice.
    UnsubscribeFromView();
    View->TriedToPurchase.Add(this, &OutOfMovesController::TryToPurchaseMoves);
    View->OpenedGacha.Add(this, &OutOfMovesController::ShowGacha);
    View->TriedToUseInventory.Add(this, &OutOfMovesController::SpendFromInventory);
    View->ShowAnimCompleted.Add(this, &OutOfMovesController::OnShowAnimCompleted);
    View->ShowMatch3Board.Add(this, &OutOfMovesController::OnShowMatch3Board);
    View->HideMatch3Board.Add(this, &OutOfMovesController::OnHideMatch3Board);
}

void OutOfMovesController::UnsubscribeFromView() {
    View->TriedToPurchase.Remove(this, &OutOfMovesController::TryToPurchaseMoves);
    View->OpenedGacha.Remove(this, &OutOfMovesController::ShowGacha);
    View->TriedToUseInventory.Remove(this, &OutOfMovesController::SpendFromInventory);
    View->ShowAnimCompleted.Remove(this, &OutOfMovesController::OnShowAnimCompleted);
    View->ShowMatch3Board.Remove(this, &OutOfMovesController::OnShowMatch3Board);
    View->HideMatch3Board.Remove(this, &OutOfMovesController::OnHideMatch3Board);
}

void OutOfMovesController::PlayOpenningSound() { AudioProxy::PlaySound("LevelFailPopupAppearing"); }

void OutOfMovesController::PlayClickSound() const { AudioProxy::PlaySound("GenericButtonTap"); }

void OutOfMovesController::ShowCoins(bool visible, float delay) const {
    if (_eventDispatcher)
        _eventDispatcher->TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, visible, delay));
}

void OutOfMovesController::OnShowAnimCompleted() {
    // The board view keeps the coins hidden, so the end of the animation must not bring them back
    // there.
    if (_currentContentMode == ShowMatch3Board) return;
    ShowCoins(true, 0);
    ShowCoins(true, 1);
}

// Tries to pay the offer's price, and announces the moves if the transaction goes through or opens
// the store if it does not. The pop-up hides in both cases. An offer without a price makes a
// transaction that spends nothing.
void OutOfMovesController::TryToPurchaseMoves() {
    if (!_offerConfig) return;
    const Transaction purchase =
        Transaction()
            .Spend(_offerConfig->Price ? CurrencyDictionary(_offerConfig->Price->Currencies) : CurrencyDictionary())
            .SetAnalyticsData("in_game_purchase", "plus_5_moves", _levelUid)
            .AddTag(TransactionTag::OutOfMoves);
    if (_walletManager->TransactionController().TryToMakeTransaction(purchase)) {
        // Finds the transaction by the same tag that was put on it above.
        if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::OutOfMoves);
        _eventDispatcher->TriggerEvent(
            MoreMovesAddedEvent(_offerConfig->Amount, std::string(_offerConfig->ExtraReward), _offerConfig->Price));
        ShowCoins(false, OutOfMovesViewPresenter::DelayBeforeWalletHide);
    } else {
        OnPurchaseRefused();
    }
    HideModal();
    // Takes effect the next time OnShow runs, and lasts until Setup overwrites it.
    _skipBanner = true;
}

// Without coins enough the store opens at the coins; its close brings the offer back.
void OutOfMovesController::OnPurchaseRefused() {
    // The offer returns on its first page, even if the purchase was tried from a loss page.
    _currentContentMode = Gains;
    const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    if (store) {
        PurchasePath::Start("out_of_moves");
        store->SetupOnCloseAction(Bind(this, [this] { ShowModal(ShowMode::Immediate); }));
        store->SetupTabsVisibility(false);
        store->Show(StoreCategory::Regular, false, ShowMode::Immediate, ModalsTags::Iap);
    }
    ShowCoins(false, 0);
}

// Takes a single item and reports whether there was one. Callers announce the added moves only on
// true, so moves are not granted without an item being spent.
bool OutOfMovesController::SpendInventoryMoves() const {
    Inventory& inventory = _playerManager->PlayerInventory();
    if (!inventory.HasItem(INVENTORY_MOVES_ITEM)) return false;
    inventory.SpendItem(INVENTORY_MOVES_ITEM, 1);
    return true;
}

void OutOfMovesController::SpendFromInventory(const std::string& uid) {
    if (SpendInventoryMoves()) {
        // The extra reward of the current offer comes along with inventory moves too, but no price
        // does, as no coins were spent.
        const std::string extra = _offerConfig ? std::string(_offerConfig->ExtraReward) : std::string();
        _eventDispatcher->TriggerEvent(MoreMovesAddedEvent(INVENTORY_MOVES_ADD_COUNT, extra, std::nullopt));
    }
    HideModal();
    ShowCoins(false, 0);
}

void OutOfMovesController::ShowGacha() {
    const auto gacha = ModalsBuilder->CreateModalView<OutOfMovesGachaController>(ModalsType::OutOfMovesGacha);
    // Leaving before anything is hidden keeps the offer on screen when the wheel cannot be
    // created.
    if (!gacha) return;
    ShowCoins(false, 0);
    HideModal();
    if (_levelController) gacha->SetupLevel(_levelController->Level());
    gacha->SetupOnClosePrizeReceivedAction(
        Bind(this, [this](std::optional<Prize> prize) { CheckForPrizeType(prize); }));
    gacha->ShowModal(ShowMode::Immediate);
    _skipBanner = true;
}

// The wheel credits moves as an item, which the level takes from there. Without one the offer comes back, so that
// the attempt neither hangs nor ends unasked.
void OutOfMovesController::CheckForPrizeType(const std::optional<Prize>& lastPrize) {
    // The order of the tests matters: the inventory is touched only after the prize is known to be
    // moves, so another prize never costs the player an item.
    if (lastPrize && lastPrize->Type == GachaPrizeType::Moves && SpendInventoryMoves())
        return _eventDispatcher->TriggerEvent(MoreMovesAddedEvent(INVENTORY_MOVES_ADD_COUNT, "", std::nullopt));
    ShowModal(ShowMode::Immediate);
}

void OutOfMovesController::OnShowMatch3Board() {
    PlayClickSound();
    // Must come before SetContentMode, which overwrites the current mode; otherwise there would be
    // no page to return to.
    _cachedContentMode = _currentContentMode;
    ShowCoins(false, 0.25f);
    SetContentMode(ShowMatch3Board, false);
}

void OutOfMovesController::OnHideMatch3Board() { SetContentMode(_cachedContentMode, true); }

// Every change of page after opening passes through here, and the coins are shown again on all
// pages but the board.
void OutOfMovesController::SetContentMode(OutOfMovesViewContentMode mode, bool skipOutro) {
    _currentContentMode = mode;
    if (mode != ShowMatch3Board) ShowCoins(true, 0);
    View->UpdateContent(mode, ContentData(), skipOutro);
}

// Steps from the current page to the next loss that applies, in the order non-competitive,
// competitive, double score, and finishes when none is left. With competition progress lost, a
// lost score of 12, a broken daily streak and a broken double score streak, closing visits all
// three pages before Finish. With just a lost score of 12 it visits the non-competitive page and
// then finishes.
void OutOfMovesController::OnCloseButton() {
    _skipBanner = true;
    const auto toPage = [this](OutOfMovesViewContentMode mode) {
        PlayClickSound();
        SetContentMode(mode, false);
    };
    const auto doubleScoreRule = [&] {
        if (_isDoubleScoreStreakBroken) return toPage(DoubleScoreStreakLost);
        Finish();
    };
    // Falls through to the double score check, so a page with nothing to show is skipped rather
    // than opened empty.
    const auto competitiveRule = [&] {
        if (_competitionProgressLost && _gameEventLostScore >= 1) return toPage(CompetitiveEventLost);
        doubleScoreRule();
    };
    switch (_currentContentMode) {
        case Gains:
            // Without a level controller, or when it asks for no warning, the loss pages are left
            // out altogether.
            if (!_levelController || !_levelController->ShouldShowLevelLoseWarning(_currentOutcome)) return Finish();
            // A lost score counts here only while no competition progress is lost; otherwise it
            // belongs to the competitive page, so it is not what brings up both.
            if ((!_competitionProgressLost && _gameEventLostScore > 0) || _isWeekendStreakBroken ||
                _isRaceEventStreakBroken || _discoRushLostScore > 0)
                return toPage(NonCompetitiveEventLoss);
            return competitiveRule();
        case NonCompetitiveEventLoss: return competitiveRule();
        case CompetitiveEventLost: return doubleScoreRule();
        // Closing while looking at the board is not giving up: it returns to the page that was
        // left.
        case ShowMatch3Board: return SetContentMode(_cachedContentMode, false);
        default: return Finish();
    }
}

// Ends the pop-up's part in the attempt. The level controller comes last, once the modal and the
// coins are hidden, and gets the outcome that Setup stored.
void OutOfMovesController::Finish() {
    HideModal();
    ChooseOffer();
    ShowCoins(false, 0);
    if (_levelController) _levelController->ShowBoosterOfferModalOrExit(_currentOutcome);
}

}  // namespace QFN
