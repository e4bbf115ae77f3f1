#pragma once

#include <array>
#include <span>
#include <string>

#include "base/OrderedMap.h"
#include "core/context/Service.h"
#include "currency/Currencies.h"
#include "engine/runtime/Signal.h"
#include "util/DateTime.h"

namespace QFN {

class IEventDispatcher;
class Inventory;
class IPlayerManager;
class ITimeController;
struct InfiniteBoosterPeriodEndEvent;

/// The rules of the boosters that are chosen before a level, and of the periods in which one is free. Made by the app
/// object at login, and resolved from the app context.
class BoostersManager : public Object {
public:
    static constexpr auto ROCKET_BOOSTER = InventoryBoosters::LINECRUSH_BOOSTER;
    static constexpr auto BOMB_BOOSTER = InventoryBoosters::BOMB_BOOSTER;
    static constexpr auto LIGHTNING_BOOSTER = InventoryBoosters::LIGHTNINGSTRIKE_BOOSTER;
    static constexpr int MAX_INF_TIME_HARDCAP_MINUTES = 1440;

    /// The item that holds minutes of infinite time, and its booster.
    static constexpr std::array<std::pair<const char*, const char*>, 3> InfiniteBoosterTypes{
        {{InventoryItems::INF_ROCKET, ROCKET_BOOSTER},
         {InventoryItems::INF_BOMB, BOMB_BOOSTER},
         {InventoryItems::INF_BOLT, LIGHTNING_BOOSTER}}};

    /// Again for each new saved game.
    void Init(IPlayerManager& playerManager, IEventDispatcher& dispatcher, ITimeController& timeManager);
    [[nodiscard]] bool IsInitialized() const { return _playerManager; }

    /// Adds to the period that is running, up to a day ahead.
    void SetInfiniteBoosterTimePeriod(const std::string& booster, int minutes);
    /// A period that ends during a level lasts until that level does.
    [[nodiscard]] bool IsInfiniteBoosterActive(std::string_view booster);
    void EquipInfiniteBooster(const std::string& boosterUid);
    [[nodiscard]] TimeSpan GetTimeLeft(std::string_view booster) const;
    /// Takes the item's uid, such as "bomb_inf".
    [[nodiscard]] int GetMinutesLeft(std::string_view booster) const;
    [[nodiscard]] bool StartedLevelWithBoosters(std::span<const std::string> boosterIds);

    /// Neither touches a booster that is free. A level's advert booster is given back at most once less than it was
    /// spent: its own unit stays spent, one that the player equipped besides is given back.
    void SpendEquippedAutoBoosters(std::string_view appliedAutoBooster);
    void RestoreEquippedAutoBooster(std::string_view appliedAutoBooster);
    void OnLevelEndCleanup();

    /// Set by whoever starts a level with an infinite booster.
    bool GameStarted = false;
    /// A booster's period has ended.
    Signal<const std::string&> InfiniteBoosterStateChangeEvent;

private:
    [[nodiscard]] Inventory& PlayerInventory() const;
    [[nodiscard]] double SecondsLeft(std::string_view booster) const;
    void OnInventoryUpdated();
    void SchedulePeriodEnd(const std::string& booster);
    void OnInfiniteBoosterPeriodEndEvent(const InfiniteBoosterPeriodEndEvent& event);

    OrderedSet<std::string> _scheduledPeriodEnds;
    OrderedSet<std::string> _keptForThisLevel;
    /// Whether this level's refund has already kept back the advert booster's own unit.
    bool _bonusKeptBack = false;

    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _dispatcher;
    Service<ITimeController> _timeManager;
};

using IBoosterManager = BoostersManager;

}  // namespace QFN
