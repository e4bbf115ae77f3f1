/*
 * Ties the login's VIP count and the three claim commands to their field numbers; the claims alike
 * put Entries under 101 and Records under 103.
 */
#include "rpc/VIPMessages.h"

#include "codec/Table.h"

namespace RPC::VIP {

// Count holds an encoding of this same record, so these numbers also read the counts that saved
// games keep.
QFN_FIELDS(VIPCoinsValidation, (1, VIPCoins), (2, ClaimedLocations), (3, PhysicalInventoryItems), (4, LedgerMark),
           (5, Book), (6, TakenBackBook), (7, TakenBackMark), (8, ClaimedWonders), (9, FirstEntry), (10, Count),
           (11, Signature));
QFN_FIELDS(ExchangeItemForVIPCoins, Extends<Command::CommandBase>(), (100, ItemUid), (101, Entries), (102, ExchangeId),
           (103, Records));
QFN_FIELDS(ClaimVIPCoinsForLocation, Extends<Command::CommandBase>(), (100, LocationUid), (101, Entries),
           (103, Records));
QFN_FIELDS(ClaimVIPCoinsForWonder, Extends<Command::CommandBase>(), (100, WondersUid), (101, Entries), (103, Records));

}  // namespace RPC::VIP
