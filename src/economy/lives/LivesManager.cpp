/*
 * Counts the player's lives, grows them back over time and runs the periods of infinite lives. The
 * count is a wallet balance, while the time of the next life and the end of an infinite period are
 * stamps in the player's record, so neither depends on a timer here. AddLife handles gains and
 * SpendLife losses, and both announce the change. Delayed events bring the next refill and the end
 * of a period, with a flag for each that tells whether one is pending. Init comes first;
 * ValidateLives then catches up on time that passed without a timer.
 */
#include "economy/lives/LivesManager.h"

#include "economy/ui/UIWalletManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "config_records/EconomyRecords.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "economy/wallet/WalletManager.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"

namespace QFN {
namespace {

constexpr int LOSS_STREAK_MIN_COUNT = 2;
constexpr int LOSS_STREAK_DIV = 3;

}  // namespace

void LivesManager::Init(IPlayerManager& playerManager, WalletManager& walletManager, IEventDispatcher& dispatcher,
                        IConfig& config, ITimeController& timeManager) {
    _playerManager = &playerManager;
    _walletManager = &walletManager;
    _dispatcher = &dispatcher;
    _timeManager = &timeManager;

    // Old subscriptions go before the new ones are added, so that a repeated Init does not handle
    // one event twice.
    Signal<>& itemAdded = CurrentPlayer().Inventory().OnAddedItemToInventoryEvent;
    itemAdded.RemoveAll(this);
    itemAdded.Add(this, &LivesManager::CheckInfiniteLivesInInventory);
    dispatcher.Unsubscribe(this);
    dispatcher.AddListener<LifeRefillEvent>(this, &LivesManager::OnLifeRefill);
    dispatcher.AddListener<InfiniteLivesPeriodEndEvent>(this, &LivesManager::OnInfinitePeriodEnd);
    FollowConfig(config, this, &LivesManager::ParseConfig);

    // A purchase on record switches the lifter back on, but does not fill up the lives.
    if (CurrentPlayer().HasPurchased(LIFE_LIFTER_IAP_UID)) SetLifeLifterApplied(true);
    // Items added before the subscription above are turned into a period here. The next call
    // serves a period that was already running, and does nothing if this one has scheduled the
    // end.
    CheckInfiniteLivesInInventory();
    ScheduleInfinitePeriodEnd();
}

void LivesManager::ReleaseByContext(IContext&) {
    if (_dispatcher) _dispatcher->Unsubscribe(this);
    IConfig::OnConfigUpdated.RemoveAll(this);
    _walletManager = nullptr;
    // A flag left set would keep a later Init from scheduling the end of an infinite period.
    _isLifeRefillEventScheduled = _isInfiniteLivesPeriodEndEventScheduled = false;
}

void LivesManager::ParseConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::LivesConfig>()) return;
    // Only the first record is used, as the loop's body ends by returning. A duration or a number
    // of extra lives below 1 leaves the earlier value in place.
    for (const auto& [uid, lives] : config.Get<PBConfig::LivesConfig>()) {
        if (lives->LifeRefillDurationInSeconds > 0) _refillDurationInSec = lives->LifeRefillDurationInSeconds;
        if (lives->LifeLifterPackExtraLives > 0) _lifeLifterExtraLives = lives->LifeLifterPackExtraLives;
        // The saved maximum never sinks: with 5 saved, a config of 4 leaves 5, and one of 6 raises
        // it to 6.
        CurrentPlayer().MaxLives() = std::max(CurrentPlayer().MaxLives(), lives->MaxLives);
        return;
    }
}

Player& LivesManager::CurrentPlayer() const { return _playerManager->Player(); }
int64_t LivesManager::Now() const { return static_cast<int64_t>(_timeManager->CurrentTimeStamp()); }

int LivesManager::GetNumberOfLives() const {
    return IsInitialized() ? Inventory::Narrowed(_walletManager->Balance().GetValueFor(WalletCurrencies::LIFE_CURRENCY))
                           : MaxLives();
}

int LivesManager::MaxLives() const {
    return CurrentPlayer().MaxLives() + (LifeLifterApplied() ? _lifeLifterExtraLives : 0);
}
bool LivesManager::LifeLifterApplied() const { return CurrentPlayer().LifeLifterApplied(); }
void LivesManager::SetLifeLifterApplied(bool applied) { CurrentPlayer().LifeLifterApplied() = applied; }

int LivesManager::LossStreak() const { return CurrentPlayer().LossStreak(); }
void LivesManager::AddLossToStreak() { CurrentPlayer().IncLossStreak(); }
void LivesManager::ResetLossStreak() { CurrentPlayer().ResetLossStreak(); }

// True at streaks of 2, 5, 8 and so on: at 5, 5 + 1 divides by 3, while at 3, 3 + 1 does not.
bool LivesManager::CanShowBoosterOffer() const {
    return LossStreak() >= LOSS_STREAK_MIN_COUNT && (LossStreak() + 1) % LOSS_STREAK_DIV == 0;
}

void LivesManager::SetUIWalletManager(IUIWalletManager* uiWalletManager) { _uiWalletManager = uiWalletManager; }

void LivesManager::AddLife(const LivesData& livesData) {
    if (livesData.Count < 1) return;
    // With 3 of 5 lives and a Count of 4, room is 2 and 2 are earned. Room is negative if the
    // player already holds more than the limit used here, and the clamp then earns 0 instead of
    // taking lives away.
    const int64_t room = int64_t{livesData.IsIgnoreCap ? MaxLivesWithCap() : MaxLives()} - GetNumberOfLives();
    const std::string tag =
        livesData.OverridenTransactionTag.empty() ? TransactionTag::Lives : livesData.OverridenTransactionTag;
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(WalletCurrencies::LIFE_CURRENCY, std::clamp<int64_t>(room, 0, livesData.Count))
            .SetIsHidden(livesData.Hidden)
            .SetAnalyticsData(livesData.Category, livesData.Family, livesData.Item)
            .AddTag(livesData.Hidden ? TransactionTag::Empty : tag));
    // A hidden grant leaves nothing of its own in the pool, but still lets the lives that wait to be shown under the
    // same tag reach the counter, which would otherwise lag behind the lives the player has.
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(tag);
    LifeCountChangeEvent();
    // While lives are still missing, the stamp and the timer stay as they are, so a granted life
    // does not delay the one already growing.
    if (!HasMaxLives()) return;

    CancelRefillTimer();
    CurrentPlayer().NextLifeTimestamp() = Now();
    LivesFullyRefilledEvent();
}

bool LivesManager::ReceiveGrant(const PBGame::PBGrant& grant) {
    if (grant.Kind != GrantKind || !IsInitialized()) return false;
    // An amount of 0 still gives one life. The grant counts as received even if AddLife finds no
    // room for it.
    AddLife({.Count = std::clamp(grant.Reward.GetOr(WalletCurrencies::LIFE_CURRENCY), 1, MaxLivesExtraCap),
             .IsIgnoreCap = true,
             .Category = "social",
             .Family = "gifts",
             .Item = "accept"});
    return true;
}

void LivesManager::GrantHidden(int64_t count) { AddLife({.Count = Inventory::Narrowed(count), .Hidden = true}); }

bool LivesManager::SpendLife(bool hidden) {
    if (!IsInitialized()) return false;
    // Every way into a level asks CanPlayLevel first; a caller that did not would leave the player owing a life.
    if (GetNumberOfLives() < 1) {
        BDebug::LogError(LogCat::General, "A life was to be spent with none left; none was");
        return false;
    }
    // Read before the spending, because only the step from full to not full starts a new period; a
    // life spent at 4 of 5 keeps the time already run.
    const bool wasFull = HasMaxLives();
    _walletManager->TransactionController().MakeTransaction(
        Transaction().Spend(WalletCurrencies::LIFE_CURRENCY, 1).SetIsHidden(hidden));
    LifeCountChangeEvent();
    // While the lives are full the stamp tells when they filled, which a clock set back since (the server's
    // correction, a saved game from a faster clock) can place ahead of now: the life just spent still takes a whole
    // period to grow back.
    if (wasFull && !HasMaxLives()) {
        CancelRefillTimer();
        CurrentPlayer().NextLifeTimestamp() = Now() + _refillDurationInSec;
    }
    ScheduleLifeRefillEvent();
    return true;
}

int64_t LivesManager::RemainingTimeToReFill() const {
    return HasMaxLives() ? 0 : CurrentPlayer().NextLifeTimestamp() - Now();
}

// The stamp covers the next life, and whole periods cover the others: at 2 of 5 lives, with 600
// seconds to go and a period of 1800, this gives 600 + 2 * 1800 = 4200.
int64_t LivesManager::RemainingTimeToFullReFill() const {
    return RemainingTimeToReFill() +
           std::max<int64_t>(int64_t{MaxLives()} - GetNumberOfLives() - 1, 0) * _refillDurationInSec;
}

void LivesManager::ScheduleLifeRefillEvent() {
    if (HasMaxLives()) return;
    if (RemainingTimeToReFill() <= 0) CurrentPlayer().NextLifeTimestamp() = Now() + _refillDurationInSec;
    // The extra second puts the event behind the stamp, as OnLifeRefill grants nothing while time
    // remains.
    if (!_isLifeRefillEventScheduled) StartRefillTimer(RemainingTimeToReFill() + 1);
}

void LivesManager::StartRefillTimer(int64_t delay) {
    CancelRefillTimer();
    _dispatcher->TriggerEventWithDelay(LifeRefillEvent(), static_cast<double>(delay), Owner(this));
    _isLifeRefillEventScheduled = true;
    LifeRefillScheduledEvent();
}

void LivesManager::CancelRefillTimer() {
    if (_dispatcher) _dispatcher->RemoveDelayedEvent<LifeRefillEvent>(Owner(this));
    _isLifeRefillEventScheduled = false;
}

// The stamp stays in the record, so ValidateLives can still credit the time spent in the
// background.
void LivesManager::OnAppGoToBackground() { CancelRefillTimer(); }

void LivesManager::OnLifeRefill() {
    // This event is used up; with the flag still set, ScheduleLifeRefillEvent would start no new
    // timer.
    _isLifeRefillEventScheduled = false;
    // The event comes early if a reply has set the clock back meanwhile; the timer then starts again.
    if (!HasMaxLives() && RemainingTimeToReFill() <= 0) GrantHidden(1);
    ScheduleLifeRefillEvent();
}

void LivesManager::DebugRefreshRefillTimer() {
    if (RemainingTimeToReFill() >= 0) return;
    CurrentPlayer().NextLifeTimestamp() = Now() + _refillDurationInSec;
    StartRefillTimer(_refillDurationInSec);
}

void LivesManager::ValidateLives() {
    if (!IsInitialized()) return;
    // Must come before ScheduleLifeRefillEvent, which moves an overdue stamp a period ahead and
    // would lose the lives that grew meanwhile.
    CheckForOfflineRestore();
    // An end further ahead than the grant reached was planned by a clock that has gone back since.
    int64_t& infiniteEnd = CurrentPlayer().InfiniteLivesEndTimestamp();
    infiniteEnd = std::min<int64_t>(infiniteEnd, Now() + InfiniteCap());
    ScheduleLifeRefillEvent();
}

void LivesManager::CheckForOfflineRestore() {
    const int64_t diff = RemainingTimeToReFill();
    // The next life lies more than a period ahead only when the clock has gone back since it was planned: it then
    // comes a period from now, never all the lives at once, however far back the clock went.
    if (diff > _refillDurationInSec) {
        BDebug::LogError(LogCat::General, "Life restoring system contains too large restore period : {}", diff);
        CurrentPlayer().NextLifeTimestamp() = Now() + _refillDurationInSec;
        // Cleared so that the scheduling in ValidateLives replaces a timer that was set for the
        // old stamp.
        _isLifeRefillEventScheduled = false;
    }
    if (!HasMaxLives() && diff <= 0) RestoreElapsedLives();
    if (GetNumberOfLives() < 0) RepairNegativeLives();
}

void LivesManager::RestoreElapsedLives() {
    // The overdue life counts as one, and each whole period since adds another: 4000 seconds late
    // with a period of 1800 gives 4000 / 1800 + 1 = 3. The stamp then moves by 5400, to 1400
    // seconds from now.
    const int64_t count = -RemainingTimeToReFill() / _refillDurationInSec + 1;
    GrantHidden(count);
    _isLifeRefillEventScheduled = false;
    // If the grant filled the lives, AddLife has already set the stamp to now.
    if (!HasMaxLives()) CurrentPlayer().NextLifeTimestamp() += count * _refillDurationInSec;
}

void LivesManager::RepairNegativeLives() {
    const int lives = GetNumberOfLives();
    BDebug::LogError(LogCat::General, "Negative lives detected: {}; Is inf lives:{}; NextRefil={}, now={}", lives,
                     IsInfiniteLivesActive(), CurrentPlayer().NextLifeTimestamp(), Now());
    _isLifeRefillEventScheduled = false;
    // One below zero is brought to 0, while anything lower is filled up: at -3 of 5, 8 are
    // granted.
    GrantHidden(lives == -1 ? 1 : int64_t{MaxLives()} - lives);
}

int64_t LivesManager::RemainingTimeForInfiniteLives() const {
    // The upper bound keeps a clock set back from lengthening the period: of 3600 seconds granted,
    // no more than 3600 are ever reported.
    return std::clamp<int64_t>(CurrentPlayer().InfiniteLivesEndTimestamp() - Now(), 0, InfiniteCap());
}

int64_t LivesManager::InfiniteCap() const {
    const int64_t granted = CurrentPlayer().InfiniteLivesGrantedSeconds();
    // A record with no granted length falls back to the longest period allowed.
    return granted > 0 ? std::min(granted, MaxInfiniteSeconds) : MaxInfiniteSeconds;
}

void LivesManager::CheckInfiniteLivesInInventory() {
    const int minutes = IsInitialized() ? CurrentPlayer().Inventory().GetItemCount(InventoryItems::INF_LIFE) : 0;
    if (minutes <= 0) return;
    // The item's count is in minutes. They are spent before the period is set, so that a later
    // check cannot count them again.
    CurrentPlayer().Inventory().SpendItem(InventoryItems::INF_LIFE, minutes);
    SetInfiniteTimePeriod(minutes);
}

void LivesManager::SetInfiniteTimePeriod(int minutes) {
    // New minutes add to the time left: 600 seconds left and 30 minutes more give 2400.
    const int64_t seconds = RemainingTimeForInfiniteLives() + int64_t{minutes} * 60;
    if (minutes < 0 || seconds == 0) return;
    const int64_t granted = seconds / 60 > MAX_INF_TIME_HARDCAP_MINUTES ? MaxInfiniteSeconds : seconds;
    CurrentPlayer().InfiniteLivesEndTimestamp() = Now() + granted;
    CurrentPlayer().InfiniteLivesGrantedSeconds() = granted;
    ScheduleInfinitePeriodEnd();
}

void LivesManager::ScheduleInfinitePeriodEnd() {
    // The flag is set only if a period is active, since the exchange is not reached otherwise. A
    // period extended meanwhile keeps its earlier event, and OnInfinitePeriodEnd then waits for
    // the rest.
    if (!IsInfiniteLivesActive() || std::exchange(_isInfiniteLivesPeriodEndEventScheduled, true)) return;
    _dispatcher->TriggerEventWithDelay(InfiniteLivesPeriodEndEvent(),
                                       static_cast<double>(RemainingTimeForInfiniteLives() + 1), Owner(this));
}

void LivesManager::OnInfinitePeriodEnd() {
    _isInfiniteLivesPeriodEndEventScheduled = false;
    IsInfiniteLivesActive() ? ScheduleInfinitePeriodEnd() : LifeCountChangeEvent();
}

}  // namespace QFN
