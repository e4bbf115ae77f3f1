// What a saved game's ledger mark says of a grant's id, for the game and for the server alike.
#pragma once

#include <span>

#include "saved_game/EconomyRecords.h"

namespace QFN::LedgerMark {

/// Ids held above `Through` at most: those that came before a fetch told what lies below them.
inline constexpr size_t MostAbove = 256;

[[nodiscard]] bool Holds(const PBGame::PBLedger& ledger, std::int64_t id);
/// Counts the grant as held. False when it was held already, or when `Above` is full: the grant is then left to a
/// fetch, which closes `Above` up first.
[[nodiscard]] bool Take(PBGame::PBLedger& ledger, std::int64_t id);
/// Every id up to `through` is held, as a fetch tells once the game took all that it handed over up to there.
void HoldThrough(PBGame::PBLedger& ledger, std::int64_t through);
/// The highest id that the mark holds.
[[nodiscard]] std::int64_t Highest(const PBGame::PBLedger& ledger);

/// Signed records that a saved game keeps at most, the latest; a database put back from a copy older than those holds
/// the rest.
inline constexpr size_t MostKept = 512;
/// Keeps a grant or an order that the server signed, once, among the saved game's records for handing back. One that
/// carries no signature is not kept: no server would take it back.
void KeepRecord(PBGame::PBLedger& ledger, const PBGame::PBGrant& record);

/// What a server knows of its count of the player's VIP coins: the database that keeps it, the highest entry that it
/// takes in, the latest game's count that it took back after it lost its database before, and the lowest mark that the
/// database knows: its first entry, or the mark of a game of before the books that it took back.
struct VIPBooks {
    std::int64_t book = 0, mark = 0, takenBackBook = 0, takenBackMark = 0, firstEntry = 0;
};
/// Whether the game's count of VIP coins holds what the server lost: it was made by another database of the server's,
/// later than any count that the server took back from there. A game of before the books knows only its mark: one
/// above the server's, or below every mark that a database with books knows and later than its last count taken back,
/// was made by a database that the server lost.
[[nodiscard]] bool CountsWhatTheServerLost(const PBGame::PBLedger& ledger, const VIPBooks& server);
/// The wallet counts these VIP entries, which the game credited itself; the signed records among `records` of those
/// entries are kept for handing back.
void TakeVIP(std::optional<PBGame::PBLedger>& ledger, std::span<const std::int64_t> entries,
             std::span<const PBGame::PBGrant> records = {});
/// Whether the wallet's count of VIP coins holds what a claim's answer names: the login that last counted it took the
/// entry in, or the game credited it itself. An entry of 0 is a claim that the server counted before it kept entries,
/// and a login since with it. With no entry at all, from a server of before the ledger, the claim is the game's to
/// credit.
[[nodiscard]] bool CountsVIP(const std::optional<PBGame::PBLedger>& ledger, std::span<const std::int64_t> entries);

}  // namespace QFN::LedgerMark
