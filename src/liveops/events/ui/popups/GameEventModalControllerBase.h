// What the main windows of the live events share around their own views.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/context/Service.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class GameEventBase;
class IGameEventManager;

/// The event of that uid, or null without the manager or the uid.
[[nodiscard]] GameEventBase* FindModalGameEvent(IGameEventManager* gameEventManager, const std::string& eventUid);

/// The view of an event's window, drawn anew from the model that its controller builds at each set-up.
template <class TViewModel>
class GameEventViewPresenterOf : public ModalsViewPresenter {
public:
    using ModalsViewPresenter::Refresh;
    virtual void Refresh(const TViewModel& viewModel) = 0;
};

/// An event's window, which the event manager opens before it queues the other pop-ups, and whose close callback hears
/// once whether the player went on to play or closed it. The event is kept by its uid and found again when needed.
template <class TView>
class GameEventModalControllerBase : public BaseModalsController<TView> {
public:
    using CloseCallback = std::function<void(bool go)>;

    [[nodiscard]] int DisplayPriority() const override { return -100; }

protected:
    void OnCloseButton() override {
        _go = false;
        this->HideModal();
    }
    /// Closes the window for the player to go on.
    void GoOn() {
        _go = true;
        this->HideModal();
    }
    /// Tells the close callback, if it has not been told, and forgets whether the player went on.
    void CallCloseCallback(bool go) {
        _go = false;
        if (const CloseCallback callback = std::exchange(_closeCallback, nullptr)) callback(go);
    }
    template <class TEvent>
    [[nodiscard]] TEvent* EventAs() const {
        return dynamic_cast<TEvent*>(FindModalGameEvent(_gameEventManager, _eventUid));
    }

    std::string _eventUid;
    CloseCallback _closeCallback;
    /// The player closed the window by its Go, or Play, button.
    bool _go = false;
    Service<IGameEventManager> _gameEventManager;
};

}  // namespace QFN
