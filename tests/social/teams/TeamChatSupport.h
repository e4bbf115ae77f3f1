#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Data.h"
#include "base/Strings.h"
#include "engine/system/Http.h"
#include "platform/chat/ChatClient.h"
#include "server/Backend.h"
#include "social/teams/StreamChatClientManager.h"
#include "support/FormChannel.h"

namespace QFN {

/// What another player of the built-in server does in the team chat, with the token that the tests give each
/// player: "<uid>-token". Fails the test unless the chat answers 200.
inline Data ChatAs(Server::Backend& backend, const std::string& uid, const std::string& operation,
                   Data::Map arguments) {
    arguments["api_key"] = StreamChatClientManager::DevelopmentApiKey;
    arguments["user_id"] = uid;
    arguments["token"] = uid + "-token";
    const Server::Reply reply =
        backend.Handle("POST", "/chat/" + operation, ToBytes(Data(std::move(arguments)).ToJson()), KeyHeaders(uid));
    EXPECT_EQ(reply.status, 200) << AsText(reply.body);
    return Data::FromJson(AsText(reply.body)).value_or(Data());
}

/// Has the chat lose its connection at its next question for events, as a network that drops does. The client tries
/// again on its own a moment later, and the connection that it gets back is announced as the first one was.
inline void DropChatConnection(Chat::Client& client) {
    client.ReconnectDelay = 0.1;
    auto dropped = std::make_shared<bool>(false);
    client.Send = [send = client.Send, dropped](HttpRequest request) {
        const bool drop = !*dropped && request.url.ends_with("/events");
        HttpTransfer transfer = send(std::move(request));
        if (drop) {
            *dropped = true;
            transfer.Abort();
        }
        return transfer;
    };
}

}  // namespace QFN
