#pragma once

#include <string>

namespace QFN {

/// Where the point-of-interest screen opens when it is shown next, which the HUD's button and the events' pop-ups say
/// before they show it. The screen's stack of openings implements it, and the app registers it.
class IPoiScreenOpenings {
public:
    virtual ~IPoiScreenOpenings() = default;

    /// At the point of interest, or with an empty uid at the screen's own start.
    virtual void PushEntity(std::string entityUid) = 0;
};

}  // namespace QFN
