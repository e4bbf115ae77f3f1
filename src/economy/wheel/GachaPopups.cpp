/*
 * Runs the out-of-moves wheel, the store wheel and the claim pop-up they share, each as a view
 * with its controller. A wheel's view takes its prizes from GachaManager, picks a slot when
 * TriedToStopSpin fires and raises PrizeToClaimRolled on WheelStopped; the controller keeps that
 * prize, opens the claim pop-up and credits the prize in its callback. The out-of-moves view also
 * handles the cooldown, the falling price and the paid spin, which the store wheel doesn't have.
 * Handlers for the wheel and claim events are added in OnShow and taken off in OnHide.
 */
#include "economy/wheel/GachaPopups.h"

#include "account/level/Level.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/BoosterBought.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wallet/WalletTransactionController.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "economy/wheel/GachaWheelPresenter.h"
#include "economy/wheel/ITeamEntry.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/currency/UIPriceComponent.h"

namespace QFN {
namespace {

// Both views ask for this many prizes and pick among this many slots, so a shorter prize list
// leaves the last slots empty.
constexpr int WheelSlots = 8;

/// Hides a holder by its exit where it can play one.
void HideHolder(Node& holder) {
    // A holder that is out of sight can't play its exit, and one without an animator has none, so
    // those are switched off at once. An animated holder isn't deactivated here.
    if (Animator* animator = holder.Get<Animator>(); animator && holder.IsActiveInTree()) {
        animator->SetTrigger("Hide");
    } else {
        holder.SetActive(false);
    }
}

}  // namespace

// --- the out-of-moves wheel ---

void OutOfMovesGachaViewPresenter::Describe(TypeBuilder<OutOfMovesGachaViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_gachaWheelPresenter, _oddsPanel, _speechBubble, _infoButton, _storeButton, _purchaseHolders,
                _socialHolders, _orHolder, _socialButton, _socialButtonLabel, _buySpinButton, _buySpinPriceComponent);
    // The label alone may be unset, and RefreshButtons tests it before use.
    type.Optional({"_socialButtonLabel"});
    type.NeedsTexts({ASK_TEAM_TEXT, FIND_TEAM_TEXT});
}

void OutOfMovesGachaViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_socialManager, _gachaManager, _walletManager, _uiWalletManager, _eventDispatcher);
    // The same eight prizes each time this view is shown.
    _prizes = _gachaManager->GetPrizes(GachaType::OutOfMoves, WheelSlots).Items();
    _buySpinPriceComponent->Init(context);
    ReplaceOnClick(_buySpinButton, this, &OutOfMovesGachaViewPresenter::PurchaseSpin);
    ReplaceOnClick(_socialButton, this, &OutOfMovesGachaViewPresenter::ShowSocialAskHelpModal);
    ReplaceOnClick(_infoButton, this, [this] { _speechBubble->ToggleSpeechBubble(); });
    ReplaceOnClick(_storeButton, this, [this] { IAPStoreRequsted(); });
    _gachaWheelPresenter->Init(context);
    auto& config = context.Resolve<IConfig>();
    _gachaWheelPresenter->InitFactoryBoosterIcons(config);
    _oddsPanel->InitFactoryBoosterIcons(config);
    // What the odds show is what the wheel can give: its drawn prizes, whichever kinds the config put on it, each with
    // the picture of its slots.
    _prizeProbabilities = OddsPanel::SlotOdds(_prizes);
    _oddsPanel->Setup(_prizeProbabilities);
}

void OutOfMovesGachaViewPresenter::OnShow() {
    // SelectPrize hides the button and sets the flag below, and a win of moves leaves ClaimPrize
    // before either is put back, so each opening restores both.
    if (CloseButton) CloseButton->GetNode().SetActive(true);
    _spinningInProcess = false;
    // Removed first, so that a second show without a hide in between doesn't add the handler twice
    // and select two prizes for one spin.
    _gachaWheelPresenter->TriedToStopSpin.Remove(this, &OutOfMovesGachaViewPresenter::SelectPrize);
    _gachaWheelPresenter->TriedToStopSpin.Add(this, &OutOfMovesGachaViewPresenter::SelectPrize);
    _gachaWheelPresenter->WheelStopped.Remove(this, &OutOfMovesGachaViewPresenter::ClaimPrize);
    _gachaWheelPresenter->WheelStopped.Add(this, &OutOfMovesGachaViewPresenter::ClaimPrize);
    _gachaWheelPresenter->ProvideListOfPrizes(_prizes, WheelSlots);
    RefreshWheel();
    _paidSpin = false;
}

void OutOfMovesGachaViewPresenter::OnHide() {
    _gachaWheelPresenter->TriedToStopSpin.Remove(this, &OutOfMovesGachaViewPresenter::SelectPrize);
    _gachaWheelPresenter->WheelStopped.Remove(this, &OutOfMovesGachaViewPresenter::ClaimPrize);
    StopTimer();
    _shownPrice.reset();
    _speechBubble->HideSpeechBubble();
    _gachaWheelPresenter->Hide();
}

void OutOfMovesGachaViewPresenter::OnCloseButton() {
    if (!_spinningInProcess) ModalsViewPresenter::OnCloseButton();
}

// The price falls a coin at a time between the timer's ticks: the button follows it in the frame it falls.
void OutOfMovesGachaViewPresenter::Update() {
    // Set while the wheel cools down and cleared when it is free, so a free wheel doesn't ask for
    // a price in each frame.
    if (_shownPrice) ShowPrice();
}

// Rounded to the nearest second, halves to even.
int OutOfMovesGachaViewPresenter::RemainingSeconds() const {
    // 2.5 gives 2, 3.5 gives 4, and 0.5 gives 0, which RefreshWheel already takes for a free
    // wheel.
    return static_cast<int>(std::nearbyint(_gachaManager->GetFreeRollTimeLeft(GachaType::OutOfMoves)));
}

void OutOfMovesGachaViewPresenter::StopTimer() { _rollPriceRefreshTimer.Stop(); }

void OutOfMovesGachaViewPresenter::ShowCoins(bool visible, float delay) {
    if (_eventDispatcher)
        _eventDispatcher->TriggerEvent(
            TopBarController::ChangeTemporaryVisibilityEvent(TopBarWidgets::Coins, visible, delay));
}

// The player's coins stay in sight for as long as the wheel is open, its free spin too: its store button buys them in
// every state, and each spin after the free one costs them.
void OutOfMovesGachaViewPresenter::RefreshWheel() {
    // Stopped first on both paths: a free wheel needs no ticks, and a cooling one must not end up
    // with two repeating timers.
    StopTimer();
    ShowCoins(true);
    if (RemainingSeconds() < 1) {
        _shownPrice.reset();
        _gachaWheelPresenter->SetAvailableToSpinState();
        RefreshButtons(false);
        return;
    }
    _rollPriceRefreshTimer = Rx::InvokeRepeating(this, 0, 1, [this] { RefreshGachaTimer(); });
    RefreshButtons(true);
}

void OutOfMovesGachaViewPresenter::RefreshGachaTimer() {
    const int remaining = RemainingSeconds();
    // The tick that finds the time gone hands over to RefreshWheel, which stops this timer and
    // turns the wheel to its free state.
    if (remaining < 1) return RefreshWheel();
    _gachaWheelPresenter->SetCooldownState(remaining, false);
    if (!ShowPrice()) {
        BDebug::LogError(LogCat::Gacha,
                         "Price is null, the spin should be free or the price should be configured, "
                         "check GachaManager.GetRollPrice");
    }
}

bool OutOfMovesGachaViewPresenter::ShowPrice() {
    const std::optional<PBConfig::Price> price = _gachaManager->GetRollPrice(GachaType::OutOfMoves);
    // The button and _shownPrice keep their last values when the price is gone, as in the frames
    // between the timer running out and the next tick, which makes the wheel free.
    if (!price) return false;
    CurrencyDictionary now(price->Currencies);
    // Update calls this in each frame, so the button is set up again only when a figure has
    // changed.
    if (_shownPrice == now) return true;
    _buySpinPriceComponent->SetupPrice(now);
    _shownPrice = std::move(now);
    return true;
}

void OutOfMovesGachaViewPresenter::RefreshButtons(bool show) {
    // Asking the team needs both a cooling wheel and the unlocked social feature; _orHolder
    // follows the same flag as the social holders.
    const bool social = show && _socialManager && _socialManager->IsSocialUnlocked();
    for (Node* holder : _purchaseHolders) {
        if (show) {
            holder->SetActive(true);
        } else {
            HideHolder(*holder);
        }
    }
    for (Node* holder : _socialHolders) {
        if (social) {
            holder->SetActive(true);
        } else {
            HideHolder(*holder);
        }
    }
    if (social) {
        // The button opens the teams' pop-up either way; without a team that is where the player finds one.
        if (_socialButtonLabel)
            _socialButtonLabel->SetTextId(_socialManager->IsInTeam() ? ASK_TEAM_TEXT : FIND_TEAM_TEXT);
        _orHolder->SetActive(true);
    } else {
        HideHolder(*_orHolder);
    }
}

// Paying doesn't spin the wheel. It takes the price, ends the cooldown and refreshes to the free
// state; the player then spins as usual, and _paidSpin carries the fact on to ClaimPrize.
void OutOfMovesGachaViewPresenter::PurchaseSpin() {
    _speechBubble->HideSpeechBubble();
    const std::optional<PBConfig::Price> price = _gachaManager->GetRollPrice(GachaType::OutOfMoves);
    // A wheel whose timer ran out while no frame was drawn (the window in the background) is free by now.
    if (!price && RemainingSeconds() < 1) return RefreshWheel();
    if (!price) return BDebug::LogError(LogCat::Gacha, "[Gacha] Price is null");
    // The tap pays what the button asked, which the player saw; it can lag only the frames that were not drawn.
    const Transaction transaction = Transaction()
                                        .Spend(_shownPrice.value_or(CurrencyDictionary(price->Currencies)))
                                        .SetAnalyticsData("wheel", "oom_paid", _levelUid)
                                        .AddTag(TransactionTag::OutOfMoves);
    // A failed payment opens the store and changes nothing else: the timer runs on and the next
    // spin isn't marked as paid.
    if (!_walletManager->TransactionController().TryToMakeTransaction(transaction)) return IAPStoreRequsted();
    _paidSpin = true;
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::OutOfMoves);
    // Has to come before RefreshWheel, which would otherwise still find time left and show the
    // price again.
    _gachaManager->ResetRoll(GachaType::OutOfMoves);
    RefreshWheel();
}

void OutOfMovesGachaViewPresenter::SelectPrize() {
    _speechBubble->HideSpeechBubble();
    // The slot is picked by number alone, whatever the prizes' weights; a prize gets a better
    // chance by filling more slots.
    const int slot = Random::Range(0, WheelSlots);
    // With six prizes drawn, slots 6 and 7 hold nothing, and the wheel can still stop there.
    _selectedPrize = slot < static_cast<int>(_prizes.size()) ? std::optional(_prizes[slot]) : std::nullopt;
    _gachaWheelPresenter->SetWaitingForTheEndOfTheSpin();
    _gachaWheelPresenter->SpinToSlot(slot);
    // The cooldown starts with the spin, so ClaimPrize finds the timer running when it refreshes
    // the wheel.
    _gachaManager->Roll(GachaType::OutOfMoves);
    // Makes OnCloseButton do nothing until ClaimPrize or the next OnShow clears it.
    _spinningInProcess = true;
    if (CloseButton) CloseButton->GetNode().SetActive(false);
}

void OutOfMovesGachaViewPresenter::ClaimPrize() {
    // A slot without a prize wins nothing.
    const Prize prize = _selectedPrize.value_or(Prize{.Type = GachaPrizeType::NoPrize});
    const bool moves = prize.Type == GachaPrizeType::Moves;
    if (!moves) RefreshButtons(true);
    // The flag is cleared as it is read, so a later free spin isn't reported as a paid one.
    PrizeToClaimRolled(prize, std::exchange(_paidSpin, false));
    // The moves hand the board back, where the coins are not shown.
    if (moves) return ShowCoins(false);
    _spinningInProcess = false;
    if (CloseButton) CloseButton->GetNode().SetActive(true);
    RefreshWheel();
    // The prize's pop-up, over the wheel, lifts the coins only for coins won: a gem or a booster shows no coins there.
    // The wheel asks for its coins again as it comes back, and a gem's count-up lifts the pill with the gem on it.
    if (prize.Type != GachaPrizeType::NoPrize && prize.Type != GachaPrizeType::Regular) ShowCoins(false);
}

void OutOfMovesGachaViewPresenter::ShowSocialAskHelpModal() {
    if (!_socialManager) return;
    // What is switched off from here on, the button, the coins and the view's node, comes back in
    // the callback below. A step added on one side needs its counterpart on the other.
    if (CloseButton) CloseButton->SetInteractable(false);
    _speechBubble->HideSpeechBubble();
    ShowCoins(false);
    GetNode().SetActive(false);
    _socialManager->ShowSocialModal(Bind(this, [this] {
        GetNode().SetActive(true);
        if (CloseButton) CloseButton->SetInteractable(true);
        ShowCoins(true);
    }));
}

void OutOfMovesGachaController::OnInitializeByContext(IContext& context) { context.Inject(_gachaManager); }

// Has to be called before the wheel is shown: OnShow passes both values on to the view, and the
// level's uid goes into the analytics of each claim.
void OutOfMovesGachaController::SetupLevel(const ILevel& level) {
    _levelUid = level.LevelUid();
    _levelStage = static_cast<int>(level.Stage());
}

void OutOfMovesGachaController::OnShow() {
    PurchasePath::Start("out_of_moves_gacha");
    View->PrizeToClaimRolled.Remove(this, &OutOfMovesGachaController::ShowClaimModal);
    View->PrizeToClaimRolled.Add(this, &OutOfMovesGachaController::ShowClaimModal);
    View->IAPStoreRequsted.Remove(this, &OutOfMovesGachaController::ShowStore);
    View->IAPStoreRequsted.Add(this, &OutOfMovesGachaController::ShowStore);
    // Forgets the last spin's prize, so closing the wheel without a new spin hands the prize
    // action an empty one.
    _prize.reset();
    View->Setup(_levelUid, _levelStage);
}

void OutOfMovesGachaController::OnHide() {
    if (!View) return;
    View->PrizeToClaimRolled.Remove(this, &OutOfMovesGachaController::ShowClaimModal);
    View->IAPStoreRequsted.Remove(this, &OutOfMovesGachaController::ShowStore);
}

void OutOfMovesGachaController::ShowClaimModal(const Prize& prize, bool paid) {
    _prize = prize;
    if (prize.Type == GachaPrizeType::NoPrize) return ClaimPrize(paid);
    // The wheel is hidden before the pop-up comes; ClaimPrize shows it again unless moves were
    // won.
    HideModal();
    const auto claim = ModalsBuilder->CreateModalView<GachaClaimModalController>(ModalsType::GachaClaim);
    if (!claim) return ClaimPrize(paid);
    claim->Setup(prize, Bind(this, [this, paid] { ClaimPrize(paid); }), GachaType::OutOfMoves);
    claim->ShowModal(ShowMode::Delayed, ModalsTags::Iap);
}

void OutOfMovesGachaController::ClaimPrize(bool paid) {
    if (_prize)
        _gachaManager->ClaimPrize(&*_prize, paid ? "oom_paid" : "oom_free", _levelUid,
                                  TransactionTag::GachaSpin_OutOfMoves);
    // Moves end the visit: the prize action runs and the wheel isn't shown again.
    if (_prize && _prize->Type == GachaPrizeType::Moves) return RunPrizeAction();
    // The wheel stays, or comes back, for another spin.
    if (_prize && _prize->Type != GachaPrizeType::NoPrize) ShowModal(ShowMode::Immediate);
}

void OutOfMovesGachaController::ShowStore() {
    const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    // The wheel is hidden last, after the store is up, so a store that can't be made leaves the
    // wheel open.
    if (!store) return;
    store->SetupTabsVisibility(false);
    store->SetupOnCloseAction(Bind(this, [this] { ShowModal(ShowMode::Immediate); }));
    store->Show(StoreCategory::Regular, false, ShowMode::Immediate, ModalsTags::Iap);
    HideModal();
}

void OutOfMovesGachaController::OnCloseButton() {
    HideModal();
    RunPrizeAction();
}

void OutOfMovesGachaController::RunPrizeAction() {
    // Emptied before the call, so it runs once even if it leads back here, and an action set
    // during the call isn't lost.
    if (const PrizeAction action = std::exchange(_closePrizeReceivedAction, {})) action(_prize);
}

// --- the store wheel ---

void StoreGachaViewPresenter::Describe(TypeBuilder<StoreGachaViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_gachaWheelPresenter, _oddsContainer, _infoButton, _oddsPanelCloseButton, _buddyGiftCardInfoButton,
                _buddyGiftCardInfoPanelAnimator);
    type.NeedsTriggers("_buddyGiftCardInfoPanelAnimator", {"Toggle"});
}

void StoreGachaViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_gachaManager, _config);
    _gachaWheelPresenter->Init(context);
}

void StoreGachaViewPresenter::OnShow() {
    _prizes = _gachaManager->GetPrizes(GachaType::FreeSpin, WheelSlots).Items();
    _gachaWheelPresenter->TriedToStopSpin.Remove(this, &StoreGachaViewPresenter::SelectPrize);
    _gachaWheelPresenter->TriedToStopSpin.Add(this, &StoreGachaViewPresenter::SelectPrize);
    _gachaWheelPresenter->WheelStopped.Remove(this, &StoreGachaViewPresenter::ClaimPrize);
    _gachaWheelPresenter->WheelStopped.Add(this, &StoreGachaViewPresenter::ClaimPrize);
    ReplaceOnClick(_buddyGiftCardInfoButton, this, [this] { _buddyGiftCardInfoPanelAnimator->SetTrigger("Toggle"); });
    _gachaWheelPresenter->InitFactoryBoosterIcons(*_config);
    _gachaWheelPresenter->ProvideListOfPrizes(_prizes, WheelSlots);
    // The odds behind the info button are those of the prizes now on the wheel, as on the out-of-moves wheel.
    if (auto* odds = _oddsContainer ? _oddsContainer->Get<OddsPanel>() : nullptr) {
        odds->InitFactoryBoosterIcons(*_config);
        odds->Setup(OddsPanel::SlotOdds(_prizes));
    }
    // Neither the timer nor a price is checked here: this wheel is ready to spin whenever it is
    // shown.
    _gachaWheelPresenter->SetAvailableToSpinState();
    _buddyGiftCardInfoPanelAnimator->SetTrigger("Toggle");
    ReplaceOnClick(_infoButton, this, [this] { _oddsContainer->SetActive(true); });
    ReplaceOnClick(_oddsPanelCloseButton, this, [this] { _oddsContainer->SetActive(false); });
}

void StoreGachaViewPresenter::OnHide() {
    _gachaWheelPresenter->TriedToStopSpin.Remove(this, &StoreGachaViewPresenter::SelectPrize);
    _gachaWheelPresenter->WheelStopped.Remove(this, &StoreGachaViewPresenter::ClaimPrize);
}

void StoreGachaViewPresenter::SelectPrize() {
    const int slot = Random::Range(0, WheelSlots);
    _selectedPrize = slot < static_cast<int>(_prizes.size()) ? std::optional(_prizes[slot]) : std::nullopt;
    _gachaWheelPresenter->SetWaitingForTheEndOfTheSpin();
    _gachaWheelPresenter->SpinToSlot(slot);
    // Starts the store wheel's timer if none is running; while one is, Roll leaves it as it is.
    _gachaManager->Roll(GachaType::FreeSpin);
}

void StoreGachaViewPresenter::ClaimPrize() {
    // An empty slot goes out as NoPrize and, unlike on the out-of-moves wheel, passes through the
    // claim pop-up as well.
    PrizeToClaimRolled(_selectedPrize.value_or(Prize{.Type = GachaPrizeType::NoPrize}));
}

void StoreGachaController::OnInitializeByContext(IContext& context) { context.Inject(_gachaManager, _eventDispatcher); }

void StoreGachaController::OnShow() {
    View->PrizeToClaimRolled.Remove(this, &StoreGachaController::ShowClaimModal);
    View->PrizeToClaimRolled.Add(this, &StoreGachaController::ShowClaimModal);
}

void StoreGachaController::ShowClaimModal(const Prize& prize) {
    // A copy, which toOwnPrize may change; the gift card below still gets the prize as it was
    // rolled.
    _prize = prize;
    // Keeps the wheel out of sight behind the pop-ups. OnHide switches the node on again, so that
    // the next show doesn't start out invisible.
    View->GetNode().SetActive(false);
    if (prize.ExtraUid.empty()) return ShowClaim();
    Analytics::LogEvent(DauInteractionsEvent("buddy_gift_card", "rolled", ""));
    // The card offers the pack to a friend; whether it is sent or not, the player's own prize is the pack's amount in
    // coins, or gems for a premium one.
    const auto toOwnPrize = [this] {
        // ExtraUid has to be read before it is cleared below. Value stays as it is: a premium pack
        // with 300 becomes 300 gems. Left as Other, the prize would end in the error case of
        // GachaManager::ClaimPrize.
        _prize->Type =
            _prize->ExtraUid.find("premium") != std::string::npos ? GachaPrizeType::Premium : GachaPrizeType::Regular;
        _prize->TypeData.clear();
        _prize->ExtraUid.clear();
    };
    const auto card = ModalsBuilder->CreateModalView<BuddyGiftCardController>(ModalsType::BuddyGiftCard);
    if (!card) {
        toOwnPrize();
        return ShowClaim();
    }
    // The lambda is copied into the callback, because the card closes after this method has
    // returned and its locals are gone.
    card->SetupInSendMode(prize, Bind(this, [this, toOwnPrize] {
                              toOwnPrize();
                              ShowClaim();
                          }));
    card->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
}

void StoreGachaController::ShowClaim() {
    const auto claim = ModalsBuilder->CreateModalView<GachaClaimModalController>(ModalsType::GachaClaim);
    if (claim) {
        claim->Setup(*_prize, Bind(this, &StoreGachaController::ClaimPrize), GachaType::FreeSpin);
        claim->ShowModal(ShowMode::Immediate, ModalsTags::Iap);
    }
    // Without a pop-up there is no callback to wait for, so the prize is credited here.
    if (!claim) ClaimPrize();
}

void StoreGachaController::ClaimPrize() {
    if (_prize) _gachaManager->ClaimPrize(&*_prize, "iap", _iapUid, TransactionTag::GachaSpin);
    HideModal();
}

void StoreGachaController::OnHide() {
    if (View) {
        View->PrizeToClaimRolled.Remove(this, &StoreGachaController::ShowClaimModal);
        View->GetNode().SetActive(true);
    }
    if (_prize && _prize->Type == GachaPrizeType::Booster && _eventDispatcher)
        _eventDispatcher->TriggerEventNextFrame(BoosterBoughtEvent(_prize->TypeData, false));
    if (const auto close = std::exchange(_closeAction, {})) close();
}

// --- the claim pop-up ---

void GachaClaimModalViewPresenter::Describe(TypeBuilder<GachaClaimModalViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_claimButton, _factory, _holder, _titleText, _giftName);
    type.NeedsSounds({"ClaimPopupAppearing", "GenericButtonTap", "CollectReward"});
}

void GachaClaimModalViewPresenter::OnContextInitialized(IContext& context) {
    // May be absent; Setup then sets no start point for the flying icons.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    context.Inject(_gachaManager);
    _factory->ProvideAdditionalSprites(context.Resolve<IConfig>(), UpdatedConfigs::All());
    IConfig::OnConfigUpdated.Remove(this, &GachaClaimModalViewPresenter::RebuildPictures);
    IConfig::OnConfigUpdated.Add(this, &GachaClaimModalViewPresenter::RebuildPictures);
    ReplaceOnClick(_claimButton, this, &GachaClaimModalViewPresenter::OnClaimButton);
}

void GachaClaimModalViewPresenter::RebuildPictures(IConfig& config, const UpdatedConfigs& updated) {
    _factory->ProvideAdditionalSprites(config, updated);
}

void GachaClaimModalViewPresenter::OnDestroy() {
    // The event is static, so the handler has to be off it before the view is gone.
    IConfig::OnConfigUpdated.Remove(this, &GachaClaimModalViewPresenter::RebuildPictures);
}

void GachaClaimModalViewPresenter::Setup(const Prize& prize, GachaType gachaType) {
    // The view can be set up more than once; without this the last prize's picture would stay in
    // the holder beside the new one.
    if (_gachaPrizeInstance) _gachaPrizeInstance->Destroy();
    _gachaPrizeInstance = _factory->Create(prize, _holder);
    // Done for the store wheel alone; a prize of the out-of-moves wheel sets no start point.
    if (gachaType == GachaType::FreeSpin && _uiWalletManager && _gachaPrizeInstance) {
        // The won icons fly from the prize's picture.
        std::string currency;
        if (prize.Type == GachaPrizeType::Regular) currency = "regular";
        if (prize.Type == GachaPrizeType::Booster) currency = prize.TypeData;
        if (prize.Type == GachaPrizeType::Premium) currency = "premium";
        if (!currency.empty()) _uiWalletManager->SetCurrencyInstance(currency, _gachaPrizeInstance);
    }
    _titleText->SetTextId(gachaType == GachaType::FreeSpin ? GACHA_CLAIM_MODAL_TITLE : GACHA_CLAIM_MODAL_TITLE_OOM);
    // Coins and gems show their amount, so 500 coins read "500"; other prizes show their name by
    // its text id.
    if (prize.Type == GachaPrizeType::Regular || prize.Type == GachaPrizeType::Premium) {
        _giftName->SetRawText(std::to_string(prize.Value));
    } else {
        _giftName->SetTextId(_gachaManager->GetPrizeNameLocalizedId(prize));
    }
}

void GachaClaimModalViewPresenter::OnShow() {
    // A flag left over from an earlier prize would make the button dead when the view is shown
    // again.
    _isClaimed = false;
    GetNode().SetAsLastSibling();
    AudioProxy::PlaySound("ClaimPopupAppearing");
}

void GachaClaimModalViewPresenter::OnClaimButton() {
    // A second tap while the pop-up is closing ends here, so the claim and its sounds come once
    // per show.
    if (std::exchange(_isClaimed, true)) return;
    ClaimEvent();
    AudioProxy::PlaySound("GenericButtonTap");
    AudioProxy::PlaySound("CollectReward");
}

// The controller has stopped listening by now: only the button claims.
void GachaClaimModalViewPresenter::OnHide() { ClaimEvent(); }

void GachaClaimModalController::Setup(const Prize& wonGachaPrize, std::function<void()> onClose, GachaType gachaType) {
    // Stored at once, not when the view is ready, so that OnDiscard can credit a prize whose
    // pop-up was never shown.
    _gachaClaimModalCloseEvent = std::move(onClose);
    // Captured by value, since the view may become ready only after the caller's prize is gone.
    DoWhenReady([this, wonGachaPrize, gachaType] { View->Setup(wonGachaPrize, gachaType); });
}

void GachaClaimModalController::OnShow() {
    View->ClaimEvent.Remove(this, &GachaClaimModalController::OnClaim);
    View->ClaimEvent.Add(this, &GachaClaimModalController::OnClaim);
}

// A won prize is the player's: one that goes without its button, by the back key or with every other pop-up, is
// credited all the same.
void GachaClaimModalController::OnHide() {
    if (View) View->ClaimEvent.Remove(this, &GachaClaimModalController::OnClaim);
    // OnClaim, OnHide and OnDiscard all take the callback out as they use it: whichever comes
    // first credits the prize, and the others find it empty. After a tap that is OnClaim.
    if (const auto claim = std::exchange(_gachaClaimModalCloseEvent, {})) claim();
}

// Also when it is dropped from the queue before it was ever shown.
void GachaClaimModalController::OnDiscard() {
    if (const auto claim = std::exchange(_gachaClaimModalCloseEvent, {})) claim();
    BaseModalsController::OnDiscard();
}

void GachaClaimModalController::OnClaim() {
    // The callback goes first: it credits the prize and, for the out-of-moves wheel, asks for the
    // wheel again or runs its prize action, all before this pop-up hides.
    if (const auto claim = std::exchange(_gachaClaimModalCloseEvent, {})) claim();
    HideModal();
}

}  // namespace QFN
