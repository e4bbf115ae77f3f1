#include "net/rpc/VIPMessages.h"

#include "codec/Table.h"

namespace RPC::VIP {

QFN_FIELDS(VIPCoinsValidation, (1, VIPCoins), (2, ClaimedLocations), (3, PhysicalInventoryItems), (4, LedgerMark));
QFN_FIELDS(ExchangeItemForVIPCoins, Extends<Command::CommandBase>(), (100, ItemUid));
QFN_FIELDS(ClaimVIPCoinsForLocation, Extends<Command::CommandBase>(), (100, LocationUid));
QFN_FIELDS(ClaimVIPCoinsForWonder, Extends<Command::CommandBase>(), (100, WondersUid));

}  // namespace RPC::VIP
