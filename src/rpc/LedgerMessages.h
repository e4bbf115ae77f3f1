// The server's grants: what it gave the player, each under an id of its own, until a save holds it.
#pragma once

#include "rpc/CommandBase.h"
#include "saved_game/EconomyRecords.h"

namespace RPC::Ledger {

/// Hands over every grant of the player that `Mark` does not hold, lowest id first. `Through` is the highest id that
/// the server issued to the player: once the game holds every grant of the reply, it holds every id up to there.
struct FetchGrants : Command::CommandBase {
    PBGame::PBLedger Mark;
    std::vector<PBGame::PBGrant> Grants;
    std::int64_t Through = 0;
};
QFN_RECORD(FetchGrants);

}  // namespace RPC::Ledger
