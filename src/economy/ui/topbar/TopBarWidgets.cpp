/*
 * Draws the coin and life counters of the top bar, a balance label for pop-ups, the count-up that
 * runs as rewards land, and an icon that drops and bounces. What is shown may trail what is owned:
 * amounts still waiting in the wallet's delta pool are subtracted, and once a delta has left the
 * pool, the lives counter and the label hold the earlier number until it has been counted or
 * released. The count-up works out each final amount, steps towards it and reports the steps
 * through Counted, which the lives counter follows. The three balance widgets drop their old
 * subscriptions before Init adds new ones, so running Init again does not double them.
 */
#include "economy/ui/topbar/TopBarWidgets.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Random.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "currency/Currencies.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "economy/ui/IEventScores.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/input/Gestures.h"
#include "engine/input/UiEvents.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/currency/Amounts.h"
#include "ui/widgets/currency/UICurrencyComponents.h"
#include "ui/widgets/timers/UITimerComponent.h"
#include "util/NumberFormatExtension.h"

namespace QFN {
namespace {

void LogTapOnHud(std::string_view family) {
    Analytics::LogEvent(DauInteractionsEvent(DauInteractions::TapOnHud::Name, family, ""));
}

// Both the receiver and the UI wallet manager are optional. If either is absent, the receiver is
// left without a controller, and the widget still works as a plain number.
void InitReceiver(CurrencyImpactReceiver* receiver, IContext& context) {
    const auto wallet = context.TryResolve<IUIWalletManager>();
    if (receiver && wallet)
        receiver->Init(&wallet->ImpactController(), context.TryResolve<OverlayEffectRenderer>(),
                       context.TryResolve<IVibrationsWrapper>());
}

}  // namespace

// Subtracts what the pool still holds from the real balance, so a reward stays unseen until its
// delta is taken. With 500 coins owned and 120 of them pending, the result is 380. A pending spend
// works the other way: 450 owned with -50 pending still reads 500.
CurrencyDictionary ShownBalance(const WalletManager& walletManager) {
    CurrencyDictionary shown = walletManager.Balance().GetBalance().GetCurrenciesDelta();
    const auto pending = const_cast<WalletManager&>(walletManager).TransactionsDeltaPool().GetAllDeltas();
    // A balance below nought is a fault that the wallet reports to the server; the player is shown none.
    for (auto& [uid, amount] : shown) amount = std::max<int64_t>(amount - pending.CurrenciesDelta.GetOr(uid), 0);
    return shown;
}

// The wallet

void WalletTopBarWidget::Describe(TypeBuilder<WalletTopBarWidget>& type) {
    type.Extends<TopBarWidget>();
    QFN_MEMBERS(_openExtendedPanelButton, _plusButton, _storeButton, _currencyNumber, _bodyHolder, _regular, _premium,
                _vip, _classic, _medium, _hard, _expandedPanelAnimator, _impactReceiver, TryToOpenExtendedPanel);
    type.NeedsSounds({"OpenWallet"});
}

void WalletTopBarWidget::Init(IContext& context) {
    TopBarWidget::Init(context);
    InitReceiver(_impactReceiver, context);
    context.Inject(_modalsBuilder, _modalsManager, _walletManager, _playerManager);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    InitExpandedPanel();
    Subscribe();
    RefreshBalance();
}

// Ties the panel's entries to their currency uids and sets them to 0. RefreshBalance has to run
// afterwards, as it does in Init, to put the real amounts in. Any entry may be absent from the
// layout and is then skipped.
void WalletTopBarWidget::InitExpandedPanel() {
    _currencyItems.clear();
    // These three entries lead to the store, each with its own opener. The classic, medium and
    // hard entries get no button action here.
    const std::pair<UICurrencyBaseComponentWithButton*, void (WalletTopBarWidget::*)()> openers[] = {
        {_regular.Get(), &WalletTopBarWidget::OpenIAPStoreRegular},
        {_premium.Get(), &WalletTopBarWidget::OpenIAPStorePremium},
        {_vip.Get(), &WalletTopBarWidget::OpenIAPStoreVIP}};
    for (const auto& [entry, open] : openers) {
        if (!entry) continue;
        entry->EnableButton(true);
        entry->SetButtonAction(Bind(this, [this, open] { (this->*open)(); }));
    }
    const std::pair<const char*, UICurrencyBaseComponent*> entries[] = {{"regular", _regular}, {"premium", _premium},
                                                                        {"vip", _vip},         {"classic", _classic},
                                                                        {"medium", _medium},   {"hard", _hard}};
    for (const auto& [uid, entry] : entries) {
        if (!entry) continue;
        // The uid is the key by which RefreshBalance finds the entry again, so the names here must
        // match both the wallet's uids and the star names listed there.
        _currencyItems.insert_or_assign(uid, entry);
        entry->SetValue(0);
    }
}

void WalletTopBarWidget::Subscribe() {
    // Clearing first keeps a second Init from adding the same handlers twice, which would open the
    // panel or the store more than once for one tap.
    Unsubscribe();
    for (Button* button : {_plusButton.Get(), _openExtendedPanelButton.Get()})
        if (button) button->onClick.Add(this, &WalletTopBarWidget::TryToOpenExtendedPanel);
    if (_storeButton) _storeButton->onClick.Add(this, &WalletTopBarWidget::OpenIAPStoreFeautured);
    if (_walletManager) _walletManager->SubscribeToTransactions(this);
    if (_modalsManager) _modalsManager->ModalShown.Add(this, &WalletTopBarWidget::OnModalShown);
    if (_uiWalletManager) _uiWalletManager->DeltasTakenFromPool.Add(this, &WalletTopBarWidget::OnDeltasTakenFromPool);
}

void WalletTopBarWidget::Unsubscribe() {
    for (Button* button : {_plusButton.Get(), _openExtendedPanelButton.Get(), _storeButton.Get()})
        if (button) button->onClick.RemoveAll(this);
    if (_walletManager) _walletManager->UnsubscribeToTransactions(this);
    if (_modalsManager) _modalsManager->ModalShown.RemoveAll(this);
    if (_uiWalletManager) _uiWalletManager->DeltasTakenFromPool.RemoveAll(this);
    // The routine may still be waiting for its frame. If it were left running, it would add a
    // touch listener after this method had already removed the old one.
    _touchSubscription.Stop();
    // The flag spares a call to the gesture system when no listener was ever added, for instance
    // when the panel was never opened.
    if (_listeningToTouches) System<Gestures>().touchStart.RemoveAll(this);
    _listeningToTouches = false;
}

void WalletTopBarWidget::OnDestroy() {
    Unsubscribe();
    TopBarWidget::OnDestroy();
}

void WalletTopBarWidget::OnModalShown(IController&) { HideExpandedPanel(); }

void WalletTopBarWidget::OnDeltasTakenFromPool(const TransactionDelta& delta) {
    // Coins that fly are counted up as they land; coins that were spent have nothing to wait for.
    if (delta.CurrenciesDelta.GetOr(WalletCurrencies::REGULAR_CURRENCY) < 1) RefreshBalance();
}

std::string WalletTopBarWidget::ShownCoins() const { return _currencyNumber ? _currencyNumber->GetText() : ""; }

// Fills the coin number and the panel entries from the wallet, then the star entries from the
// player. Without a wallet manager nothing changes. A currency missing from the balance keeps the
// text it had, rather than falling to 0.
void WalletTopBarWidget::RefreshBalance() {
    if (!_walletManager) return;
    const CurrencyDictionary shown = ShownBalance(*_walletManager);
    if (const auto* coins = shown.Find(WalletCurrencies::REGULAR_CURRENCY); coins && _currencyNumber)
        _currencyNumber->SetText(ToCurrency(*coins));
    for (const auto& [uid, entry] : _currencyItems) {
        if (const auto* amount = shown.Find(uid); amount && entry)
            entry->SetValue(static_cast<int>(std::clamp<int64_t>(*amount, INT32_MIN, INT32_MAX)));
    }
    if (!_playerManager) return;
    const auto tiers = _playerManager->Player().GetTiersCurrenciesBalance();
    const std::pair<const char*, int> stars[] = {
        {"classic", tiers.Classic}, {"medium", tiers.Medium}, {"hard", tiers.Difficult}};
    // Star counts come from the player's tiers and are written after the wallet's amounts, so they
    // win if the wallet has the same uid.
    for (const auto& [uid, count] : stars)
        if (UICurrencyBaseComponent* entry = _currencyItems.GetOr(uid)) entry->SetValue(count);
}

namespace {

// The count-up draws its own currency's icon where the coin stands: the coin leaves that place to it, so that a gem
// counted there shows no coin behind it. The node stays, since the flying icons land on it.
void ShowPillIcon(CurrencyImpactReceiver* receiver, bool shown) {
    if (!receiver) return;
    if (auto* image = receiver->GetNode().Get<Image>()) image->color = image->color.WithAlpha(shown ? 1.0f : 0.0f);
}

}  // namespace

// The number is refreshed before the body is switched on, so the player does not see a stale
// amount for a moment. This undoes what HideBalance did to the body, the icon and the plus button,
// but does not reopen the panel.
void WalletTopBarWidget::ShowBalance() {
    RefreshBalance();
    if (_bodyHolder) _bodyHolder->SetActive(true);
    ShowPillIcon(_impactReceiver.Get(), true);
    if (_plusButton) _plusButton->SetActive(true);
}

void WalletTopBarWidget::HideBalance() {
    HideExpandedPanel();
    if (_bodyHolder) _bodyHolder->SetActive(false);
    ShowPillIcon(_impactReceiver.Get(), false);
    if (_plusButton) _plusButton->SetActive(false);
}

void WalletTopBarWidget::OnShow() {
    RefreshBalance();
    if (_plusButton) _plusButton->SetActive(true);
}

// While the widget is shown for a moment over other content it is a display without the plus
// button, and TryToOpenExtendedPanel refuses taps through TemporaryShown. OnShow brings the button
// back, and OnHide returns the canvas to its place.
void WalletTopBarWidget::OnTemporaryShow() {
    MoveCanvasOnTop();
    HideExpandedPanel();
    if (_plusButton) _plusButton->SetActive(false);
}

void WalletTopBarWidget::OnHide() {
    MoveCanvasBack();
    HideExpandedPanel();
}

bool WalletTopBarWidget::IsPanelOpen() const { return _expandedPanelAnimator && _expandedPanelAnimator->IsShown(); }

void WalletTopBarWidget::TryToOpenExtendedPanel() {
    // The plus button and the panel button both arrive here, as does the callback set by
    // OpenIAPStoreBoost. A tap on an open panel therefore does nothing, and is neither logged nor
    // given a sound.
    if (!_isShown || TemporaryShown || IsPanelOpen() || !_expandedPanelAnimator) return;
    RefreshBalance();
    LogTapOnHud("wallet");
    AudioProxy::PlaySound("OpenWallet");
    _expandedPanelAnimator->Show();
    // Any earlier wait is stopped before a new one begins, so that one opening leads to one touch
    // listener. HideExpandedPanel stops the same routine, which covers a panel closed within the
    // frame it was opened.
    _touchSubscription.Stop();
    _touchSubscription = StartRoutine(SubscribeToTouchesNextFrame());
}

Routine WalletTopBarWidget::SubscribeToTouchesNextFrame() {
    // The tap that opened the panel must not close it.
    co_await NextFrame();
    System<Gestures>().touchStart.Add(this, [this](const Gesture& touch) { OnTouchStarted(touch.position); });
    _listeningToTouches = true;
}

void WalletTopBarWidget::OnTouchStarted(Vec2 screenPoint) {
    // The hit test looks at what lies topmost under the finger. A touch on the widget or one of
    // its children keeps the panel open, so its entries can be tapped; a touch on something else,
    // or on nothing at all (null), closes it.
    const Node* touched = UiEvents::HitTest(screenPoint);
    if (touched && touched->IsInside(GetNode())) return;
    HideExpandedPanel();
}

void WalletTopBarWidget::HideExpandedPanel() {
    // Callers need not check whether the panel is open: showing a modal, hiding the widget and
    // touching outside all call this freely. It takes down the listener as well, so later touches
    // cost no hit test.
    if (!IsPanelOpen()) return;
    _expandedPanelAnimator->Hide();
    _touchSubscription.Stop();
    if (_listeningToTouches) System<Gestures>().touchStart.RemoveAll(this);
    _listeningToTouches = false;
}

void WalletTopBarWidget::OpenIAPStoreBoost(std::string boosterUid) {
    LogTapOnHud("plus_button_boost");
    HideExpandedPanel();
    // The panel is closed for the offer, and this callback opens it again the next time the widget
    // is shown, so the player returns to where the tap was made.
    SetOnNextShow(Bind(this, [this] { TryToOpenExtendedPanel(); }));
    if (!_modalsBuilder) return;
    const auto offer =
        _modalsBuilder->CreateModalView<OutOfMovesBoosterOfferController>(ModalsType::OutOfMovesBoosterOfferModal);
    offer->SetupBooster(std::move(boosterUid), {}, {}, 0, Stage::Good);
    offer->ShowModal(ShowMode::Immediate);
    AudioProxy::PlaySound("EnablingPowerup");
}

// The purchase path is set just before the store is shown, and only if a store was made, so that a
// purchase is traced to this widget. The tap is logged either way, since it happened even when no
// store came up.
void WalletTopBarWidget::OpenStore(int category, std::string_view family) {
    if (_modalsBuilder) {
        if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store)) {
            PurchasePath::Start("wallet_hud");
            store->Show(static_cast<StoreCategory>(category), false, ShowMode::Immediate, ModalsTags::Iap);
        }
    }
    LogTapOnHud(family);
}

// The lives

void LivesTopBarWidget::Describe(TypeBuilder<LivesTopBarWidget>& type) {
    type.Extends<TopBarWidget>();
    type.Extends<ExtraLivesNotice>();
    QFN_MEMBERS(_timerComponent, _fullLivesTextHolder, _livesNumber, _livesIcon, _impactReceiver, _buttons);
    type.Optional({"_buttons"});
}

void LivesTopBarWidget::Init(IContext& context) {
    TopBarWidget::Init(context);
    InitReceiver(_impactReceiver, context);
    // Removes the handlers from the managers of an earlier Init. This must come before Inject,
    // which sets the manager pointers anew; afterwards the old managers could no longer be reached
    // through them. The null checks in OnDestroy make it harmless the first time.
    OnDestroy();
    context.Inject(_livesManager, _timeManager, _modalsBuilder, _walletManager, _currencyIconsLoader);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    // A hold left from before would hide the true number, so a fresh start drops it before Refresh
    // runs.
    _heldLives.reset();
    if (_uiWalletManager) {
        _uiWalletManager->DeltasTakenFromPool.Add(this, &LivesTopBarWidget::OnDeltasTakenFromPool);
        _uiWalletManager->CurrenciesVisualizationEndedEvent.Add(this, &LivesTopBarWidget::OnVisualizationEnded);
    }
    // The count-up sits somewhere below this widget's node. Its Counted steps move the held
    // number, so without this link the lives would stay at their earlier value until released.
    if (auto* counting = GetNode().GetInChildren<BalanceIncrementAnimation>(true)) {
        counting->Counted.RemoveAll(this);
        counting->Counted.Add(this, &LivesTopBarWidget::OnCounted);
    }
    _livesManager->LifeCountChangeEvent.Add(this, &LivesTopBarWidget::Refresh);
    _livesManager->LifeRefillScheduledEvent.Add(this, &LivesTopBarWidget::OnLifeRefillScheduled);
    _livesManager->LivesFullyRefilledEvent.Add(this, &LivesTopBarWidget::Refresh);
    Refresh();
    for (Button* button : _buttons) {
        if (!button) continue;
        button->onClick.RemoveAll(this);
        button->onClick.Add(this, &LivesTopBarWidget::ButtonHandler);
    }
}

// Also called by Init as a clean-up, so it has to stand being run before any manager is set and
// more than once.
void LivesTopBarWidget::OnDestroy() {
    if (_uiWalletManager) {
        _uiWalletManager->DeltasTakenFromPool.RemoveAll(this);
        _uiWalletManager->CurrenciesVisualizationEndedEvent.RemoveAll(this);
    }
    if (!_livesManager) return;
    _livesManager->LifeCountChangeEvent.Remove(this, &LivesTopBarWidget::Refresh);
    _livesManager->LifeRefillScheduledEvent.Remove(this, &LivesTopBarWidget::OnLifeRefillScheduled);
    _livesManager->LivesFullyRefilledEvent.Remove(this, &LivesTopBarWidget::Refresh);
}

void LivesTopBarWidget::Refresh() {
    RefreshLivesTexts();
    RefreshTimer();
}

// Lives without the part still pending in the pool: 5 lives with 2 pending give 3. Until the
// wallet is built its pool is not asked, and the raw count is used. Callers must have a lives
// manager, as it is not checked here.
int LivesTopBarWidget::ShownLives() const {
    const int lives = _livesManager->GetNumberOfLives();
    if (!_walletManager || !_walletManager->IsBuilt()) return lives;
    const int64_t pending =
        _walletManager->TransactionsDeltaPool().GetAllDeltas().CurrenciesDelta.GetOr(WalletCurrencies::LIFE_CURRENCY);
    return Inventory::Narrowed(lives - pending);
}

void LivesTopBarWidget::OnDeltasTakenFromPool(const TransactionDelta& delta) {
    // Hearts that fly and count up are added as they land; others are shown at once.
    const int64_t flying = delta.CurrenciesDelta.GetOr(WalletCurrencies::LIFE_CURRENCY);
    if (flying < 1 || delta.IsHidden || !delta.IsShowFlyingIcons || !delta.IsShowWalletBarIncrement) return Refresh();
    if (!_livesManager || !_livesManager->IsInitialized()) return;
    // The delta has left the pool by now, so ShownLives already includes it and the earlier number
    // is found by taking it off again. With 5 lives, 2 of them flying, the hold is 3.
    const int before = Inventory::Narrowed(ShownLives() - flying);
    // A second reward may come while the first still flies. The lower number is kept: if 3 is held
    // and a further life makes 6, the new candidate is 5, and showing it would skip the two that
    // have not landed.
    _heldLives = _heldLives ? std::min(*_heldLives, before) : before;
}

void LivesTopBarWidget::ReleaseHeldLives() {
    _heldLives.reset();
    Refresh();
}

// If no count is running when the visualization ends, no further step would move the number, so
// the hold is dropped here. A running count keeps it, as otherwise the number would jump ahead of
// the steps still to come.
void LivesTopBarWidget::OnVisualizationEnded() {
    const auto* counting = GetNode().GetInChildren<BalanceIncrementAnimation>(true);
    if (_heldLives && !(counting && counting->IsAnimating())) ReleaseHeldLives();
}

void LivesTopBarWidget::OnCounted(const std::string& uid, int64_t shown) {
    if (!_heldLives || uid != WalletCurrencies::LIFE_CURRENCY) return;
    // The hold only rises. A count that starts below the held number therefore cannot pull it
    // back, and the steps 3, 4, 5 are shown as they come.
    _heldLives = std::max(*_heldLives, Inventory::Narrowed(shown));
    // The pill's number follows the count, so that it reads the cap in the frame that "Full" shows.
    Refresh();
}

void LivesTopBarWidget::RefreshLivesTexts() {
    if (!_livesNumber) {
        BDebug::LogError(LogCat::Hud, "_livesText field is missing!");
        return;
    }
    if (!_livesManager || !_livesManager->IsInitialized()) return;
    // The held number goes before the real one, and what is above the cap is split off: with 7
    // lives and a cap of 5 the number reads 5 and ShowExtraLives gets 2. Below the cap it gets a
    // negative number, so 3 of 5 passes -2. While lives are infinite the text is empty and the
    // icon speaks for it.
    const int lives = _heldLives.value_or(ShownLives()), most = _livesManager->MaxLives();
    const bool infinite = _livesManager->IsInfiniteLivesActive();
    if (_livesIcon && _currencyIconsLoader)
        _livesIcon->sprite = _currencyIconsLoader->GetCurrencySprite(infinite ? "life_inf" : "life");
    _livesNumber->SetText(infinite ? "" : std::to_string(std::min(lives, most)));
    ShowExtraLives(lives - most);
}

// Endless lives take precedence: when they are active the timer shows their remaining time, even
// if lives are missing too. Both the clock and the timer may be null; the result still tells
// whether a countdown is due, so that the caller can decide on the "Full" text without them.
bool RefreshLivesCountdown(const LivesManager& lives, ITimeController* clock, UITimerComponent* timer) {
    const bool infinite = lives.IsInfiniteLivesActive(), missing = !lives.HasMaxLives();
    if (timer) timer->SetActive(infinite || missing);
    if ((infinite || missing) && timer && clock)
        timer->SetupTime(*clock, infinite ? lives.RemainingTimeForInfiniteLives() : lives.RemainingTimeToReFill());
    return infinite || missing;
}

void LivesTopBarWidget::RefreshTimer() {
    // While hearts fly, or wait for a pop-up to fly them, the countdown goes on: it turns to "Full" as their count
    // reaches the cap.
    if (!_livesManager || !_livesManager->IsInitialized()) return;
    // The real count is at the cap but the shown one is not. With a cap of 5 and 5 real lives, a
    // held 3 returns here and leaves timer and text alone; once 5 is held the code goes on, hides
    // the timer and shows "Full".
    if (_heldLives.value_or(ShownLives()) < _livesManager->MaxLives() && _livesManager->HasMaxLives()) return;
    const bool counting = RefreshLivesCountdown(*_livesManager, _timeManager, _timerComponent);
    if (_fullLivesTextHolder) _fullLivesTextHolder->SetActive(!counting);
}

void LivesTopBarWidget::ButtonHandler() {
    LogTapOnHud("lives");
    if (!_modalsBuilder) return;
    const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    if (!store) return;
    PurchasePath::Start("lives_hud");
    store->Show(LivesManager::LIFE_LIFTER_IAP_UID, false, ShowMode::Immediate);
}

// Switches off the image component and not the button's node, so whatever else is on that node
// stays active. OnTemporaryShow and OnHide must stay a pair, or the images remain off.
void LivesTopBarWidget::SetButtonImages(bool on) {
    for (Button* button : _buttons) {
        if (!button) continue;
        if (auto* image = button->GetNode().Get<Image>()) image->SetEnabled(on);
    }
}

void LivesTopBarWidget::OnTemporaryShow() {
    MoveCanvasOnTop();
    SetButtonImages(false);
}

void LivesTopBarWidget::OnHide() {
    MoveCanvasBack();
    SetButtonImages(true);
    if (_additionalLivesInfoPanel && _additionalLivesInfoPanel->IsActive() && _additionalLivesInfoPanelAnimator)
        _additionalLivesInfoPanelAnimator->Play(_additionalLivesInfoPanelDisabledAnimState);
}

// The count-up

void BalanceIncrementAnimation::Describe(TypeBuilder<BalanceIncrementAnimation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_uiCurrencyComponent, _uiAnimatedDeltaCurrencyComponent, _deltaAnimation, _hitAnimator,
                _incrementationTime, _delayTime);
    type.Optional({"_uiAnimatedDeltaCurrencyComponent", "_deltaAnimation", "_hitAnimator"});
    type.NeedsTriggers("_hitAnimator", {"Hit"});
}

void BalanceIncrementAnimation::Init(IContext& context) {
    context.Inject(_walletManager, _playerManager, _screensBuilder, _currencyIconsLoader, _localizationManager);
    _eventScores = context.TryResolve<IEventScores>();
    if (_uiCurrencyComponent) _uiCurrencyComponent->SetActive(false);
    if (_uiAnimatedDeltaCurrencyComponent) _uiAnimatedDeltaCurrencyComponent->SetActive(false);
}

// Finds the final amount for each currency in the delta, queues it and starts one routine for the
// whole queue. If a count is already running, the new entries join its queue and the new callbacks
// replace the old ones. A currency with a zero delta, or one whose final amount cannot be found,
// is left out.
void BalanceIncrementAnimation::Animate(const CurrencyDictionary& delta, float timeTillFirstLand,
                                        std::function<void()> onStart, std::function<void()> onComplete) {
    _canceled = false;
    _onStart = std::move(onStart);
    _onComplete = std::move(onComplete);
    const CurrencyDictionary shown = _walletManager ? ShownBalance(*_walletManager) : CurrencyDictionary();
    bool appended = false;
    for (const auto& [uid, amount] : delta) {
        if (amount == 0) continue;
        int64_t final = 0;
        if (const auto* balance = shown.Find(uid)) {
            final = *balance;
        } else if (InventoryItems::IsGameEventScore(uid)) {
            const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
            const std::optional<int> score = _eventScores ? _eventScores->ActiveScoreInScreen(screen) : std::nullopt;
            // No score belongs to the current screen, so there is no total to count towards.
            if (!score) continue;
            final = *score;
        } else if (_playerManager &&
                   (InventoryBoosters::IsBooster(uid) || std::ranges::count(InventoryItems::BoosterUids, uid))) {
            const IInventory& inventory = _playerManager->PlayerInventory();
            if (InventoryItems::IsInfinite(uid)) {
                // An endless item has no total to read, so the reward itself is the end value and
                // the count starts from 0.
                final = amount;
            } else {
                final = inventory.GetItemCount(uid);
                // A booster may be kept as an item or as a booster amount; the second is asked
                // when the first gives 0.
                if (final == 0) final = inventory.GetBoosterAmount(uid);
            }
        } else {
            continue;
        }
        _currenciesToAnimate.push_back({uid, amount, final});
        appended = true;
    }
    if (appended && !_animationInProgress) {
        _animationInProgress = true;
        // A hidden widget counts nothing: its number is the balance at once.
        if (GetNode().IsActiveInTree()) {
            StartRoutine(CountUp(timeTillFirstLand));
        } else {
            // The callback runs from a local copy. It may call Animate, which replaces the member,
            // and a function object must not be replaced while it is running.
            if (auto start = _onStart) start();
            // Finish returns at once unless _animationInProgress is set, so the flag above has to
            // be set on this path too. It clears the queue and calls the completion.
            Finish();
        }
    }
    // With nothing to count and no count running, no routine would ever report the end, so the
    // caller is told here. If a count is running, the completion waits for its end instead.
    if (!appended && !_animationInProgress) {
        _canceled = false;
        if (auto done = std::exchange(_onComplete, {})) done();
    }
}

// Ends the count at once and drops what is queued, without raising Counted for it. The state is
// put in order before the completion runs, so the completion may start a new Animate. Taking the
// callback out with exchange means it is called once.
void BalanceIncrementAnimation::Finish() {
    if (!_animationInProgress) return;
    StopRoutines();
    _currenciesToAnimate.clear();
    _animationInProgress = false;
    if (_deltaAnimation) _deltaAnimation->Stop();
    if (_uiAnimatedDeltaCurrencyComponent) _uiAnimatedDeltaCurrencyComponent->SetActive(false);
    if (_uiCurrencyComponent) _uiCurrencyComponent->SetActive(false);
    _canceled = false;
    if (auto done = std::exchange(_onComplete, {})) done();
}

// Waits for the first icon to land, then counts the queue entry by entry. Setting _canceled does
// not drop entries: it cuts the waits short, so that each remaining count goes straight to its
// final amount.
Routine BalanceIncrementAnimation::CountUp(float timeTillFirstLand) {
    if (!_currenciesToAnimate.empty()) {
        // The test includes 0, so a time of 0 still waits one frame, while a negative time starts
        // the count without a wait.
        while (timeTillFirstLand >= 0 && !_canceled) {
            timeTillFirstLand -= Time::Delta();
            co_await NextFrame();
        }
        if (auto start = _onStart) start();
        // The queue is checked again after each count, which is how entries added by a later
        // Animate get their turn. The entry is taken out before the wait, so changes to the queue
        // in the meantime do not touch it.
        while (!_currenciesToAnimate.empty()) {
            CurrencyTuple next = _currenciesToAnimate.front();
            _currenciesToAnimate.pop_front();
            co_await Count(std::move(next));
        }
    }
    _animationInProgress = false;
    if (_uiCurrencyComponent) _uiCurrencyComponent->SetActive(false);
    _canceled = false;
    if (auto done = std::exchange(_onComplete, {})) done();
}

// The tuple is taken by value on purpose. A coroutine keeps its value parameters in its own frame,
// so the names bound below stay valid across each wait; a reference to the caller's variable would
// depend on how long that lives.
Routine BalanceIncrementAnimation::Count(CurrencyTuple currency) {
    const auto& [uid, delta, final] = currency;
    if (_uiAnimatedDeltaCurrencyComponent) {
        _uiAnimatedDeltaCurrencyComponent->SetActive(true);
        _uiAnimatedDeltaCurrencyComponent->Setup(IconOf(uid), (delta >= 1 ? "+" : "") + AmountText(uid, delta));
        if (_deltaAnimation) _deltaAnimation->Play();
    }
    _uiCurrencyComponent->Setup(IconOf(uid), AmountText(uid, final - delta));
    _uiCurrencyComponent->SetActive(true);
    if (_hitAnimator) _hitAnimator->SetTrigger("Hit");
    // Counting needs both ends at 0 or above. A final 5 with a delta of 8 would start at -3, so
    // that entry skips the steps, the hold and the Counted calls.
    if (final >= 0 && final - delta >= 0) {
        int64_t shown = final - delta;
        Counted(uid, shown);
        const double start = Time::Now();
        // An _incrementationTime of 0 does not enter the loop, so the division by it is never
        // reached.
        while (Time::Now() - start < _incrementationTime && !_canceled) {
            const double left = 1 - (Time::Now() - start) / _incrementationTime;
            // The share still left falls from 1 to 0 and is taken off the final amount. For a
            // final 120 and a delta of 20, the count starts at 100 and reads 110 halfway. A
            // negative delta counts down by the same formula.
            const auto value = static_cast<int64_t>(std::nearbyint(static_cast<double>(final) - left * delta));
            _uiCurrencyComponent->Setup(AmountText(uid, value));
            // Many frames round to the same whole number, so listeners are told when the number
            // changes and not once a frame.
            if (value != std::exchange(shown, value)) Counted(uid, value);
            co_await NextFrame();
        }
        _uiCurrencyComponent->Setup(AmountText(uid, final));
        // The loop can end on time or by cancelling before the rounded value gets to the end. This
        // makes sure that listeners receive the final amount, and just once.
        if (final != shown) Counted(uid, final);
        for (float hold = _delayTime; hold >= 0 && !_canceled; hold -= Time::Delta()) co_await NextFrame();
    }
    if (_deltaAnimation) _deltaAnimation->Stop();
    if (_uiAnimatedDeltaCurrencyComponent) _uiAnimatedDeltaCurrencyComponent->SetActive(false);
}

std::string BalanceIncrementAnimation::AmountText(std::string_view uid, int64_t amount) const {
    return RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
        uid, RewardsAmountStringFormatDefinitions::CountText(uid, amount), _localizationManager, /*shortVersion=*/true);
}

Asset<Sprite> BalanceIncrementAnimation::IconOf(std::string_view uid) const {
    return _currencyIconsLoader ? Asset<Sprite>(_currencyIconsLoader->GetCurrencySprite(uid)) : Asset<Sprite>();
}

// Gives what the player can read now: a count-up that is hidden, or has no text, yields an empty
// string even if an old number is still set.
std::string BalanceIncrementAnimation::ShownText() const {
    if (!_uiCurrencyComponent || !_uiCurrencyComponent->GetNode().IsActiveInTree()) return {};
    const Text* text = _uiCurrencyComponent->GetNode().GetInChildren<Text>();
    return text ? text->GetText() : std::string();
}

// A label for pop-ups

void LightweightWalletWidget::Describe(TypeBuilder<LightweightWalletWidget>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_currency, _balanceText, _button, _storeCategory);
    type.Optional({"_button"});
}

void LightweightWalletWidget::Init(IContext& context) {
    // Has to come before Inject, while the pointers still lead to the managers that were
    // subscribed to earlier.
    Unsubscribe();
    context.Inject(_walletManager, _eventDispatcher);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _walletManager->SubscribeToTransactions(this);
    if (_uiWalletManager) {
        _uiWalletManager->DeltasTakenFromPool.Add(this, &LightweightWalletWidget::OnDeltasTakenFromPool);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(this,
                                                                  &LightweightWalletWidget::OnVisualizationStarted);
        _uiWalletManager->CurrenciesVisualizationEndedEvent.Add(this, &LightweightWalletWidget::OnVisualizationEnded);
    }
    _eventDispatcher->AddListener(this, &LightweightWalletWidget::OnWalletCounted);
    _held.reset();
    _isCounted = false;
    RefreshBalance();
}

Button* LightweightWalletWidget::GetButton() const { return _button.Get(); }

void LightweightWalletWidget::RefreshBalance() {
    if (!_walletManager || !_balanceText) return;
    // A held number goes before the balance, so transactions and other refreshes during a flight
    // cannot reveal the new total early.
    _balanceText->SetText(ToCurrency(_held.value_or(ShownBalance(*_walletManager).GetOr(_currency))));
}

std::string LightweightWalletWidget::ShownText() const { return _balanceText ? _balanceText->GetText() : ""; }

void LightweightWalletWidget::OnDeltasTakenFromPool(const TransactionDelta& delta) {
    const int64_t flying = delta.CurrenciesDelta.GetOr(_currency);
    // Holds the number from before the reward when the reward will be seen flying and counting.
    // With 150 in the balance and 50 flying, 100 is held; if 30 more follow, 180 - 30 = 150 is
    // higher, and 100 stays. Other deltas are shown at once by the refresh below.
    if (flying >= 1 && !delta.IsHidden && delta.IsShowFlyingIcons && delta.IsShowWalletBarIncrement && _walletManager) {
        const int64_t before = ShownBalance(*_walletManager).GetOr(_currency) - flying;
        _held = _held ? std::min(*_held, before) : before;
    }
    RefreshBalance();
}

void LightweightWalletWidget::OnVisualizationStarted(const CurrencyDictionary& amounts, float) {
    // The bar counts what it is given of its currencies; its end comes as a count without a number.
    if (_held && amounts.GetOr(_currency) != 0 &&
        std::ranges::count(TopBarController::_walletWidgetInvokers, _currency))
        _isCounted = true;
}

void LightweightWalletWidget::OnVisualizationEnded() {
    // Applies when the bar does not count this currency. If it does, _isCounted is set, and the
    // hold waits for OnWalletCounted so that the label does not run ahead of the bar.
    if (_held && !_isCounted) Release();
}

void LightweightWalletWidget::OnWalletCounted(const TopBarController::WalletCountedEvent& event) {
    // An event without a number marks the end of the count. It carries no currency that needs
    // checking, so it is handled before the uid is compared.
    if (!event.Shown) return Release();
    if (!_held || event.CurrencyUid != _currency) return;
    // Steps can only raise the label, so a count that begins lower does not make it fall back.
    _held = std::max(*_held, *event.Shown);
    RefreshBalance();
}

void LightweightWalletWidget::Release() {
    _held.reset();
    _isCounted = false;
    RefreshBalance();
}

void LightweightWalletWidget::Unsubscribe() {
    if (_walletManager) _walletManager->UnsubscribeToTransactions(this);
    if (_uiWalletManager) {
        _uiWalletManager->DeltasTakenFromPool.RemoveAll(this);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.RemoveAll(this);
        _uiWalletManager->CurrenciesVisualizationEndedEvent.RemoveAll(this);
    }
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &LightweightWalletWidget::OnWalletCounted);
}

void LightweightWalletWidget::OnDestroy() { Unsubscribe(); }

// A bouncing icon

void GenericCurrencyDropable::Describe(TypeBuilder<GenericCurrencyDropable>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_durationSeconds, _image, _imageButton, _maxStartYSpeed, _maxStartXSpeed, _grav, _baseGroundOffset,
                _maxRandomGroundOffset, _bounceRatio, _numOfBounces, _startFlySoundId, _endFlySoundId, PlayAnimation);
    type.SoundNames({"_startFlySoundId", "_endFlySoundId"});
}

void GenericCurrencyDropable::SetIconSprite(Asset<Sprite> sprite) {
    if (_image) _image->sprite = std::move(sprite);
}

// Starts the bouncing and a timer side by side. A click, the timer or the node being disabled ends
// the drop, whichever comes first, and all of them go through EndDrop.
void GenericCurrencyDropable::StartDrop(ICoroutineExecutor* executor, std::function<void(Node&)> onFinish,
                                        float xSpeedMultiplier, bool onlyOneCurrency) {
    _onFinish = std::move(onFinish);
    _executor = executor;
    _xSpeedMultiplier = xSpeedMultiplier;
    _onlyOneCurrency = onlyOneCurrency;
    // EndDrop ignores calls while this flag is off, so it is set before the button and the
    // routines can lead there.
    _dropping = true;
    if (_imageButton) {
        _imageButton->onClick.RemoveAll(this);
        _imageButton->onClick.Add(this, &GenericCurrencyDropable::EndDrop);
    }
    // On a given executor the movement runs there; without one the component runs it itself. The
    // timer below always belongs to the component.
    _dropRoutine = executor ? executor->StartCoroutine(this, Drop()) : StartRoutine(Drop());
    _endRoutine = StartRoutine(EndInTime());
}

Routine GenericCurrencyDropable::Drop() {
    AudioProxy::PlaySound(_startFlySoundId);
    float vy = _maxStartYSpeed * Random::Range(0.6f, 1.0f);
    float factor = 0;
    if (_onlyOneCurrency) {
        // A single icon ignores the multiplier and takes its side from sign, which is flipped for
        // the next drop that reads it. Several icons are spread by the caller's multiplier with a
        // little chance added.
        factor = Random::Range(0.6f, 1.0f) * static_cast<float>(sign);
        sign = -sign;
    } else {
        factor = _xSpeedMultiplier * Random::Range(0.8f, 1.2f);
    }
    const float vx = factor * _maxStartXSpeed;
    Node& node = GetNode();
    // The ground is measured from where the icon starts, and the random part keeps icons dropped
    // together from landing on one line.
    const float ground =
        node.LocalPosition().y + _baseGroundOffset + _maxRandomGroundOffset * Random::Range(-1.0f, 1.0f);
    int bounces = Random::Range(_numOfBounces - 1, _numOfBounces + 2);
    _coefOfSlowingDependsOnyVelocity = 0.5f;
    const float c = _coefOfSlowingDependsOnyVelocity;
    // The node may be destroyed while the routine waits for a frame, so its life is checked before
    // the position is touched again. A bounce count drawn as 0 or less skips the movement.
    while (bounces > 0 && IsAlive()) {
        const float dt = Time::Delta();
        Vec3 position = node.LocalPosition();
        // The speed must point downwards as well. After a bounce the icon can still be below the
        // ground for some frames, and without this test each of them would count as another
        // bounce.
        if (position.y < ground && vy < 0) {
            --bounces;
            vy = -vy * _bounceRatio;
        }
        // _grav has to be negative for the icon to fall, and must not be 0, as it divides here.
        // The two minus signs then make k grow with speed: with c at 0.5, _grav at -1000 and vy at
        // 400, k is 0.5 + 0.2 = 0.7, and at the top of the arc it is 0.5. Sideways movement and
        // gravity both ease off there, so the icon hangs a little.
        const float k = 1 - c - c * std::abs(vy) / _grav;
        position.x += dt * vx * k;
        position.y += dt * vy;
        node.SetLocalPosition(position);
        vy += _grav * dt * k;
        co_await NextFrame();
    }
}

Routine GenericCurrencyDropable::EndInTime() {
    co_await Seconds(_durationSeconds);
    EndDrop();
}

void GenericCurrencyDropable::Update() {
    // The flag works as a one-time trigger: exchange clears it before the executor is checked, so
    // it is used up even when there is none. It replays the movement alone, without the timer.
    if (std::exchange(PlayAnimation, false) && _executor) _dropRoutine = _executor->StartCoroutine(this, Drop());
}

void GenericCurrencyDropable::OnDisable() {
    // Routines may not go on with the node disabled, so the drop is ended here and the finish
    // callback still gets its call.
    if (_dropping) EndDrop();
}

void GenericCurrencyDropable::EndDrop() {
    if (!_dropping) return;
    // Cleared first, because the steps below can lead back here: destroying the node may disable
    // it, and OnDisable calls EndDrop while the flag is set.
    _dropping = false;
    _dropRoutine.Stop();
    _endRoutine.Stop();
    // The callback receives the image's node, so it has to run before Destroy, and it is skipped
    // when there is no image. Taking it out of the member first leaves nothing to be called a
    // second time.
    if (auto finish = std::exchange(_onFinish, {}); finish && _image) finish(_image->GetNode());
    AudioProxy::PlaySound(_endFlySoundId);
    GetNode().Destroy();
}

}  // namespace QFN
