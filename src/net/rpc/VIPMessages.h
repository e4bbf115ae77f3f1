// The claims of VIP coins, whose count the server keeps. The only answer to a claim is its status.
#pragma once

#include "net/rpc/CommandBase.h"

namespace RPC::VIP {

/// Replaces the player's own state at login. `PhysicalInventoryItems` maps an item to its count in decimal.
/// `LedgerMark` is the highest id of the server's ledger that the count takes in: a saved game that holds a higher one
/// knows more than the server, which has lost its database, and keeps its own count.
struct VIPCoinsValidation {
    int VIPCoins = 0;
    std::vector<std::string> ClaimedLocations;
    QFN::OrderedMap<std::string, std::string> PhysicalInventoryItems;
    std::int64_t LedgerMark = 0;
};
QFN_RECORD(VIPCoinsValidation);

struct ExchangeItemForVIPCoins : Command::CommandBase {
    QFN::PBString ItemUid;
};
QFN_RECORD(ExchangeItemForVIPCoins);

struct ClaimVIPCoinsForLocation : Command::CommandBase {
    QFN::PBString LocationUid;
};
QFN_RECORD(ClaimVIPCoinsForLocation);

struct ClaimVIPCoinsForWonder : Command::CommandBase {
    std::vector<std::string> WondersUid;
};
QFN_RECORD(ClaimVIPCoinsForWonder);

}  // namespace RPC::VIP
