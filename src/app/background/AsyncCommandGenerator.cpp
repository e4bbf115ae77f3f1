/*
 * Pushes a first fetch of messages, steals and Facebook requests, then polls for the same three
 * for as long as its routine runs. The commands are only created here; AsyncCommandManager runs
 * them one after another. Focus changes and the reset event do not push anything themselves: they
 * move `_timer` forward, which the routine reads. A restored connection does push a new fetch at
 * once.
 */
#include "app/background/AsyncCommandGenerator.h"

#include "app/background/AsyncCommandManager.h"
#include "app/background/PollCommands.h"
#include "core/commands/CompositeCommands.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "net/NetworkStatusManager.h"
#include "social/teams/ISocialManager.h"

namespace QFN {

void AsyncCommandGenerator::Init(IContext& context) {
    context.Inject(_asyncCommandManager, _networkStatus, _socialManager);
    // Each subscription is removed before it is added, so that a second Init does not make the
    // handlers run twice.
    _networkStatus->OnConnectionRestored.RemoveAll(this);
    _networkStatus->OnConnectionRestored.Add(this, &AsyncCommandGenerator::ConnectionRestoredHandler);

    auto& events = context.Resolve<IEventDispatcher>();
    events.Unsubscribe(this);
    events.AddListener<GetAllMessagesTimerResetEvent>(this, &AsyncCommandGenerator::OnResetEventReceived);
    Runtime::Current().focusChanged.RemoveAll(this);
    Runtime::Current().focusChanged.Add(this, &AsyncCommandGenerator::OnApplicationFocus);

    const CommandPtr initialSequence = GetInitialSequence();
    _asyncCommandManager->PushCmd(initialSequence);
    // Stops the loop of an earlier Init, so that two loops do not share `_timer` and double the
    // polls.
    StopRoutines();
    StartRoutine(GenerateCommandsRoutine(initialSequence));
}

// Makes new command objects on each call, since a finished command would not run again in the
// queue.
CommandPtr AsyncCommandGenerator::GetInitialSequence() {
    const auto sequence = std::make_shared<CommandsSequence>(/*inclusiveFailureCondition=*/true);
    auto& fetches = sequence->Add<CommandsBatch>();
    fetches.Add<GetAllMessagesCommand>();
    fetches.Add<FetchStealsCommand>();
    fetches.Add<GetFacebookRequestsCommand>();
    return sequence;
}

// Holds the first fetch weakly: a strong reference would keep it alive, and the wait below would
// never end. If the queue refused it because of a pause, it expires as soon as Init returns.
Routine AsyncCommandGenerator::GenerateCommandsRoutine(std::weak_ptr<CommandBase> initialSequence) {
    // The queue lets go of it when it has finished, and also when a pause drops it.
    co_await Until([&] { return initialSequence.expired(); });
    while (true) {
        // Only the device's own network is waited for: after a request that went unanswered, the next poll's answer
        // is what brings the connection back for everything that waits on it.
        co_await Until([] { return System<Device>().isNetworkReachable; });

        // `_timer` is a member so that OnResetEventReceived can shorten the wait: it sets 9.5 of
        // the 10 seconds, which leaves half a second. A reset that comes during one of the other
        // waits is kept for the next pass through this loop.
        for (; _timer < WaitTime; co_await NextFrame()) _timer += Time::RealDelta();
        _timer = 0;
        co_await Until([this] { return _socialManager->IsAllowedUpdateInboxFromServer(); });

        // If an earlier poll of the same class is still waiting, PushCmd drops the new one, so a
        // slow queue does not fill up with polls.
        _asyncCommandManager->PushCmd(std::make_shared<GetAllMessagesCommand>());
        _asyncCommandManager->PushCmd(std::make_shared<GetFacebookRequestsCommand>());
        _asyncCommandManager->PushCmd(std::make_shared<FetchStealsCommand>());
    }
}

void AsyncCommandGenerator::ConnectionRestoredHandler() { _asyncCommandManager->PushCmd(GetInitialSequence()); }

// Losing focus notes the time. Coming back after 4 seconds changes nothing; after 6, the next poll
// is brought forward.
void AsyncCommandGenerator::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        _focusTime = Time::UnixNow();
    else if (Time::UnixNow() - _focusTime > BACKGROUND_DURATION_TO_RESET_TIME)
        OnResetEventReceived();
}

}  // namespace QFN
