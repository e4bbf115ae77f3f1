#pragma once

#include <deque>
#include <unordered_map>

#include "core/events/IGameMessenger.h"
#include "core/routines/ITickSystem.h"
#include "util/LazyList.h"

namespace QFN {

/// The one message bus. Owned by the global context, and ticked by the tick list.
class GameMessenger final : public IGameMessenger, public ITickable {
public:
    using IGameMessenger::Subscribe;
    DisposableActionSafe Subscribe(IGameMessageListener* listener, std::type_index messageType) override;
    void TriggerMessage(const IGameMessage& message) override;
    void QueueMessage(std::shared_ptr<const IGameMessage> message) override { _messages.push_back(std::move(message)); }
    void Tick() override;

private:
    /// Has an identity of its own, so that an old handle cannot end a later subscription.
    using Subscription = std::shared_ptr<Ref<IGameMessageListener>>;

    std::unordered_map<std::type_index, LazyList<Subscription>> _listeners;
    std::deque<std::shared_ptr<const IGameMessage>> _messages;
};

}  // namespace QFN
