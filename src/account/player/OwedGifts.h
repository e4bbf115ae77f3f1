#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "saved_game/PBPlayer.h"

namespace QFN {

/// What the saved game owes the player from the moment a giver let go of a gift until the game credits it, kept so
/// that each gift is credited once for the account, whichever of its devices' games the login keeps.
namespace OwedGifts {

enum class Giver { Server, Friend };

/// Owes `reward`, and what `expression` does, under an id that no other gift has, and returns that id.
std::string Owe(PBGame::PBPlayer& player, Giver giver, const OrderedMap<std::string, int>& reward,
                std::string_view expression = {});
/// The id under which the saved game owes a grant of the server's ledger, of that kind: the same for the grant on every
/// device.
std::string GrantGiftId(Giver giver, std::string_view kind, std::int64_t grantId);
/// Whether `id` is that of a grant of that kind.
[[nodiscard]] bool IsGrantOf(std::string_view id, Giver giver, std::string_view kind);
/// Owes `reward` and `expression` under `id`, unless the saved game knows a gift of that id, owed or settled; true when
/// it was owed now.
bool OweOnce(PBGame::PBPlayer& player, Giver giver, const std::string& id, const OrderedMap<std::string, int>& reward,
             std::string_view expression = {});
/// The gift that the saved game owes under `id`, if it still owes it.
[[nodiscard]] const PBGame::PBOwedGift* FindOwed(const PBGame::PBPlayer& player, Giver giver, std::string_view id);

/// Takes every gift that the giver left owed and returns what they give together; they count as credited.
OrderedMap<std::string, int> SettleAll(PBGame::PBPlayer& player, Giver giver);
/// Takes every gift that the giver left owed but those of `kept`, and returns them; they count as credited.
std::vector<PBGame::PBOwedGift> SettleAllBut(PBGame::PBPlayer& player, Giver giver,
                                             const std::vector<std::string>& kept);
/// Counts the gift as credited with `reward` and `expression`, unless it was settled before, which the answer tells.
[[nodiscard]] bool Settle(PBGame::PBPlayer& player, Giver giver, const std::string& id,
                          const OrderedMap<std::string, int>& reward, std::string_view expression = {});
/// The player turned the gift down: it is settled with nothing.
void Decline(PBGame::PBPlayer& player, Giver giver, const std::string& id);

/// Owes in `kept` every gift and order that `other` knows of and `kept` does not, so that the game which a login
/// keeps credits what the other game credited or still owed, and nothing that it credited itself. True when `kept`
/// changed.
bool TakeOverUnknown(const PBGame::PBPlayer& other, PBGame::PBPlayer& kept);
/// Gives what older files hold without ids an id made of its content, the same on every device.
void AdoptOlderFields(PBGame::PBPlayer& player);

}  // namespace OwedGifts
}  // namespace QFN
