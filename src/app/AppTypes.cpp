/*
 * Hands the registry the component and item classes of the app object, the debug panels and the
 * level editor, so that the game's content can name them. The classes travel as template arguments
 * alone: no object is made here and nothing is kept between calls. RegisterGameTypes calls this
 * once among its sister functions, and the constructor of Game runs that before it instantiates
 * the "Main" template. A class that content names has to stand in one of these lists, and its
 * header has to be included above.
 */
#include "app/AppTypes.h"

#include "app/AppController.h"
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "app/debug/DebugAdsPanelController.h"
#include "app/debug/DebugAnalyticsPanelController.h"
#include "app/debug/DebugControls.h"
#include "app/debug/DebugExtraPanelController.h"
#include "app/debug/DebugLevelEditorPanel.h"
#include "app/debug/DebugLiveOpsPanels.h"
#include "app/debug/DebugMatch3PanelController.h"
#include "app/debug/DebugPanelController.h"
#include "app/debug/DebugPlayerPanels.h"
#include "app/debug/DebugQuestPanels.h"
#include "app/debug/DebugSavesManagerController.h"
#include "app/debug/DebugScreen.h"
#include "app/debug/DebugScreenController.h"
#include "app/debug/DebugScrollAnimTestController.h"
#include "app/debug/DebugSmallPanels.h"
#include "app/debug/DebugSocialController.h"
#include "app/debug/DebugTestsPanels.h"
#include "app/debug/InputConsole.h"
#include "core/diagnostics/FPSTracker.h"
#include "engine/runtime/TypeRegistry.h"
#include "platform/ads/AdsMediation.h"
#include "tools/editor/EditorControls.h"
#include "tools/editor/EditorPopups.h"
#include "tools/editor/ReplayListItem.h"

namespace QFN {

// The grouping into calls is for reading: Add takes a varying number of classes, from one to four
// here. A new class can join a list or get a call of its own.
void RegisterAppTypes(TypeRegistry& registry) {
    registry.Add<AppController, AsyncCommandManager, AsyncCommandGenerator, FPSTracker>();
    registry.Add<AutoPlay, DebugAddSubItem, DebugCamRenderController, DebugComponentAddSub>();
    registry.Add<DebugAnalyticsEventItemObject, DebugAnalyticsPanelController>();
    registry.Add<DebugPanelController, DebugScreenController, DebugViewPresenter, InputConsoleView>();
    registry.Add<DebugProgressPanelController, DebugWalletPanelController, DebugWondersPanelController>();
    // ReplayListItem needs its M3Editor qualifier because the using directive comes further down
    // and has no effect on the lines before it.
    registry.Add<DebugTestsPanelController, DebugReplayLevelPanelController, M3Editor::ReplayListItem>();
    registry.Add<DebugExtraPanelController, DebugTutorialPanelController, DebugNarrativePanelController>();
    registry.Add<DebugProfileDataPanelController, TimeScaleHack, DebugMatch3PanelController>();
    registry.Add<DebugSavesManagerController, DebugSavesManagerListItem, DebugEventSystemPanelController>();
    registry.Add<DebugDailyEventController, DebugDailyTriviaPanelController, DebugBPPanelController>();
    registry.Add<DebugAdsPanelController, DebugScrollAnimTestController, DebugScrollAnimTestListItem>();
    registry.Add<RewardedAdView>();
    registry.Add<DebugSocialController, DebugSocialInboxListItem>();
    registry.Add<DebugQuestsPanelController, DebugQuestsItem, DebugQuestsObjectiveItem, DebugQuestEvaluationObject>();
    registry.Add<DebugQuestObjectiveObject, DebugQuestObjectivesPanelController, DebugQuestActionPanelController>();
    registry.Add<DebugQuestsEvaluationPanelController>();
    using namespace M3Editor;
    // From here on, unqualified names are also looked up in M3Editor. The directive sits inside
    // the function, so that it ends with it and does not reach the rest of QFN.
    registry.Add<M3IceBarSizeInputField, M3MetalBarSizeInputField, M3SquidSizeInputField, M3TntSizeInputField>();
    registry.Add<M3TukTukInputField, M3SodaColorInputField, M3DynamiteBoxColorInputField>();
    registry.Add<M3EditorAddTileButtonActiveState, M3EditorUIActionButton, TableLayout, TableLayoutElement>();
    registry.Add<DebugInvisibleWallRenderer, DebugSpawnerRenderer, DebugViewCoordRenderer>();
    registry.Add<M3EditorExceptionPopup, M3EditorHistogramPopup, M3EditorLevelSelectionPopup, M3EditorProgressPopup>();
    registry.Add<M3EditorTestLevelsLimitPanel, DebugLevelEditorPanelController, LevelEditorCellView>();
}

}  // namespace QFN
