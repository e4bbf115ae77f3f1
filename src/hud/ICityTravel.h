#pragma once

#include <string>

namespace QFN {

/// How the HUD's home button takes the player to a city: to its map, which is downloaded first if need be, or over the
/// globe, which flies there and enters it. The world implements it, and the app registers it.
class ICityTravel {
public:
    virtual ~ICityTravel() = default;

    /// Makes the city current, also when its map cannot be opened.
    virtual void OpenMapScreen(std::string cityUid) = 0;
    /// Shows the globe, which flies from one city to the other and opens the other's map.
    virtual void FlyToCity(std::string fromCityUid, std::string toCityUid) = 0;
};

}  // namespace QFN
