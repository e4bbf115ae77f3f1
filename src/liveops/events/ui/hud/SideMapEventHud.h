// The HUD button of a side-map or mayor event on the city map.
#pragma once

#include "engine/animation/Tween.h"
#include "hud/HudDrivenComponents.h"
#include "liveops/events/GameEventBase.h"

namespace QFN {

class BaseNotifierWidget;
class Button;
class ClockCountdownText;
class GameEventDebugPanel;
class IEventDispatcher;
class IGameEventManager;
class IGameEventResourceManager;
class ILocalizationManager;
class IModalsBuilder;
class Image;
class EventPictureRenderer;
class SideMapGameEvent;

/// Shows the running side-map event of its kind on the city map: its picture, time left and badge. A tap introduces
/// the event once, and then opens its map while it runs, or its leaderboard after it ended.
class SideMapEventHud : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<SideMapEventHud>& type);

    void Init(IContext& context) override;
    void OnTap();

    /// The event chosen at the last show; null once the manager no longer has it.
    [[nodiscard]] SideMapGameEvent* CurrentGameEvent() const;

protected:
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    /// The foremost event of the button's kind that runs or has just ended.
    [[nodiscard]] SideMapGameEvent* ChooseEvent() const;
    void OnDelayedRefresh();
    void OnScreenChanged();
    void StopFollowingEvent();

    GameEventGameplayType _gameplayType = GameEventGameplayType::SideMap;
    Ref<BaseNotifierWidget> _notifierWidget;
    Ref<ClockCountdownText> _clockText;
    Ref<Button> _button;
    /// The idle clip of the event's animated picture.
    std::string _idleAnimName = "Idle";
    /// Shows the event's animated picture when set, in place of `_eventImage`.
    Ref<EventPictureRenderer> _eventPictureRenderer;
    Ref<Image> _eventImage;
    Ref<Button> _debugButton;
    Ref<GameEventDebugPanel> _gameEventDebugPanel;

    Service<ILocalizationManager> _localizationManager;
    Service<IGameEventManager> _gameEventManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensBuilder> _screensBuilder;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IGameEventResourceManager> _gameEventResourceManager;

    /// The manager makes its events anew when the configs change, so the event is kept by its uid.
    std::string _currentGameEventUid;
    Tween _autoRefreshTweener;
};

}  // namespace QFN
