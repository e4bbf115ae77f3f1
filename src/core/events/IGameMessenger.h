#pragma once

#include <memory>
#include <typeindex>

#include "core/events/DisposableAction.h"
#include "engine/runtime/Object.h"

namespace QFN {

class IGameMessage {
public:
    virtual ~IGameMessage() = default;
    /// One that is not is dropped unseen.
    [[nodiscard]] virtual bool IsValid() const = 0;
};

/// A message that carries a command for its listener to apply to itself.
template <class Command>
class CommandMessage : public IGameMessage {
public:
    explicit CommandMessage(std::shared_ptr<Command> command) : _command(std::move(command)) {}

    [[nodiscard]] bool IsValid() const override { return _command != nullptr; }
    void Apply(auto& instance) const { _command->Execute(instance); }

private:
    std::shared_ptr<Command> _command;
};

class TimeCommand;

/// For the server clock.
class TimeManagerMessage : public CommandMessage<TimeCommand> {
public:
    using CommandMessage::CommandMessage;
};

/// Implemented by an Object.
class IGameMessageListener {
public:
    virtual ~IGameMessageListener() = default;
    virtual void OnMessage(const IGameMessage& message) = 0;
};

/// The bus by which server replies update long-lived services. A message reaches the listeners of its exact class,
/// which are held weakly; an exception from one is logged and ends that delivery.
class IGameMessenger : public Object {
public:
    /// Subscribing twice is the same as once.
    virtual DisposableActionSafe Subscribe(IGameMessageListener* listener, std::type_index messageType) = 0;

    template <std::derived_from<IGameMessage> T>
    DisposableActionSafe Subscribe(IGameMessageListener* listener) {
        return Subscribe(listener, typeid(T));
    }

    virtual void TriggerMessage(const IGameMessage& message) = 0;
    /// Delivered at the next tick.
    virtual void QueueMessage(std::shared_ptr<const IGameMessage> message) = 0;
};

/// The bus for those who have no context.
class GameMessengerBus {
public:
    static void Init(IGameMessenger* messanger) { _messanger = messanger; }

    /// Queues the message, if there is a bus.
    static void SendMessage(std::shared_ptr<const IGameMessage> message) {
        if (_messanger) _messanger->QueueMessage(std::move(message));
    }

    /// Throws before Init.
    template <class T>
    static DisposableActionSafe Subscribe(IGameMessageListener* listener) {
        return _messanger->Subscribe<T>(listener);
    }

private:
    static inline Ref<IGameMessenger> _messanger;
};

}  // namespace QFN
