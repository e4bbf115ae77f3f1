#include "app/AppTypes.h"

#include "app/AppController.h"
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "app/debug/DebugAnalyticsPanelController.h"
#include "app/debug/DebugControls.h"
#include "app/debug/DebugPanelController.h"
#include "app/debug/DebugScreenController.h"
#include "app/debug/InputConsole.h"
#include "app/diagnostics/FPSTracker.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

void RegisterAppTypes(TypeRegistry& registry) {
    registry.Add<AppController, AsyncCommandManager, AsyncCommandGenerator, FPSTracker>();
    registry.Add<AutoPlay, DebugAddSubItem, DebugCamRenderController, DebugComponentAddSub>();
    registry.Add<DebugAnalyticsEventItemObject, DebugAnalyticsPanelController>();
    registry.Add<DebugPanelController, DebugScreenController, InputConsoleView>();
}

}  // namespace QFN
