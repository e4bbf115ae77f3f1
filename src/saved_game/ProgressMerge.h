// The better progress of two saved games of one account, for the game and for the server alike.
#pragma once

#include "saved_game/PBPlayer.h"

namespace QFN::ProgressMerge {

/// Gives `into` what `from` reached and `into` has not: per level the better result, and the cards, wonders, points of
/// interest, pals and lessons that a player can only gain. Everything else stays `into`'s: what
/// is spent (the wallet, the inventory, a city's resources), what pays out when it completes (quests, objectives,
/// pending rewards, events), and what has ids, which the ledger merges. True when `into` changed.
bool TakeBetter(PBGame::PBPlayer& into, const PBGame::PBPlayer& from);
/// Whether `TakeBetter` would change `into`.
[[nodiscard]] bool Adds(const PBGame::PBPlayer& into, const PBGame::PBPlayer& from);

}  // namespace QFN::ProgressMerge
