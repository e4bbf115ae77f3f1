/*
 * Counts boosters and items straight in the player's saved record, so a change needs no copying
 * back, only a save. Additions and spends share one path per kind, AddBooster or AddItem, where a
 * spend is a negative amount. Equipping keeps a separate list of uids and does not change any
 * count.
 */
#include "account/player/Inventory.h"

#include "currency/Currencies.h"
#include "log/BDebug.h"

namespace QFN {

Inventory::Inventory(PBGame::PBInventory& record) : _record(record) {
    record.EquippedAutoBoosters.clear();
    // The booster bar's shuffle, balloon and wind were once kept as items, where no slot counts them: a saved game
    // that holds some as items gets them as the boosters they are.
    for (const std::string_view uid :
         {InventoryBoosters::SHUFFLE_BOOSTER, InventoryBoosters::BALLOON_BOOSTER, InventoryBoosters::WIND_BOOSTER}) {
        const auto item = record.PlayerItems.find(uid);
        if (item == record.PlayerItems.end()) continue;
        // Adds to boosters already owned: 2 kept as items and 3 as boosters make 5. The item entry
        // is then erased, or the next load would add it again.
        if (item->second > 0) AddBooster(uid, item->second);
        record.PlayerItems.erase(item);
    }
}

// The range is symmetric, leaving out INT32_MIN, so that a narrowed amount can be negated without
// overflow.
int Inventory::Narrowed(int64_t amount) { return static_cast<int>(std::clamp<int64_t>(amount, -INT32_MAX, INT32_MAX)); }

void Inventory::AddBoosterOrItem(std::string_view uid, int amount) {
    if (InventoryBoosters::IsBooster(uid)) {
        AddBooster(uid, amount);
    } else if (!uid.empty()) {
        AddItem(uid, amount);
    }
}

int Inventory::AddBooster(std::string_view uid, int amount) {
    // The sum is made in 64 bits, so adding 1 to INT32_MAX stays at INT32_MAX instead of
    // overflowing. With 2 owned, an amount of -3 gives -1: the stored 2 remains and the answer is
    // 0.
    const int count = Narrowed(int64_t{GetBoosterAmount(uid)} + amount);
    if (count >= 0) return _record.Boosters[uid] = count;
    BDebug::LogError(LogCat::Player, "Trying to set negative value to boosters count for {}", uid);
    return 0;
}

OrderedMap<std::string, int> Inventory::GetBoosterCounts(std::span<const std::string> uids) const {
    OrderedMap<std::string, int> counts;
    for (const std::string& uid : uids) counts[uid] = GetBoosterAmount(uid);
    return counts;
}

bool Inventory::IsEquippedAutoBooster(std::string_view uid) const {
    return !uid.empty() && std::ranges::count(EquippedAutoBoosters(), uid) > 0;
}

void Inventory::EquipAutoBooster(const std::string& uid) {
    if (!HasBooster(uid))
        return BDebug::LogError(LogCat::Player, "Can't equip {} because there is 0 of it in inventory", uid);
    if (IsEquippedAutoBooster(uid))
        return BDebug::LogError(LogCat::Player, "Can't equip {} because it is already equipped", uid);
    EquipInfiniteAutoBooster(uid);
}

// Skips the check for an owned booster, since an infinite period needs no count. The signal fires
// after the uid is in the list, and not for a repeat.
void Inventory::EquipInfiniteAutoBooster(const std::string& uid) {
    if (IsEquippedAutoBooster(uid)) return;
    _record.EquippedAutoBoosters.push_back(uid);
    OnEquippedAutoBoosterEvent(uid);
}

// The uid is taken by value because a caller may pass an element of the equipped list itself,
// which erasing would shift or destroy.
void Inventory::UnequipAutoBooster(std::string uid) {
    if (std::erase(_record.EquippedAutoBoosters, uid) > 0) return;
    BDebug::LogError(LogCat::Player, "Can't unequip {} because it is not equipped", uid);
}

void Inventory::AddItem(std::string_view uid, int amount) {
    const int count = Narrowed(int64_t{GetItemCount(uid)} + amount);
    if (count < 0) BDebug::LogError(LogCat::Player, "Trying to set negative value to items count for {}", uid);
    // Unlike a booster's, a change below zero still takes effect: 2 owned and -3 added stores 0,
    // and the signal fires.
    _record.PlayerItems[uid] = std::max(count, 0);
    OnAddedItemToInventoryEvent();
}

bool Inventory::IsValid(std::string_view uid) {
    return uid == InventoryItems::PLUS_ONE || std::ranges::count(InventoryItems::BoosterUids, uid) > 0;
}

}  // namespace QFN
