/*
 * Links a panel to its screen, storing the link before OnInit runs, because OnInit overrides
 * already reach the game's services through Screen().
 */
#include "app/debug/DebugPanelController.h"

#include "app/debug/DebugScreenController.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void DebugPanelController::Describe(TypeBuilder<DebugPanelController>& type) { type.Extends<Component>(); }

void DebugPanelController::Init(DebugScreenController& screen) {
    debugScreenController = &screen;
    OnInit();
}

DebugScreenController& DebugPanelController::Screen() const { return *debugScreenController; }

}  // namespace QFN
