// The HUD's event area: which of the event widgets it shows, and its slide in and out with the HUD.
#pragma once

#include "core/context/Service.h"
#include "engine/scene/Component.h"
#include "hud/FlowButtons.h"

namespace QFN {

class DailyEventHud;

class Animator;
class CompetitionGameEventHudWidget;
class GameEventBase;
class GenericHudManager;
class IContext;
class IEventDispatcher;
class IGameEventManager;
class IScreensBuilder;
class UnifiedGameEventWidget;
struct OnClaimDone;

/// On the HUD object; the HUD manager initialises it with itself.
class GameEventsHudController : public HudPart {
public:
    static void Describe(TypeBuilder<GameEventsHudController>& type);

    void Init(IContext& context) override;
    void Subscribe();
    void Unsubscribe();
    void Show();
    void Hide();
    /// Activates the widget of the highest-priority event that this screen shows, and the area if any is used.
    void RefreshEventHud();
    void HudShownHandler(bool shown);
    void ClaimDoneHandler(const OnClaimDone& event);
    /// An event that ended while the area is up hands its place to the event that comes first once the states moved on.
    void ExpirationHandler(GameEventBase& gameEvent);

    [[nodiscard]] bool IsShown() const { return _isShown; }

private:
    void OnDestroy() override { Unsubscribe(); }

    Ref<Animator> _animator;
    Ref<CompetitionGameEventHudWidget> _gameEventHudWidget;
    Ref<UnifiedGameEventWidget> _unifiedGameEventWidget;
    Ref<DailyEventHud> _dailyEventHud;
    Service<GenericHudManager> _hudManager;
    Service<IGameEventManager> _gameEventManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensBuilder> _screensBuilder;
    bool _isShown = false;
    bool _refreshPending = false;
};

}  // namespace QFN
