#pragma once

#include "core/context/Service.h"
#include "engine/scene/Component.h"
#include "liveops/events/ui/hud/GameEventDebugPanel.h"

namespace QFN {

class Button;
class ClockCountdownText;
class IContext;
class IGameEventManager;
class IScreensManager;
class UnifiedGameEventWidget;

/// What the event widgets of the map and mayor screens share: a button that opens the shown event once the level's
/// rewards have landed, its countdown, and the debug panel of cheat builds.
class GameEventHudWidgetBase : public Component {
public:
    static void Describe(TypeBuilder<GameEventHudWidgetBase>& type);

    void OnDebugButtonPressed();

protected:
    /// Resolves the event manager and the screens; shows the debug button only in cheat builds.
    void InitBase(IContext& context, UnifiedGameEventWidget* debugTarget = nullptr);
    [[nodiscard]] bool IsOnEventScreen() const;
    /// Counts the tap, and on the city map cuts the level's rewards short before the event opens.
    void OpenEventOnTap(const std::string& eventUid);
    /// Leaves the button and the countdown unbound.
    void UnbindButton();

    Ref<ClockCountdownText> _countdownText;
    Ref<Button> _button, _debugButton;
    Ref<GameEventDebugPanel> _gameEventDebugPanel;

    Service<IGameEventManager> _gameEventManager;
    Service<IScreensManager> _screensManager;
};

}  // namespace QFN
