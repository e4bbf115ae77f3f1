#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/Data.h"
#include "base/Strings.h"
#include "core/device/MultiDevice.h"
#include "rpc/FormChecksum.h"
#include "server/Backend.h"
#include "server/handlers/Handlers.h"

namespace QFN {

/// The key by which a player's device proves them to the server: the running game's own for its player, and one of
/// their own for every other player that a test makes.
inline std::string KeyFor(std::string_view uid) {
    return uid == MultiDevice::GetUserId() ? MultiDevice::GetDeviceKey() : fmt::format("{:-<40}", uid);
}
/// The headers with which the player's device proves them on the routes that have no payload.
inline OrderedMap<std::string, std::string> KeyHeaders(std::string_view uid) {
    return {{Server::Backend::DeviceKeyHeader, KeyFor(uid)}};
}

/// Binds the key of the player's phone to them, unless a key binds them already, as their game's first login does: a
/// player whom a test writes into the server's tables is proved so on the routes that name no device, as the chat's.
inline void BindKeyOf(Server::Backend& backend, const std::string& uid) {
    backend.Query(
        "INSERT INTO player_keys SELECT ?1, ?2, ?3, 0 WHERE NOT EXISTS (SELECT 1 FROM player_keys WHERE uid = ?1)",
        {uid, Server::DigestOfKey(KeyFor(uid)), uid + "-phone"});
}

/// What a player of the same server asks of it through the form channel, as their game would: the answer to
/// `method`, from a device named after the player, with the player's key.
inline Data FormAs(Server::Backend& backend, const std::string& uid, std::string_view method, const Data::Map& params) {
    const Data::Map payload{{"uid", uid}, {"device_uid", uid + "-phone"}, {"device_key", KeyFor(uid)}};
    const std::string data =
        Data(Data::Map{{"rpc", Data::Map{{std::string(method), params}}}, {"payload", payload}}).ToJson();
    std::string body = "cksum=" + FormChecksum::Of(data) + "&data=";
    for (const unsigned char c : data) body += std::isalnum(c) ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    const Server::Reply reply = backend.Handle("POST", "/rpc", AsBytes(body));
    EXPECT_EQ(reply.status, 200) << AsText(reply.body);
    const Data answer = Data::FromJson(AsText(reply.body)).value_or(Data());
    return Data::FromJson(answer["data"].ToText()).value_or(Data())[method];
}

}  // namespace QFN
