/*
 * Gives the type registry the classes and data types that the live events' views are built from,
 * in one function made of independent Add calls. Types are passed as template arguments, so a new
 * one needs both its header included above and its name in one of the lists. Several of them, such
 * as GameEventIcon and SideMapLeaderboardViewPresenter, have a static Describe that names their
 * members and base type.
 */
#include "liveops/events/ui/EventTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/sidemap/SideMapLeaderboard.h"
#include "liveops/events/ui/ClockCountdownTextInitializer.h"
#include "liveops/events/ui/CollectEventTileAmountFleeting.h"
#include "liveops/events/ui/GameEventFlyingTile.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "liveops/events/ui/Jigsaw.h"
#include "liveops/events/ui/hud/CollectGameEventRewardController.h"
#include "liveops/events/ui/hud/CompetitionGameEventHudWidget.h"
#include "liveops/events/ui/hud/EventHudManager.h"
#include "liveops/events/ui/hud/EventTopBarWidget.h"
#include "liveops/events/ui/hud/GameEventDebugPanel.h"
#include "liveops/events/ui/hud/GameEventsHudController.h"
#include "liveops/events/ui/hud/SideMapEventHud.h"
#include "liveops/events/ui/hud/UnifiedGameEventWidget.h"
#include "liveops/events/ui/popups/CompetitionEventGenericModal.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "liveops/events/ui/popups/CompetitionEventPromotionDemotionModal.h"
#include "liveops/events/ui/popups/DailyCollectGameEventModal.h"
#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "liveops/events/ui/popups/EventLeaderboardScrollView.h"
#include "liveops/events/ui/popups/GameEventModal.h"
#include "liveops/events/ui/popups/GameEventVictoryModal.h"

namespace QFN {

void RegisterEventTypes(TypeRegistry& registry) {
    // GameEventIcon looks up another GameEventIcon on its child node, so one registered type
    // serves both the outer and the nested icon.
    registry
        .Add<GameEventIcon, InfoController, RewardInfoController, StageInfoController, CollectEventTileAmountFleeting,
             GameEventViewPresenter, GameEventVictoryView, GameEventVictoryViewPresenter, GameEventsHudController,
             UnifiedGameEventWidget, CompetitionGameEventHudWidget, GameEventDebugPanel,
             CollectGameEventRewardController, DailyCollectGameEventViewPresenter, EventTopBarWidget>();
    // Settings data is registered alongside the views. The nested TileKindSpritePair is listed in
    // its own right, next to the GameEventSettings that encloses it.
    registry.Add<GameEventSettings, GameEventSettings::TileKindSpritePair, SideMapLevelConfig, SideMapLevelsConfig,
                 EndGameEventSettings, SideMapEventHud, EventHudAssetReference, EventHudManager>();
    // ClockCountdownTextInitializer is found by type on GameEventIcon's timer node, which
    // refreshes it when the timer comes back into view.
    registry.Add<EventGenericModalPaletteSettings, TextSpriteAsset, ClockCountdownTextInitializer>();
    registry.Add<JigsawPieceView, JigsawRevealAnimator, JigsawView, JigsawDailyEventView, GameEventFlyingTile>();
    registry.Add<CompetitionEventGenericModalPaletteApplier, CompetitionEventView, CompetitionEventGenericViewPresenter,
                 LeagueTopRewardItem, CompetitionInfoLayout, CompetitionInfoLayoutGenericInitializable,
                 CompetitionEventInfoViewPresenter, CompetitionEventRulesViewPresenter,
                 CompetitionEventLeagueRewardsViewPresenter>();
    // Base and derived presenters are listed separately: SideMapLeaderboardViewPresenter extends
    // EventLeaderboardViewPresenter, and naming one does not stand in for the other.
    registry
        .Add<EventLeaderboardItemSettings, EventLeaderboardItemView, EventLeaderboardBorderItemView,
             EventLeaderboardPromotionItemView, EventLeaderboardDemotionItemView, EventLeaderboardFireLeagueItemView,
             EventLeaderboardDotsItemView, EventLeaderboardScrollView, EventLeaderboardHeaderPanel,
             EventLeaderboardTopPanel, EventLeaderboardViewPresenter, SideMapLeaderboardViewPresenter>();
    registry.Add<CompetitionEventPromotionDemotionViewPresenter>();
}

}  // namespace QFN
