#pragma once

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {

/// The started game with its lessons on, for a player who wins levels of Paris and comes back to its map.
class LessonFixture : public PopupFixture {
protected:
    LessonFixture() { tutorialEnabled = true; }

    [[nodiscard]] Player& Me() { return Resolve<IPlayerManager>().Player(); }
    void Win(int first, int last) {
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<ILocationManager>(), Me(), first, last);
    }
    /// From the globe, so that the map is arrived at anew, as after a level.
    void ShowMap() {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MainScreen);
        Frames();
        Settle();
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Frames();
        Settle();
    }
};

}  // namespace QFN
