#pragma once

#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class GameEventBase;
class GameEventReplaceableGo;
class IGameEventManager;
class IGameEventResourceManager;
class Image;
class MayorInfoController;

/// The view of the side-map and mayor screens, the template "SideMapScreen": the current event's background and its
/// composition over it, and the mayor's panel.
class SideMapViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<SideMapViewPresenter>& type);

    void Init(IContext& previousContext) override;

private:
    void OnShow() override;
    void OnHide() override;
    void UpdateBackground(const GameEventBase& gameEvent);

    Ref<Image> _background;
    Ref<GameEventReplaceableGo> _backgroundHolder;
    /// Only on the mayor's screens.
    Ref<MayorInfoController> _mayorInfo;

    Service<IGameEventManager> _gameEventManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    /// The event whose background is shown. Held weakly: the events are made anew at a restart, with a new saved game
    /// or with their config, and a new one may take the old one's place in memory.
    Ref<const GameEventBase> _currentGameEvent;
};

}  // namespace QFN
