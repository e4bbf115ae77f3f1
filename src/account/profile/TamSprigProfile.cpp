/*
 * Adds visit data and trophies to the base profile's record, and can also rebuild progress from
 * the saved game. Loading a record writes the trophy counts straight into their fields, while the
 * rebuild goes through setters that mark the profile dirty only when a value differs.
 */
#include "account/profile/TamSprigProfile.h"

#include "log/BDebug.h"
#include "saved_game/PBPlayer.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

/// A city's road has at most this many levels; a higher number is a level played aside, such as a trading card's.
constexpr int RoadLevels = 100;

// Level 100 is still on the road, 101 is not.
bool IsOnTheRoad(std::string_view levelUid) { return GetIntNumber(levelUid) <= RoadLevels; }

// A null, or a text that is no number, gives 0. An integer too big for an int, or a value of
// another kind, leaves the count as it was.
void ReadCount(const Data& value, int& count) {
    if (value.IsNull() || value.IsString()) count = ParseNumber<int>(value.ToText()).value_or(0);
    if (value.IsInt() && std::in_range<int>(value.AsInt())) count = static_cast<int>(value.AsInt());
}

}  // namespace

bool TamSprigProfile::IsDirty() const {
    return Profile::IsDirty() || (UidToFriendsVisitData && UidToFriendsVisitData->IsDirty);
}

TamSprigProfile::Record TamSprigProfile::Serialize() const {
    Record record = Profile::Serialize();
    record["visit_data"] = UidToFriendsVisitData ? Data(UidToFriendsVisitData->GetJsonString()) : Data();
    record["new_trophies"] = Trophies;
    return record;
}

void TamSprigProfile::Deserialize(const Record& profileData) {
    Profile::Deserialize(profileData);
    UidToFriendsVisitData.emplace(GetConvertToString(profileData, "visit_data"));
    ReadCount(profileData.GetOr("trophies"), old_Trophies);
    ReadCount(profileData.GetOr("new_trophies"), Trophies);
}

void TamSprigProfile::SetTrophies(int trophies) {
    if (Trophies > 0 && trophies < Trophies)
        BDebug::LogError(LogCat::General, "Trophies down to {} from:{}", trophies, Trophies);
    // The lower count is stored all the same: going from 5 to 3 logs and leaves 3.
    Change(Trophies, trophies);
}

void TamSprigProfile::UpdateProfileFromGameState(const PBGame::PBPlayer& pbPlayer,
                                                 const ConfigDictionary<FBConfig::LocationConfig>& locationConfig) {
    if (pbPlayer.Locations.empty()) return BDebug::LogDebugError("UpdateProfile: pb state is empty!");
    if (locationConfig.empty()) return BDebug::LogDebugError("UpdateProfile: LocationsConfig is empty!");

    std::string lastCity(DefaultLocation), highestLevel(DefaultLevel);
    int bestOrder = 0, trophies = 0;
    for (const auto& [uid, city] : pbPlayer.Locations) {
        const FBConfig::LocationConfig config = locationConfig.Find(uid);
        if (!config || !city || !IsAnyLevelPassed(*city)) continue;
        // On equal orders the city met later wins. With orders 1, 3, 2 the second city is kept,
        // yet the third one's won stages still count as trophies.
        const bool isFurthest = config.CityOrder() >= bestOrder;
        if (isFurthest) {
            bestOrder = config.CityOrder();
            lastCity = uid;
            // Stands when none of the city's passed levels is on the road.
            highestLevel = uid + "1";
        }
        for (const auto& level : city->LevelStates) {
            trophies += level->StagesWon();
            // The last match wins, so the result depends on the order of the list.
            if (isFurthest && level->Stage > 0 && IsOnTheRoad(level->SourceUid)) highestLevel = level->SourceUid;
        }
    }
    if (!lastCity.empty()) SetLastUnlockedLocationId(lastCity);
    if (!highestLevel.empty()) SetHighestPassedLevelId(highestLevel);
    SetTrophies(trophies);
}

}  // namespace QFN
