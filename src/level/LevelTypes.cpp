/*
 * Hands the type registry the classes that a level's screen is built from, in one function of
 * grouped calls. The types are passed as template arguments, so no object of them is made here,
 * and the includes bring in their definitions, because the header names just the registry. The
 * list reaches past the level's own folder: store offers, social panels, video sharing and avatars
 * are added beside the controllers. Next to components it names settings and a nested data type,
 * which are registered in the same way.
 */
#include "level/LevelTypes.h"

#include "level/views/AssistValuesPanelController.h"

#include "economy/store/MarketItemView.h"
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "engine/runtime/TypeRegistry.h"
#include "level/GameController.h"
#include "level/HelpingHandsLevelController.h"
#include "level/LevelController.h"
#include "level/LevelControllerReferenceProxy.h"
#include "level/SideMapEventLevelController.h"
#include "level/SwapMachine.h"
#include "level/helpinghands/DailyEventHelpingHandsAdapter.h"
#include "level/helpinghands/HelpingHandsAnimationSettings.h"
#include "level/helpinghands/HelpingHandsContentController.h"
#include "level/popups/BuyBoost.h"
#include "level/popups/GameEventLoseLevelWarning.h"
#include "level/popups/LevelStartDescription.h"
#include "level/popups/LevelSuccessViewPresenter.h"
#include "level/popups/OutOfMovesViewPresenter.h"
#include "level/popups/UseBoost.h"
#include "level/screen/Boosts.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/InputController.h"
#include "level/screen/LevelRevealer.h"
#include "level/screen/LevelScreenPresenter.h"
#include "level/screen/TurnsPanel.h"
#include "level/start/BoosterView.h"
#include "level/start/StartLevelAdReward.h"
#include "level/start/StartLevelCompetitionEventPanel.h"
#include "level/start/StartLevelModal.h"
#include "level/views/BoostDescriptionPanel.h"
#include "level/views/BoostSlots.h"
#include "level/views/BoostsListPanel.h"
#include "level/views/ItemsListPanel.h"
#include "level/views/LevelControllerDebugMenu.h"
#include "level/views/LevelExitMenuController.h"
#include "level/views/LevelMonkeyUI.h"
#include "level/views/LevelTitles.h"
#include "level/views/M3MechanicsItem.h"
#include "level/views/Match3CharacterController.h"
#include "level/views/OutOfMovesMatch3BoardViewer.h"
#include "level/views/SelectionIndicator.h"
#include "level/views/StartLevelModalTierView.h"
#include "level/views/SuperBoostPanelController.h"
#include "level/views/TileMechanicHelpPanel.h"
#include "platform/recording/GameplayCapture.h"
#include "platform/recording/ShareVideoPanel.h"
#include "social/cards/ProfileCardWidget.h"
#include "social/cards/SocialCardsPanel.h"
#include "social/settings/DeleteAccountPanel.h"
#include "social/settings/SaveProgressModal.h"
#include "social/settings/SettingsBar.h"
#include "social/settings/SocialLoginViewPresenter.h"
#include "social/signin/FacebookConnectedModal.h"
#include "social/signin/SignInModal.h"
#include "ui/widgets/avatars/AsyncAvatar.h"

namespace QFN {

// A new type needs its own entry here and its header above. Every call goes to the same registry
// and none uses the result of another; the groups follow the parts of the screen.
void RegisterLevelPlayTypes(TypeRegistry& registry) {
    // The links of LevelControllerReferenceProxy name classes from later groups, such as
    // LevelRevealer, LevelTitle and LevelExitMenuController, so look at the proxy as well when one
    // of those is renamed or taken out.
    registry
        .Add<GameController, SwapMachine, LevelController, LevelControllerReferenceProxy, LevelControllerDebugMenu>();
    registry.Add<LevelScreenCombinedViewPresenter, EasyTouchInputController, LevelRevealer, LevelSkipper>();
    registry.Add<GoalResourcesPanel, GoalResourcesPanelGameEventHandler, GoalResourceItem, ScoreGoalTextController,
                 TurnsPanelController>();
    registry.Add<BoostButtonsController, BoostButton, BoostResources>();
    // MayorEventLevelController extends SideMapEventLevelController, which extends LevelController
    // from the first group. Each is listed by itself, as naming a base does not name the classes
    // derived from it.
    registry.Add<SideMapEventLevelController, MayorEventLevelController, AssistValuesPanelController>();
    // StageSkinPair is nested in its controller and still has an entry of its own.
    // HelpingHandsAnimationSettings is data that the reference proxy holds as an Asset, unlike its
    // links to nodes and components, which are Refs.
    registry.Add<HelpingHandsLevelController, HelpingHandsContentController,
                 HelpingHandsContentController::StageSkinPair, HelpingHandsPuzzleItem, HelpingHandsInfoPanel,
                 HelpingHandsAnimationSettings, DailyEventHelpingHandsAdapter>();
    registry.Add<LevelTitle, WonderTitle, OutOfMovesMatch3BoardViewer, M3MechanicsItem, SelectionIndicator>();
    registry.Add<OutOfMovesViewPresenter, OutOfMovesBoosterOfferViewPresenter, MarketItemView>();
    registry.Add<LevelSuccessViewPresenter, ItemsListPanel, ItemsListPanelWithStatus, GoalItemWithStatusComponent,
                 LevelExitMenuController, SettingsBar>();
    registry.Add<ShareVideoPanel, CapturePreview>();
    // These come from the social headers, not the level's, but are registered together with level
    // play.
    registry.Add<SocialLoginViewPresenter, SaveProgressViewPresenter, SaveProgressButton,
                 FacebookConnectedViewPresenter, DeleteAccountPanel, SignInViewPresenter>();
    registry.Add<Match3CharacterController, SuperBoostPanelController>();
    registry.Add<LevelStartDescriptionViewPresenter, LevelStartTickingBombRibbonView>();
    registry.Add<BuyBoostViewPresenter, BuyBoostOfferItem, GameEventLoseLevelWarningViewPresenter>();
    registry.Add<UseBoostViewPresenter, BoostListItem, BoostItemSlot, BoostsListPanel, BoosterView>();
    registry.Add<BoostDescriptionPanel, BoostDescriptionIcon, TileMechanicHelpPanel, TileMechanicHelpListSettings>();
    registry.Add<StartLevelViewPresenter, StartLevelCompetitionEventPanel, StartLevelModalTierView,
                 StartLevelAdRewardViewPresenter, LevelMonkeyUI>();
    registry.Add<AsyncAvatar, SocialAvatar, CrownUIController, ProfileCardWidget, SocialCardsPanel>();
}

}  // namespace QFN
