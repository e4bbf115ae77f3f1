// The claims of VIP coins. Only a claim that `IsConfirmed` counts.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/VIPMessages.h"

namespace QFN {

class ClaimVIPCoinsForLocationCommand
    : public RpcCommand<RPC::VIP::ClaimVIPCoinsForLocation, &RPC::VIP::ClaimVIPCoinsForLocation::LocationUid> {};

class ClaimVIPCoinsForWonderCommand
    : public RpcCommand<RPC::VIP::ClaimVIPCoinsForWonder, &RPC::VIP::ClaimVIPCoinsForWonder::WondersUid> {};

/// The item, and the exchange's id, under which the server answers a repeat as the first.
class ExchangeItemForVIPCoinsCommand
    : public RpcCommand<RPC::VIP::ExchangeItemForVIPCoins, &RPC::VIP::ExchangeItemForVIPCoins::ItemUid,
                        &RPC::VIP::ExchangeItemForVIPCoins::ExchangeId> {};

}  // namespace QFN
