#pragma once

#include <gtest/gtest.h>

#include "core/device/MultiDevice.h"
#include "rpc/CommandBatch.h"
#include "rpc/CoreMessages.h"
#include "rpc/RpcSerializer.h"
#include "saved_game/GameSerializer.h"
#include "server/Backend.h"

namespace QFN {

/// Another device of the running game's account, on the same server: what its game would send, with a saved game of
/// its own. Each command goes in a batch of its own, as the game's flush sends it. It proves the account with the
/// running game's key, as a device that the account's sign-in admitted proves it.
class OtherDevice {
public:
    /// With a `key`, a device of another player, which proves them with its own.
    OtherDevice(Server::Backend& backend, std::string uid, std::string device = "tablet", std::string key = {})
        : _backend(backend), _uid(std::move(uid)), _device(std::move(device)), _key(std::move(key)) {}

    /// The reply to `message`, of any result.
    template <class Message>
    Message Send(Message message) {
        message.Id = ++_lastId;
        RPC::Batch::CommandBatch batch;
        batch.Payload = {.Country = "FR",
                         .Uid = _uid,
                         .DeviceUid = _device,
                         .Session = _key.empty() ? MultiDevice::GetDeviceKey() : _key};
        batch.Commands["Command"] = std::make_shared<Message>(std::move(message));
        const Server::Reply reply = _backend.Handle("PUT", "/rpc/v2", RpcSerializer::Serialize(batch));
        EXPECT_EQ(reply.status, 200) << AsText(reply.body);
        const auto answer = RpcSerializer::Deserialize(reply.body).Commands.begin()->second;
        return dynamic_cast<Message&>(*answer);
    }

    /// Sends its saved game, as the game's save does.
    RPC::Core::SaveGame Save() {
        RPC::Core::SaveGame save;
        save.Data = GameSerializer::Serialize(game);
        return Send(std::move(save));
    }

    PBGame::PBPlayer game;

private:
    Server::Backend& _backend;
    std::string _uid, _device, _key;
    int _lastId = 0;
};

}  // namespace QFN
