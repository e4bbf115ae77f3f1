// The player's way through the cities, as the shared services and views and the features below the world read it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Signal.h"

namespace PBGame {
struct LevelState;
}

namespace QFN {

class ILocation;
struct LevelLocationInfo;

using LevelStatePtr = std::shared_ptr<PBGame::LevelState>;

/// Implemented by the city registry (`LocationManager`), which the global context holds under this key as well.
class ILocationProgress {
public:
    virtual ~ILocationProgress() = default;

    /// Null for an unknown city.
    [[nodiscard]] virtual std::shared_ptr<ILocation> GetLocationByUid(std::string_view cityUid) = 0;
    /// The city's name in the player's language; none for an unknown city.
    [[nodiscard]] virtual std::optional<std::string> GetLocalizedLocationName(std::string_view cityUid) = 0;
    /// An empty text for a level of no city.
    [[nodiscard]] virtual std::string GetLocationUidByLevelUid(std::string_view levelUid) const = 0;
    /// 0 for an unknown city.
    [[nodiscard]] virtual int GetLocationOrder(std::string_view cityUid) const = 0;
    /// The first city if none has that order.
    [[nodiscard]] virtual std::string GetLocationUidByOrder(int order) const = 0;
    [[nodiscard]] virtual LevelLocationInfo GetLevelLocationByHashCode(int hash) const = 0;
    /// Gives the city its level and card states, unless it has them.
    virtual void InitStateOfLocation(std::string_view cityUid) = 0;

    [[nodiscard]] virtual bool IsLocationUnlocked(std::string_view cityUid) const = 0;
    [[nodiscard]] virtual const std::vector<std::string>& GetListOfUnlockedLocations() = 0;
    [[nodiscard]] virtual int GetUnlockedLocationsCount() = 0;
    [[nodiscard]] virtual std::string GetLastUnlockedLocation() = 0;
    /// True only of the city after the last unlocked one.
    [[nodiscard]] virtual bool IsLocationAvailableForPreview(std::string_view cityUid) = 0;
    /// The last unlocked city if all are completed.
    [[nodiscard]] virtual std::string GetFirstUncompletedLocationUid() = 0;

    /// 0 for a level of no city, and -1 for one without a state.
    [[nodiscard]] virtual int GetLevelStage(std::string_view levelUid) = 0;
    /// Null for a level of no city, or one without a state.
    [[nodiscard]] virtual LevelStatePtr GetLevelState(std::string_view levelUid) = 0;
    [[nodiscard]] virtual std::string GetHighestPassedLevelUid(std::string_view cityUid) = 0;
    /// One less than the state's type: -2 for no card, 3 for an accepted one.
    [[nodiscard]] virtual int GetCardState(std::string_view cityUid, std::string_view cardUid) = 0;
    /// Whether the map is moving to a level, or coins fly to the wallet; pop-ups wait for both.
    [[nodiscard]] virtual bool IsMoveToLevelInProgress() const = 0;
    [[nodiscard]] virtual bool IsCoinsFlightActive() const = 0;

    /// The level's state (which may be null), whether a new stage was reached, and whether the level had been started.
    Signal<const LevelStatePtr&, bool, bool> LevelPassed;
    Signal<const std::string&> LocationUnlocked;
    Signal<> LocationsDataUpdated;
};

}  // namespace QFN
