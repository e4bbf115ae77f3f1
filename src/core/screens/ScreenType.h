#pragma once

#include "base/Enum.h"

namespace QFN {

/// The full screens. A member's name is the screen's uid in configs. Test the groups at the end with HasAny;
/// MapOrMayor holds the screens where the HUD's feature buttons stand.
QFN_FLAGS(ScreenType, int, None = 0, LoadingScreen = 1, MainScreen = 2, WorldCityScreen = 4, MapScreen = 8,
          PassportScreen = 16, HelpingHands = 32, LevelScreen = 64, DebugScreen = 128, POIScreen = 256, IAPStore = 512,
          VisitFriendScreen = 2048, LandingScreen = 4096, SideMapLevelScreen = 8192, SideMapScreen = 16384,
          MayorScreen = 32768, MayorLevelScreen = 65536, SideMap = SideMapLevelScreen | SideMapScreen,
          Mayor = MayorScreen | MayorLevelScreen, Map = MapScreen | SideMapScreen | MayorScreen,
          MapOrMayor = MapScreen | MayorScreen,
          Levels = LevelScreen | HelpingHands | SideMapLevelScreen | MayorLevelScreen, All = -1);

}  // namespace QFN
