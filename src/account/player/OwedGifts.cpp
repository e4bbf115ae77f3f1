/*
 * Moves gifts from the two owed lists, one per giver, to a single settled list in the player's
 * record, with the gift's id deciding whether it is already known. Settled gifts are remembered so
 * that a repeated grant or a merge with another device's game does not credit them again.
 * TakeOverUnknown does that merge by owing in the kept game what only the other one knows. The
 * functions hold no gifts themselves; they work on the record passed in.
 */
#include "account/player/OwedGifts.h"

#include "account/player/Inventory.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <ranges>

namespace QFN::OwedGifts {
namespace {

using Gifts = std::vector<PBGame::PBOwedGift>;
using Reward = OrderedMap<std::string, int>;

/// The settled gifts kept: far more than a player receives between two saves that reach the server.
constexpr size_t KeptSettled = 500;

/// Left unset when empty, so that a gift without one reads and writes as before.
PBString Text(std::string_view expression) { return expression.empty() ? PBString() : PBString(expression); }

// The settled list does not store the giver, so TakeOverUnknown reads it back from this prefix.
// Ids made here must keep it.
std::string_view PrefixOf(Giver giver) { return giver == Giver::Server ? "s-" : "f-"; }

Gifts& OwedBy(PBGame::PBPlayer& player, Giver giver) {
    return giver == Giver::Server ? player.OwedAdminGifts : player.OwedBuddyGifts;
}

bool Holds(const Gifts& gifts, std::string_view id) {
    return std::ranges::any_of(gifts, [id](const auto& gift) { return gift.Id == id; });
}

bool Knows(const PBGame::PBPlayer& player, std::string_view id) {
    return Holds(player.OwedAdminGifts, id) || Holds(player.OwedBuddyGifts, id) || Holds(player.SettledGifts, id);
}

// Appends at the back and drops from the front, so the list runs from oldest to newest;
// TakeOverUnknown relies on that order. With 500 kept, the 501st gift pushes out the first.
void AddSettled(PBGame::PBPlayer& player, PBGame::PBOwedGift gift) {
    player.SettledGifts.push_back(std::move(gift));
    if (player.SettledGifts.size() > KeptSettled)
        player.SettledGifts.erase(player.SettledGifts.begin(),
                                  player.SettledGifts.end() - static_cast<std::ptrdiff_t>(KeptSettled));
}

// Two 64-bit numbers, each padded to 16 hex digits, make ids long enough that devices need not
// agree on them.
std::string NewId(Giver giver) {
    static std::mt19937_64 random{(uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()};
    return fmt::format("{}{:016x}{:016x}", PrefixOf(giver), random(), random());
}

// Builds the id from the content: a server reward of 5 "a" and 2 "b" becomes "s-older-a=5-b=2".
// Two devices with the same old field thus get one id, and a merge sees one gift. The field is
// cleared even when the id is known, so the next load does not adopt it again.
void Adopt(PBGame::PBPlayer& player, Giver giver, Reward& older) {
    if (older.empty()) return;
    std::string id = fmt::format("{}older", PrefixOf(giver));
    for (const auto& [uid, amount] : older) id += fmt::format("-{}={}", uid, amount);
    if (!Knows(player, id)) OwedBy(player, giver).push_back({.Id = id, .Reward = older});
    older.clear();
}

bool HasOrder(const std::vector<PBGame::PBIAPRecord>& orders, std::string_view orderId) {
    return std::ranges::any_of(orders, [orderId](const auto& order) { return order.OrderId == orderId; });
}

}  // namespace

std::string Owe(PBGame::PBPlayer& player, Giver giver, const Reward& reward, std::string_view expression) {
    std::string id = NewId(giver);
    OwedBy(player, giver).push_back({.Id = id, .Reward = reward, .Expression = Text(expression)});
    return id;
}

std::string GrantGiftId(Giver giver, std::string_view kind, std::int64_t grantId) {
    return fmt::format("{}{}-{}", PrefixOf(giver), kind, grantId);
}

// The closing dash stops a kind from matching a longer word: "gift" does not match "s-gifts-7".
bool IsGrantOf(std::string_view id, Giver giver, std::string_view kind) {
    return id.starts_with(fmt::format("{}{}-", PrefixOf(giver), kind));
}

bool OweOnce(PBGame::PBPlayer& player, Giver giver, const std::string& id, const Reward& reward,
             std::string_view expression) {
    if (id.empty() || Knows(player, id)) return false;
    OwedBy(player, giver).push_back({.Id = id, .Reward = reward, .Expression = Text(expression)});
    return true;
}

// The pointer leads into the owed list, so it is valid only until a gift is added to or taken from
// that list.
const PBGame::PBOwedGift* FindOwed(const PBGame::PBPlayer& player, Giver giver, std::string_view id) {
    const Gifts& owed = giver == Giver::Server ? player.OwedAdminGifts : player.OwedBuddyGifts;
    const auto found = std::ranges::find_if(owed, [id](const auto& gift) { return gift.Id == id; });
    return found == owed.end() ? nullptr : &*found;
}

Reward SettleAll(PBGame::PBPlayer& player, Giver giver) {
    Reward total;
    for (const PBGame::PBOwedGift& gift : SettleAllBut(player, giver, {})) {
        for (const auto& [uid, amount] : gift.Reward) {
            int& sum = total[uid];
            // Added in 64 bits, since two large int amounts could overflow before Narrowed brings
            // the sum back to an int.
            sum = Inventory::Narrowed(int64_t{sum} + amount);
        }
    }
    return total;
}

std::vector<PBGame::PBOwedGift> SettleAllBut(PBGame::PBPlayer& player, Giver giver,
                                             const std::vector<std::string>& kept) {
    Gifts settled;
    Gifts& owed = OwedBy(player, giver);
    // The list is emptied before the walk, so that kept gifts can be pushed back, in their old
    // order, without disturbing the loop.
    for (PBGame::PBOwedGift& gift : std::exchange(owed, {})) {
        if (std::ranges::find(kept, gift.Id) != kept.end()) {
            owed.push_back(std::move(gift));
            continue;
        }
        // Copies the gift into the settled list first; the next line moves it away.
        AddSettled(player, gift);
        settled.push_back(std::move(gift));
    }
    return settled;
}

// The gift need not be owed: one credited directly is recorded too. On false the caller must not
// credit it. The arguments must not refer into the owed list, because the erase below moves or
// destroys its entries before they are read again.
bool Settle(PBGame::PBPlayer& player, Giver giver, const std::string& id, const Reward& reward,
            std::string_view expression) {
    if (id.empty() || Holds(player.SettledGifts, id)) return false;
    std::erase_if(OwedBy(player, giver), [&id](const auto& gift) { return gift.Id == id; });
    AddSettled(player, {.Id = id, .Reward = reward, .Expression = Text(expression)});
    return true;
}

// The empty reward and expression mark the gift as turned down, which TakeOverUnknown recognises.
// Settle then refuses the same id.
void Decline(PBGame::PBPlayer& player, Giver giver, const std::string& id) {
    if (id.empty() || Holds(player.SettledGifts, id)) return;
    std::erase_if(OwedBy(player, giver), [&id](const auto& gift) { return gift.Id == id; });
    AddSettled(player, {.Id = id, .Reward = {}});
}

bool TakeOverUnknown(const PBGame::PBPlayer& other, PBGame::PBPlayer& kept) {
    // A full list has let go of its oldest: what the other game settled before the oldest still kept here was known
    // here too, as a copy a little behind this game's holds it, and is not owed again.
    auto settled = other.SettledGifts.begin();
    if (kept.SettledGifts.size() >= KeptSettled) {
        const std::string& oldest = kept.SettledGifts.front().Id;
        const auto found = std::ranges::find(other.SettledGifts, oldest, &PBGame::PBOwedGift::Id);
        if (found != other.SettledGifts.end()) settled = found;
    }
    bool changed = false;
    // Knows looks at `kept` as it grows, so a gift that appears twice in `other` is taken once.
    const auto take = [&](const PBGame::PBOwedGift& gift, Giver giver) {
        if (gift.Id.empty() || Knows(kept, gift.Id)) return;
        // A gift turned down there is known here as one, so that no later login brings it back.
        if (gift.Reward.empty() && gift.Expression.empty())
            AddSettled(kept, gift);
        else
            OwedBy(kept, giver).push_back(gift);
        changed = true;
    };
    for (const auto& gift : other.OwedAdminGifts) take(gift, Giver::Server);
    for (const auto& gift : other.OwedBuddyGifts) take(gift, Giver::Friend);
    // Gifts credited in the other game are owed here, because what they gave went into that game's
    // record and not this one.
    for (const auto& gift : std::ranges::subrange(settled, other.SettledGifts.end()))
        take(gift, gift.Id.starts_with(PrefixOf(Giver::Server)) ? Giver::Server : Giver::Friend);

    // Orders from before they were recorded have no id and are left where they are.
    const auto takeOrder = [&](const PBGame::PBIAPRecord& order) {
        if (order.OrderId.empty() || HasOrder(kept.IAPHistory, order.OrderId) ||
            HasOrder(kept.OwedOrders, order.OrderId))
            return;
        kept.OwedOrders.push_back(order);
        changed = true;
    };
    std::ranges::for_each(other.IAPHistory, takeOrder);
    std::ranges::for_each(other.OwedOrders, takeOrder);
    return changed;
}

// Does nothing once both fields are empty, so it can run each time a record is loaded.
void AdoptOlderFields(PBGame::PBPlayer& player) {
    Adopt(player, Giver::Server, player.PendingAdminGifts);
    Adopt(player, Giver::Friend, player.OpenedBuddyGifts);
}

}  // namespace QFN::OwedGifts
