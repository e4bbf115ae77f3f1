/*
 * Applies a login answer to a saved game and measures how far a game has come. CreatePlayer builds
 * a player from the answer's own saved game and runs it through UpdateLocalPlayerWithServerData,
 * the same step that corrects a player already in use. That step notes the visit first, then
 * overwrites the wallet, the VIP ledger, the claims and the inventory counts in the player's
 * record. TryGetPlayerProgress only reads a record, so two games can be compared without changing
 * either.
 */
#include "account/login/LoginAnswer.h"

#include "account/profile/Profile.h"
#include "core/Util.h"
#include "log/BDebug.h"
#include "saved_game/GameSerializer.h"
#include "saved_game/LedgerMark.h"

namespace QFN {

std::string PlayerProgress::ToString() const {
    return fmt::format("Stars: {}; MaxCity: {}, MaxLevel: {}", Stars, MaxCity, MaxLevel);
}

namespace LoginAnswer {
namespace {

// Sets only the bought part of a currency. One that the wallet lacks, or whose amount is absent or
// not a number, is left alone and does not count as a change.
bool UpdateWallet(PBGame::PBWallet& wallet, const OrderedMap<std::string, std::string>& boughtAmounts) {
    bool changed = false;
    for (const char* uid : {"premium", "regular", "life"}) {
        PBGame::PBWalletCurrency* currency = wallet.WalletCurrency.Find(uid);
        const auto bought = ParseNumber<int64_t>(boughtAmounts.GetOr(uid));
        if (currency && bought) changed |= std::exchange(currency->Bought, *bought) != *bought;
    }
    return changed;
}

bool ValidateVIPCoins(PBGame::PBPlayer& record, const std::optional<RPC::VIP::VIPCoinsValidation>& validation) {
    if (!validation) {
        BDebug::LogDebugError("Can't validate vip coins, VIPCoinsValidation is missing in login responce");
        return false;
    }
    // The server lost its database since the last login that counted this game's coins: the game keeps its own count,
    // and its next save hands it back.
    if (!record.Ledger) record.Ledger.emplace();
    PBGame::PBLedger& ledger = *record.Ledger;
    const LedgerMark::VIPBooks server{.book = validation->Book,
                                      .mark = validation->LedgerMark,
                                      .takenBackBook = validation->TakenBackBook,
                                      .takenBackMark = validation->TakenBackMark,
                                      .firstEntry = validation->FirstEntry};
    // Has to see the ledger before the lines below overwrite its mark and book. When it holds, the
    // VIP coins, claims and inventory all stay as the game has them, and no change is reported.
    if (LedgerMark::CountsWhatTheServerLost(ledger, server)) return false;
    ledger.VIPMark = validation->LedgerMark;
    ledger.VIPBook = validation->Book;
    ledger.VIPCount = validation->Count;
    ledger.VIPCountSignature = validation->Signature;
    // The server's count has replaced the game's, so entries up to its mark go and later ones
    // stay: with a mark of 40, ids 38 and 40 are erased and 41 is kept.
    std::erase_if(ledger.VIPTaken, [&](std::int64_t id) { return id <= validation->LedgerMark; });
    const auto [vip, isNew] = record.Wallet->WalletCurrency.try_emplace("vip");
    bool changed = !isNew && vip->second.Earned != validation->VIPCoins;
    // Replaces the whole entry, so whatever else it held falls back to its default.
    vip->second = {.Earned = validation->VIPCoins};
    // A city whose claim the game sent and whose reward it has not credited stays unclaimed, so that its page offers
    // the rest of the reward; the claim's coins are in the count now.
    record.ClaimedLocations.clear();
    for (const std::string& city : validation->ClaimedLocations) {
        if (bool* isCounted = ledger.CityClaims.Find(city))
            *isCounted = true;
        else
            record.ClaimedLocations.push_back(city);
    }
    // A wonder's claim whose answer never came is in the server's count, and so in the game's now: sent again after the
    // server lost its database, it would be paid twice.
    std::erase_if(record.NotValidatedVIPWonders,
                  [&](const std::string& uid) { return std::ranges::count(validation->ClaimedWonders, uid) > 0; });

    // Items that the answer does not list keep their count. One that the record lacked is added
    // and counts as a change, even at zero.
    for (const auto& [uid, text] : validation->PhysicalInventoryItems) {
        const auto count = ParseNumber<int>(text);
        if (!count) continue;
        const auto [item, isNewItem] = record.Inventory->PlayerItems.try_emplace(uid);
        changed |= std::exchange(item->second, *count) != *count || isNewItem;
    }
    return changed;
}

bool UpdatePlayerWallets(PBGame::PBPlayer& record, const RPC::Core::Login& answer) {
    // Kept in a variable so that both updates run whatever either returns; the order of the
    // operands below matters for the same reason.
    const bool walletChanged = UpdateWallet(*record.Wallet, answer.Wallet);
    return ValidateVIPCoins(record, answer.VIPCoinsValidation) || walletChanged;
}

// Counts whole days by the server's clock: a gap of two and a half days gives 2. A first visit, or
// a stored time later than the server's, gives 0. The new time is stored in every case.
void NoteVisit(Player& player, double serverTime) {
    const double lastVisit = std::exchange(player.PlayerDO().LastVisitTimeStamp, serverTime);
    const bool isKnown = lastVisit > 0 && lastVisit <= serverTime;
    const double days = isKnown ? (serverTime - lastVisit) / Util::SECONDS_IN_A_DAY : 0;
    player.DaysSinceLastVisit = static_cast<int>(std::min<double>(days, INT_MAX));
}

}  // namespace

std::optional<PlayerProgress> TryGetPlayerProgress(const PBGame::PBPlayer& player,
                                                   const ConfigDictionary<FBConfig::LocationConfig>& cities) {
    if (player.Locations.empty() || cities.IsMissing()) return std::nullopt;
    PlayerProgress progress;
    for (const auto& [uid, city] : player.Locations) {
        // Stars add up over all cities, even those without a config; the checks after the inner
        // loop only decide which city sets MaxCity and MaxLevel.
        if (!city) continue;
        int passed = 0;
        for (const auto& level : city->LevelStates) {
            progress.Stars += level->StagesWon();
            passed += level->Stage >= 1;
        }
        const FBConfig::LocationConfig config = cities.Find(uid);
        // The furthest city with a passed level wins, whatever the order of the map: with 10
        // levels passed in city 3 and 2 in city 5, the result is MaxCity 5 and MaxLevel 2.
        if (!config || !Profile::IsAnyLevelPassed(*city) || config.CityOrder() < progress.MaxCity) continue;
        progress.MaxCity = config.CityOrder();
        progress.MaxLevel = passed;
    }
    return progress;
}

std::shared_ptr<Player> CreatePlayer(const RPC::Core::Login& answer) {
    if (!answer.SavedGame) return nullptr;
    auto player = std::make_shared<Player>(GameSerializer::Snapshot(*answer.SavedGame));
    UpdateLocalPlayerWithServerData(*player, answer);
    player->PlayerDO().InstallDate = answer.InstallDate;
    // Comes after the server's wallet and inventory are in the record, so that the economy is
    // updated from the corrected amounts.
    player->UpdateEconomy();
    return player;
}

bool UpdateLocalPlayerWithServerData(Player& player, const RPC::Core::Login& answer) {
    NoteVisit(player, static_cast<double>(answer.ResponseStatus.ServerTime));
    return UpdatePlayerWallets(player.PlayerDO(), answer);
}

}  // namespace LoginAnswer
}  // namespace QFN
