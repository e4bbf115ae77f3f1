// An item that the server's ledger gives a player, as a pack, a link or a friend's gift would.
#pragma once

#include "codec/Codec.h"
#include "saved_game/EconomyRecords.h"
#include "server/Backend.h"

namespace QFN {

/// Enters a grant of `count` of the item into the player's ledger, above every id that it holds.
inline void GrantLedgerItem(Server::Backend& backend, const std::string& uid, const std::string& item, int count) {
    const int64_t id = backend.Query("SELECT coalesce(max(id), 0) + 1 AS id FROM grants").front()["id"].AsInt();
    const PBGame::PBGrant grant{.Id = id, .Kind = "gift", .Reward = {{item, count}}};
    backend.Query("INSERT INTO grants (id, uid, kind, detail, record) VALUES (?1, ?2, 'gift', '', ?3)",
                  {id, uid, Codec::Encode(grant)});
}

}  // namespace QFN
