// The pop-up that follows the claim of a won event's reward, with the event's own victory animation.
#pragma once

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Animator;
class GameEventBase;
class IGameEventManager;
class IGameEventResourceManager;

/// On the root of an event's "victory_prefab".
class GameEventVictoryView : public Component {
public:
    static void Describe(TypeBuilder<GameEventVictoryView>& type);

    void Show();
    void StartHiding();
    void Hide();
    /// A competition's victory wears the league that the player reached.
    void Apply(GameEventBase& gameEvent);

private:
    Ref<Animator> _animator;
};

class IGameEventVictoryViewPresenter : public ModalsViewPresenter {
public:
    using ModalsViewPresenter::Refresh;
    virtual void Refresh(const std::string& eventUid) = 0;
};

class GameEventVictoryViewPresenter : public IGameEventVictoryViewPresenter {
public:
    static void Describe(TypeBuilder<GameEventVictoryViewPresenter>& type);

    /// Makes the event's victory once, and shows it; nothing without one.
    using IGameEventVictoryViewPresenter::Refresh;
    void Refresh(const std::string& eventUid) override;
    void Hide() override;
    /// From the victory animation.
    void PlayVictorySound();

    [[nodiscard]] GameEventVictoryView* Current() const { return _current.Get(); }

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    Ref<Node> _holder;
    OrderedMap<std::string, Ref<GameEventVictoryView>> _views;
    Ref<GameEventVictoryView> _current;
    Service<IGameEventResourceManager> _resourceManager;
    Service<IGameEventManager> _gameEventManager;
};

class GameEventVictoryModalController : public BaseModalsController<IGameEventVictoryViewPresenter> {
public:
    using IModalsController::Setup;
    void Setup(GameEventBase& gameEvent, std::function<void()> onHidden);

private:
    void OnPostHide() override;

    std::function<void()> _onHidden;
};

}  // namespace QFN
