// The server's grants.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/LedgerMessages.h"

namespace QFN {

class FetchGrantsCommand : public RpcCommand<RPC::Ledger::FetchGrants, &RPC::Ledger::FetchGrants::Mark> {};

}  // namespace QFN
