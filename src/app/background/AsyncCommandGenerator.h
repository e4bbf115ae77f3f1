#pragma once

#include "core/commands/CommandBase.h"
#include "core/commands/IAsyncCommandManager.h"
#include "engine/scene/Component.h"

namespace QFN {

class IAsyncCommandManager;
class INetworkStatusObserver;
class ISocialManager;

/// Feeds the background queue with polls of the inbox, the steals and the social network's requests. On the app
/// object's node.
class AsyncCommandGenerator : public Component {
public:
    /// In real seconds: the period of the polls, and the absence that brings the next one forward.
    static constexpr float WaitTime = 10;
    static constexpr float BACKGROUND_DURATION_TO_RESET_TIME = 5;

    /// Takes the app context. The polls begin once a first fetch of all three is over.
    void Init(IContext& context);

private:
    [[nodiscard]] static CommandPtr GetInitialSequence();
    Routine GenerateCommandsRoutine(std::weak_ptr<CommandBase> initialSequence);
    void ConnectionRestoredHandler();
    void OnResetEventReceived() { _timer = WaitTime - 0.5f; }
    void OnApplicationFocus(bool hasFocus);

    Service<IAsyncCommandManager> _asyncCommandManager;
    Service<INetworkStatusObserver> _networkStatus;
    Service<ISocialManager> _socialManager;
    float _timer = 0;
    double _focusTime = 0;
};

}  // namespace QFN
