/*
 * Puts the UI types of the races into the registry it is given, in one call. The types are grouped
 * by role: pictures and visual settings, progress bars, leaderboard rows with their prizes and
 * blocks, pop-up presenters, and last the start-level panel, debug panel and HUD.
 */
#include "liveops/races/ui/RaceUiTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/races/ui/EventPictureRenderer.h"
#include "liveops/races/ui/RaceCompetitionModal.h"
#include "liveops/races/ui/RaceEventDebugPanel.h"
#include "liveops/races/ui/RaceEventHud.h"
#include "liveops/races/ui/RaceInfoModal.h"
#include "liveops/races/ui/RaceLeaderboardViews.h"
#include "liveops/races/ui/RaceProgressRenderers.h"
#include "liveops/races/ui/StartLevelRaceEventPanel.h"

namespace QFN {

void RegisterRaceUiTypes(TypeRegistry& registry) {
    registry.Add<VisualType_SpritePair, StringGameObjectPair, RaceEventVisualConfig, EventPictureRenderer>();
    // The first type is abstract, since IsVictoryRow is pure in it; the two others name it as
    // their base in Describe.
    registry.Add<RaceProgressBarRenderer, RaceEventRaceProgressBarRenderer, FoodCarnivalRaceProgressBarRenderer>();
    // Some of these, such as RaceEventPlayerView, add nothing to their base, yet each is listed as
    // a type of its own.
    registry
        .Add<RaceCompetitionPlayerView, RaceEventPlayerView, FoodCarnivalPlayerView, RaceCompetitionPrizeWidget,
             RaceEventPrizeWidget, FoodCarnivalPrizeWidget, RaceCompetitionLeaderboardView, RaceEventLeaderboardView,
             FoodCarnivalLeaderboardView, DiscoRushPlayerView, DiscoRushPrizeWidget, DiscoRushLeaderboardView>();
    registry.Add<RaceCompetitionModalViewPresenter, RaceButtonHoldersModalViewPresenter, RaceEventModalViewPresenter,
                 FoodCarnivalModalViewPresenter, DiscoRushModalViewPresenter, RaceCompetitionInfoModalViewPresenter,
                 RaceEventInfoModalViewPresenter, FoodEventInfoModalViewPresenter, DiscoRushInfoModalViewPresenter>();
    registry.Add<StartLevelEventPanelPlayerView, StartLevelRaceEventPanel, RaceEventDebugPanel, RaceEventHud>();
}

}  // namespace QFN
