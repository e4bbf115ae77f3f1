/*
 * Passes one registry through the register functions of the game's parts, from the engine's own
 * classes to the social views. Game calls it with the shared registry before it loads the main
 * scene, because the classes that a template names have to be known when it is instantiated. A new
 * part needs its header above and a call below, or its classes stay unknown to the registry.
 */
#include "app/GameTypes.h"

#include "actions/FeatureActions.h"
#include "app/AppTypes.h"
#include "assets/AssetsTypes.h"
#include "board/render/BoardServices.h"
#include "config/local/LocalConfigObjects.h"
#include "core/CoreTypes.h"
#include "economy/ui/EconomyTypes.h"
#include "engine/Engine.h"
#include "hud/HudTypes.h"
#include "level/LevelTypes.h"
#include "liveops/daily/ui/DailyEventTypes.h"
#include "liveops/events/ui/EventTypes.h"
#include "liveops/leaderboards/LeaderboardTypes.h"
#include "liveops/quests/QuestTypes.h"
#include "liveops/races/ui/RaceUiTypes.h"
#include "social/SocialViewTypes.h"
#include "social/teams/TeamTypes.h"
#include "tutorial/TutorialTypes.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/localization/LocalizedComponents.h"
#include "ui/widgets/WidgetTypes.h"
#include "world/globe/GlobeTypes.h"
#include "world/map/MapTypes.h"
#include "world/passport/PassportTypes.h"

namespace QFN {

void RegisterGameTypes(TypeRegistry& registry) {
    // Alone among these calls it takes no registry, so what it registers does not go through the
    // `registry` argument.
    RegisterFeatureActions();
    RegisterEngineTypes(registry);
    LocalConfigs::RegisterLocalConfigTypes(registry);
    RegisterCoreTypes(registry);
    Match3::RegisterBoardViewTypes(registry);
    RegisterAssetsTypes(registry);
    // The app's own classes, with those of the debug panels and the level editor.
    RegisterAppTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterLocalizationTypes(registry);
    RegisterMapTypes(registry);
    RegisterPassportTypes(registry);
    RegisterWidgetTypes(registry);
    RegisterGlobeTypes(registry);
    RegisterLevelPlayTypes(registry);
    RegisterHudTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterQuestTypes(registry);
    RegisterEventTypes(registry);
    RegisterRaceUiTypes(registry);
    RegisterDailyTypes(registry);
    RegisterLeaderboardTypes(registry);
    RegisterTeamTypes(registry);
    RegisterTutorialTypes(registry);
    RegisterSocialViewTypes(registry);
}

}  // namespace QFN
