/*
 * Numbers the grant message's fields from 100, the request's `Mark` included.
 */
#include "rpc/LedgerMessages.h"

#include "codec/Table.h"

namespace RPC::Ledger {

QFN_FIELDS(FetchGrants, Extends<Command::CommandBase>(), (100, Mark), (101, Grants), (102, Through));

}  // namespace RPC::Ledger
