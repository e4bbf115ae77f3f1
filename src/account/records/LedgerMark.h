// What a saved game's ledger mark says of a grant's id, for the game and for the server alike.
#pragma once

#include "account/records/EconomyRecords.h"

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

}  // namespace QFN::LedgerMark
