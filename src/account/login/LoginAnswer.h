// What the answer to a login does to a saved game, and whose progress it makes the game go on with.
#pragma once

#include "account/player/Player.h"
#include "config/ConfigDictionary.h"
#include "config_tables/CityTables.h"
#include "rpc/CoreMessages.h"

namespace QFN {

/// How far a saved game has come. The fields are compared in this order.
struct PlayerProgress {
    int Stars = 0;
    int MaxCity = 0;
    /// The levels passed in that city.
    int MaxLevel = 0;

    auto operator<=>(const PlayerProgress&) const = default;
    [[nodiscard]] std::string ToString() const;
};

namespace LoginAnswer {

/// Nothing for a game without cities, and while the cities' config is missing.
[[nodiscard]] std::optional<PlayerProgress> TryGetPlayerProgress(
    const PBGame::PBPlayer& player, const ConfigDictionary<FBConfig::LocationConfig>& cities);

/// The player of the answer's saved game; null if it has none.
[[nodiscard]] std::shared_ptr<Player> CreatePlayer(const RPC::Core::Login& answer);
/// Applies what only the server knows, and notes the visit. True if the wallet or the inventory changed.
bool UpdateLocalPlayerWithServerData(Player& player, const RPC::Core::Login& answer);

}  // namespace LoginAnswer
}  // namespace QFN
