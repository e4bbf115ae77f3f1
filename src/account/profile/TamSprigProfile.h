#pragma once

#include "account/profile/FriendsVisitInfo.h"
#include "account/profile/Profile.h"
#include "config/ConfigDictionary.h"
#include "config_tables/CityTables.h"

namespace PBGame {
struct PBPlayer;
}

namespace QFN {

/// The player's own profile, with what only this game has. Owned by the account manager.
class TamSprigProfile final : public Profile {
public:
    [[nodiscard]] bool IsDirty() const override;
    [[nodiscard]] Record Serialize() const override;
    void Deserialize(const Record& profileData) override;

    void AddTrophy() { Set(Trophies, Trophies + 1); }
    /// A drop is logged.
    void SetTrophies(int trophies);
    /// Takes the last city, the highest level and the trophies from the saved game.
    void UpdateProfileFromGameState(const PBGame::PBPlayer& pbPlayer,
                                    const ConfigDictionary<FBConfig::LocationConfig>& locationConfig);

    std::optional<FriendsVisitInfo> UidToFriendsVisitData;
    /// One for each stage won.
    int Trophies = 0;
    /// What an older record counted. Read, but never written.
    int old_Trophies = 0;
};

}  // namespace QFN
