// The claims of VIP coins, whose count the server keeps.
#pragma once

#include "rpc/CommandBase.h"
#include "saved_game/EconomyRecords.h"

namespace RPC::VIP {

/// Replaces the player's own state at login. `PhysicalInventoryItems` maps an item to its count in decimal.
/// `LedgerMark` is the highest id of the server's ledger that the count takes in: a saved game that holds a higher one
/// knows more than the server, which has lost its database, and keeps its own count.
struct VIPCoinsValidation {
    int VIPCoins = 0;
    std::vector<std::string> ClaimedLocations;
    QFN::OrderedMap<std::string, std::string> PhysicalInventoryItems;
    std::int64_t LedgerMark = 0;
    /// The database that keeps the count, and the latest game's count that it took back after it lost its own.
    std::int64_t Book = 0;
    std::int64_t TakenBackBook = 0;
    std::int64_t TakenBackMark = 0;
    /// The wonders whose coins the count holds, as `ClaimedLocations` are the cities'.
    std::vector<std::string> ClaimedWonders;
    /// The lowest mark that the database knows: its first entry of the player's, or the mark of a game of before the
    /// books whose count it took back. 0 when it knows none.
    std::int64_t FirstEntry = 0;
    /// This very record as the server encoded it with `Count` and `Signature` empty, and the server's signature of it
    /// for the player: the game keeps both as told, and a server that lost its database takes back only a count that
    /// it signed.
    QFN::Bytes Count;
    QFN::Bytes Signature;
};
QFN_RECORD(VIPCoinsValidation);

/// A claim's answer names the ledger's entries of what it gave, which the game's count then holds: one for each city,
/// wonder or exchange that it names, 0 for one that the server counted before it kept entries, and `Records` the signed
/// record of each named entry, which the saved game keeps to hand back to a server that lost it. An exchange under an
/// id that the server answered before is answered as it was then, and gives nothing more.
struct ExchangeItemForVIPCoins : Command::CommandBase {
    QFN::PBString ItemUid;
    std::vector<std::int64_t> Entries;
    std::vector<PBGame::PBGrant> Records;
    QFN::PBString ExchangeId;
};
QFN_RECORD(ExchangeItemForVIPCoins);

struct ClaimVIPCoinsForLocation : Command::CommandBase {
    QFN::PBString LocationUid;
    std::vector<std::int64_t> Entries;
    std::vector<PBGame::PBGrant> Records;
};
QFN_RECORD(ClaimVIPCoinsForLocation);

struct ClaimVIPCoinsForWonder : Command::CommandBase {
    std::vector<std::string> WondersUid;
    std::vector<std::int64_t> Entries;
    std::vector<PBGame::PBGrant> Records;
};
QFN_RECORD(ClaimVIPCoinsForWonder);

}  // namespace RPC::VIP
