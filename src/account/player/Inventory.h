#pragma once

#include <span>

#include "engine/runtime/Signal.h"
#include "saved_game/EconomyRecords.h"

namespace QFN {

/// The boosters, and every item that no wallet holds, counted straight in the saved game. Owned by the player. A change
/// that would take a count below zero is logged: a booster's is refused, and an item's stops at zero.
class Inventory {
public:
    /// Unequips every booster: that choice does not outlast a run.
    explicit Inventory(PBGame::PBInventory& record);

    void AddBoosterOrItem(std::string_view uid, int amount);
    void AddBoostersAndItems(const auto& amounts) {
        for (const auto& [uid, amount] : amounts) AddBoosterOrItem(uid, Narrowed(amount));
    }
    /// The nearest amount that the inventory can take.
    [[nodiscard]] static int Narrowed(int64_t amount);

    /// Answers the new count, or 0 when it is refused.
    int AddBooster(std::string_view uid, int amount);
    void SpendBooster(std::string_view uid) { AddBooster(uid, -1); }
    [[nodiscard]] bool HasBooster(std::string_view uid) const { return GetBoosterAmount(uid) > 0; }
    [[nodiscard]] int GetBoosterAmount(std::string_view uid) const { return _record.Boosters.GetOr(uid); }
    [[nodiscard]] OrderedMap<std::string, int> GetBoosterCounts(std::span<const std::string> uids) const;

    /// The boosters to place at the next level's start, in the order of equipping.
    [[nodiscard]] const std::vector<std::string>& EquippedAutoBoosters() const { return _record.EquippedAutoBoosters; }
    [[nodiscard]] bool IsEquippedAutoBooster(std::string_view uid) const;
    void EquipAutoBooster(const std::string& uid);
    void EquipInfiniteAutoBooster(const std::string& uid);
    void UnequipAutoBooster(std::string uid);
    /// These two leave it equipped.
    void SpendEquippedAutoBooster(std::string_view uid) { AddBooster(uid, -1); }
    void RestoreEquippedAutoBooster(std::string_view uid) { AddBooster(uid, 1); }
    /// When each booster's infinite period ends.
    [[nodiscard]] auto& InfiniteBoostersTimeStamps() { return _record.InfiniteBoostersTimeStamps; }

    void AddItem(std::string_view uid, int amount);
    void SpendItem(std::string_view uid, int amount) { AddItem(uid, Narrowed(-int64_t{amount})); }
    [[nodiscard]] bool HasItem(std::string_view uid) const { return GetItemCount(uid) > 0; }
    [[nodiscard]] int GetItemCount(std::string_view uid) const { return _record.PlayerItems.GetOr(uid); }

    /// Whether it is something to play with: a booster, an infinite period or extra moves.
    [[nodiscard]] static bool IsValid(std::string_view uid);

    Signal<const std::string&> OnEquippedAutoBoosterEvent;
    /// After every change of an item's count, a spend too.
    Signal<> OnAddedItemToInventoryEvent;

    /// These three are not saved. The bonus booster is one that an advert granted for the next level.
    std::string SuggestedBoosterUidThisSession;
    std::string BonusBooster;
    bool ResetBonusBooster = false;

private:
    PBGame::PBInventory& _record;
};

using IInventory = Inventory;

}  // namespace QFN
