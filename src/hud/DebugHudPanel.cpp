/*
 * Swaps a panel of developer buttons with the tab that opens it, so that showing one hides the
 * other. Enabled() gates the click wiring, the tab's first state and Show(). Init() supplies the
 * services that the button handlers later use, and the handlers pass the work on to them or to
 * ResetPlayer.
 */
#include "hud/DebugHudPanel.h"

#include "account/login/ResetPlayer.h"
#include "core/AppDefinesConverter.h"
#include "core/context/IContext.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/ScreenType.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void DebugHudPanel::Describe(TypeBuilder<DebugHudPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_resetButton, _openConsoleButton, _debugButton, _closebutton, _toggleArea, Show, Toggle,
                OnCloseButtonClicked);
    // A layout may lack the tab, so each use of _toggleArea tests it first.
    type.Optional({"_resetButton", "_openConsoleButton", "_toggleArea"});
}

// Either flag is enough: with QfnDebug false and Cheats true the panel still works.
bool DebugHudPanel::Enabled() { return AppDefinesConverter::QfnDebug || AppDefinesConverter::Cheats; }

void DebugHudPanel::OnWake() {
    if (!Enabled()) {
        if (_toggleArea) _toggleArea->SetActive(false);
        return;
    }
    ReplaceOnClick(_resetButton, this, &DebugHudPanel::OnResetButtonClicked);
    ReplaceOnClick(_openConsoleButton, this, &DebugHudPanel::OnOpenConsoleClicked);
    ReplaceOnClick(_debugButton, this, &DebugHudPanel::OnDebugButtonClicked);
    ReplaceOnClick(_closebutton, this, &DebugHudPanel::OnCloseButtonClicked);
}

void DebugHudPanel::Init(IContext& context) {
    // Either lookup may come back empty, so the handlers test the service before calling it.
    _screensBuilder = context.TryResolve<IScreensBuilder>();
    _eventDispatcher = context.TryResolve<IEventDispatcher>();
    // The panel waits hidden, so the toggle must know at once whether it may be seen.
    if (_toggleArea) _toggleArea->SetActive(Enabled() && !GetNode().IsActive());
}

void DebugHudPanel::Show() {
    if (!Enabled()) return;
    SetActive(true);
    if (_toggleArea) _toggleArea->SetActive(false);
}

// Tests the panel's own node, not the tab; in a build that isn't enabled, Show() returns early and
// nothing changes.
void DebugHudPanel::Toggle() {
    if (!GetNode().IsActive()) Show();
}

void DebugHudPanel::OnCloseButtonClicked() {
    SetActive(false);
    if (_toggleArea) _toggleArea->SetActive(true);
}

// The panel folds away even when there is no screens builder to open the screen.
void DebugHudPanel::OnDebugButtonClicked() {
    if (_screensBuilder) _screensBuilder->ShowScreen(ScreenType::DebugScreen);
    // The row would stand over the tools of the screen it opened: it folds back into its tab.
    OnCloseButtonClicked();
}

// Only raises an event; opening the console is left to whoever listens for it.
void DebugHudPanel::OnOpenConsoleClicked() {
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(OpenConsoleClicked());
}

void DebugHudPanel::OnResetButtonClicked() { ResetPlayer::Invoke(); }

}  // namespace QFN
