/*
 * Turns inventory items that hold minutes into periods in which a booster is free, and settles
 * what equipped boosters cost around a level. Each period is an end time stamp in the player's
 * inventory, from which the time left is worked out on demand. A delayed event per booster marks
 * the end, and its handler either waits again or closes the period. Init must come before the
 * other calls, and OnLevelEndCleanup must close each level, or the free boosters kept for it would
 * stay free.
 */
#include "level/boosters/BoostersManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "net/TimeManager.h"

namespace QFN {

void BoostersManager::Init(IPlayerManager& playerManager, IEventDispatcher& dispatcher, ITimeController& timeManager) {
    _playerManager = &playerManager;
    _dispatcher = &dispatcher;
    _timeManager = &timeManager;

    // Removing before adding keeps a repeated Init from handling each event twice. The set of
    // scheduled ends is emptied together with the delayed events, since SchedulePeriodEnd skips a
    // booster that is still in it.
    PlayerInventory().OnAddedItemToInventoryEvent.RemoveAll(this);
    PlayerInventory().OnAddedItemToInventoryEvent.Add(this, &BoostersManager::OnInventoryUpdated);
    dispatcher.Unsubscribe(this);
    dispatcher.AddListener(this, &BoostersManager::OnInfiniteBoosterPeriodEndEvent);
    dispatcher.RemoveDelayedEvent<InfiniteBoosterPeriodEndEvent>(this);
    _scheduledPeriodEnds.clear();

    OnInventoryUpdated();
    // Covers periods that were already running in the saved game; those just extended from items
    // are skipped as scheduled.
    for (const auto& [item, booster] : InfiniteBoosterTypes) SchedulePeriodEnd(booster);
}

Inventory& BoostersManager::PlayerInventory() const { return _playerManager->PlayerInventory(); }

double BoostersManager::SecondsLeft(std::string_view booster) const {
    const auto end = PlayerInventory().InfiniteBoostersTimeStamps().GetOr(booster);
    return std::max(0.0, static_cast<double>(end) - _timeManager->CurrentTimeStamp());
}

void BoostersManager::OnInventoryUpdated() {
    for (const auto& [item, booster] : InfiniteBoosterTypes) {
        const int minutes = PlayerInventory().GetItemCount(item);
        if (minutes < 1) continue;
        PlayerInventory().SpendItem(item, minutes);
        SetInfiniteBoosterTimePeriod(booster, minutes);
    }
}

// An expired period counts as zero rather than as a debt. With 100 seconds left, 2 more minutes
// make the end 220 seconds from now; with 1000 minutes left, 600 more are cut to 1440.
void BoostersManager::SetInfiniteBoosterTimePeriod(const std::string& booster, int minutes) {
    if (minutes < 0) return;
    auto& ends = PlayerInventory().InfiniteBoostersTimeStamps();
    const auto now = static_cast<int64_t>(_timeManager->CurrentTimeStamp());
    const int64_t seconds = std::max<int64_t>(ends.GetOr(booster) - now, 0) + int64_t{minutes} * 60;
    if (seconds <= 0) return;

    ends[booster] = now + (seconds / 60 > MAX_INF_TIME_HARDCAP_MINUTES ? MAX_INF_TIME_HARDCAP_MINUTES * 60 : seconds);
    SchedulePeriodEnd(booster);
}

// Keeps one pending event per booster, which an extension does not move. If 5 minutes are added to
// a period of 10, the event still fires after 10, and the handler schedules the other 5.
void BoostersManager::SchedulePeriodEnd(const std::string& booster) {
    const double remaining = SecondsLeft(booster);
    if (remaining <= 0 || _scheduledPeriodEnds.contains(booster)) return;
    _scheduledPeriodEnds.insert(booster);
    _dispatcher->TriggerEventWithDelay(InfiniteBoosterPeriodEndEvent{.BoosterId = booster}, remaining, this);
}

void BoostersManager::OnInfiniteBoosterPeriodEndEvent(const InfiniteBoosterPeriodEndEvent& event) {
    const std::string& booster = event.BoosterId;
    _scheduledPeriodEnds.erase(booster);
    if (IsInfiniteBoosterActive(booster)) return SchedulePeriodEnd(booster);

    // Must follow the check above, which would otherwise find the booster in this set and take it
    // for active.
    if (GameStarted) _keptForThisLevel.insert(booster);
    if (PlayerInventory().IsEquippedAutoBooster(booster)) PlayerInventory().UnequipAutoBooster(booster);
    InfiniteBoosterStateChangeEvent(booster);
}

// Also drops the time stamp of a period that has run out, so asking can change the inventory.
bool BoostersManager::IsInfiniteBoosterActive(std::string_view booster) {
    if (SecondsLeft(booster) > 0) return true;
    PlayerInventory().InfiniteBoostersTimeStamps().erase(booster);
    return _keptForThisLevel.contains(booster);
}

void BoostersManager::EquipInfiniteBooster(const std::string& boosterUid) {
    if (IsInfiniteBoosterActive(boosterUid)) PlayerInventory().EquipInfiniteAutoBooster(boosterUid);
}

TimeSpan BoostersManager::GetTimeLeft(std::string_view booster) const {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(SecondsLeft(booster)));
}

// Cuts "bomb_inf" to "bomb", the key of the time stamps. 150 seconds left give 2; a uid without
// the suffix gives 0.
int BoostersManager::GetMinutesLeft(std::string_view booster) const {
    const size_t suffix = booster.find("_inf");
    return suffix == std::string_view::npos ? 0 : static_cast<int>(SecondsLeft(booster.substr(0, suffix)) / 60);
}

bool BoostersManager::StartedLevelWithBoosters(std::span<const std::string> boosterIds) {
    return std::ranges::any_of(boosterIds, [this](const std::string& uid) { return IsInfiniteBoosterActive(uid); });
}

void BoostersManager::SpendEquippedAutoBoosters(std::string_view appliedAutoBooster) {
    if (!IsInfiniteBoosterActive(appliedAutoBooster)) PlayerInventory().SpendEquippedAutoBooster(appliedAutoBooster);
}

// A free booster was not spent, so giving it back would create a unit.
void BoostersManager::RestoreEquippedAutoBooster(std::string_view appliedAutoBooster) {
    if (IsInfiniteBoosterActive(appliedAutoBooster)) return;
    // The advert's unit is not given back, but a unit of the same booster that the player equipped is.
    if (appliedAutoBooster == PlayerInventory().BonusBooster && !std::exchange(_bonusKeptBack, true)) return;
    PlayerInventory().RestoreEquippedAutoBooster(appliedAutoBooster);
}

void BoostersManager::OnLevelEndCleanup() {
    Inventory& inventory = PlayerInventory();
    const std::string bonus = std::exchange(inventory.BonusBooster, {});
    // The flag is cleared first, even when the booster turns out not to be equipped.
    if (std::exchange(inventory.ResetBonusBooster, false) && inventory.IsEquippedAutoBooster(bonus))
        inventory.UnequipAutoBooster(bonus);
    GameStarted = false;
    _bonusKeptBack = false;
    _keptForThisLevel.clear();
}

}  // namespace QFN
