#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Data.h"
#include "base/Strings.h"
#include "server/Backend.h"
#include "social/teams/StreamChatClientManager.h"

namespace QFN {

/// What another player of the built-in server does in the team chat, with the token that the tests give each
/// player: "<uid>-token". Fails the test unless the chat answers 200.
inline Data ChatAs(Server::Backend& backend, const std::string& uid, const std::string& operation,
                   Data::Map arguments) {
    arguments["api_key"] = StreamChatClientManager::DevelopmentApiKey;
    arguments["user_id"] = uid;
    arguments["token"] = uid + "-token";
    const Server::Reply reply =
        backend.Handle("POST", "/chat/" + operation, ToBytes(Data(std::move(arguments)).ToJson()));
    EXPECT_EQ(reply.status, 200) << AsText(reply.body);
    return Data::FromJson(AsText(reply.body)).value_or(Data());
}

}  // namespace QFN
