#pragma once

#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class IContext;
class IEventDispatcher;
class IScreensBuilder;

/// The HUD's small panel of developer buttons: the debug screen, the text console and a reset of the player. Only a
/// debug or cheats build wires it; elsewhere its toggle is hidden, and nothing reaches the tools. Owned by the HUD.
class DebugHudPanel : public Component {
public:
    static void Describe(TypeBuilder<DebugHudPanel>& type);

    /// Called by the HUD manager as it sets itself up.
    void Init(IContext& context);
    void Show();
    /// Opens a closed panel; an open one stays.
    void Toggle();
    void OnCloseButtonClicked();
    /// The only way into the debug screen.
    void OnDebugButtonClicked();
    void OnOpenConsoleClicked();
    void OnResetButtonClicked();

    [[nodiscard]] static bool Enabled();

private:
    void OnWake() override;

    Ref<Button> _resetButton, _openConsoleButton, _debugButton, _closebutton;
    Ref<Node> _toggleArea;
    Service<IScreensBuilder> _screensBuilder;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
