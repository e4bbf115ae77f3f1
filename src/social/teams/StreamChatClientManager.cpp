/*
 * Keeps a local picture of the player's chat channels and turns the chat client's events into
 * signals. Init must come first; each connection then starts a refresh, which queries the channels
 * into _teamChannels, copies the expected one into _teamChannel and ends by running the waiting
 * callbacks. Because _teamChannel is a separate copy, the event handlers write message changes to
 * both places before they raise a signal. Requests such as sending or uploading need a client and
 * mostly a team channel, and report back later through promise handlers. Dispose undoes Init,
 * after which Init may be called again.
 */
#include "social/teams/StreamChatClientManager.h"

#include "base/StackTrace.h"
#include "core/AppDefinesConverter.h"
#include "core/GameSettings.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"
#include "net/RpcComm.h"
#include "platform/chat/ChatClient.h"

namespace QFN {
namespace {

// A service error also carries a status code, so a refused request reads like "Couldn't send
// message: the chat service answered 403: ...", while any other exception gives its text alone.
void LogFailure(std::string_view what, const std::exception& error) {
    if (const auto* service = dynamic_cast<const Chat::ServiceError*>(&error))
        BDebug::LogError(LogCat::Social, "{}: the chat service answered {}: {}", what, service->StatusCode,
                         service->what());
    else
        BDebug::LogError(LogCat::Social, "{}: {}", what, error.what());
}

/// The key of the chat service for this build's environment; a stored setting may replace it.
std::string ApiKey() {
    const char* fallback = AppDefinesConverter::Prod() ? StreamChatClientManager::ProductionApiKey
                                                       : StreamChatClientManager::DevelopmentApiKey;
    return StringSetting("Chat/ApiKey", fallback).Value();
}

Chat::Channel ChannelOf(const Chat::ChannelState& state) { return state.Channel; }

/// For a request whose answer nobody waits for.
void Unawaited(Owner owner, const Promise<>& request, std::string_view what) {
    // The handler runs after this function has returned, so it takes its own string: the view
    // might point at text that is gone by then.
    request.Catch(std::move(owner), [what = std::string(what)](const std::exception& error) {
        BDebug::LogWarning(LogCat::Social, "{}: {}", what, error.what());
    });
}

}  // namespace

StreamChatClientManager::StreamChatClientManager() = default;

StreamChatClientManager::~StreamChatClientManager() = default;

// No separator is added, so the server's address has to bring its own trailing slash.
std::string StreamChatClientManager::ServiceUrl() { return RpcComm::ServerUrl() + "chat/"; }

// Connecting.

void StreamChatClientManager::Init(const std::string& userUid, const std::string& authToken) {
    if (_client) {
        BDebug::LogError(LogCat::Social, "Attempt to init client second time");
        return;
    }
    // SetTeamChannel and UpdateUserProperties find the player among a channel's members by this
    // id, so it has to be in place before any channel is loaded.
    _userUid = userUid;
    try {
        // The client stays local until ConnectUser has returned. If that throws, _client is still
        // null, the requests below keep refusing, and a later Init can try again.
        auto client = std::make_shared<Chat::Client>(ServiceUrl());
        client->ConnectUser({.ApiKey = ApiKey(), .UserId = userUid, .UserToken = authToken});
        _client = std::move(client);
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Social, "Couldn't connect to the team chat: {}", error.what());
        return;
    }
    // Anything the client raised inside ConnectUser would reach no handler, so the outcome of
    // connecting has to arrive after this point. Each signal added here needs its RemoveAll in
    // Dispose.
    _client->Connected.Add(this, &StreamChatClientManager::OnConnected);
    _client->Refused.Add(this, &StreamChatClientManager::OnRefused);
    _client->MessageReceived.Add(this, &StreamChatClientManager::OnMessageReceived);
    _client->MessageDeleted.Add(this, &StreamChatClientManager::OnMessageDeleted);
    _client->MessageUpdated.Add(this, &StreamChatClientManager::OnMessageUpdated);
    _client->ReactionReceived.Add(this, &StreamChatClientManager::OnReactionChanged);
    _client->ReactionUpdated.Add(this, &StreamChatClientManager::OnReactionChanged);
    _client->ReactionDeleted.Add(this, &StreamChatClientManager::OnReactionChanged);
    _client->MemberRemoved.Add(this, &StreamChatClientManager::OnMemberRemoved);
}

void StreamChatClientManager::Dispose() {
    // The handlers come off before Disconnect, so nothing that the client raises while closing
    // reaches this object half torn down.
    if (_client) {
        _client->Connected.RemoveAll(this);
        _client->Refused.RemoveAll(this);
        _client->MessageReceived.RemoveAll(this);
        _client->MessageDeleted.RemoveAll(this);
        _client->MessageUpdated.RemoveAll(this);
        _client->ReactionReceived.RemoveAll(this);
        _client->ReactionUpdated.RemoveAll(this);
        _client->ReactionDeleted.RemoveAll(this);
        _client->MemberRemoved.RemoveAll(this);
        _client->Disconnect();
        _client.reset();
    }
    // _clientProperties is left alone on purpose of reuse: the next OnConnected sends it again.
    // The expected id is cleared, so after a new Init it has to be given again, by
    // SetTeamChannelId or a refresh; with an empty id a refresh picks no team channel.
    _teamChannels.clear();
    SetTeamChannel(std::nullopt);
    _lastTeamChannelId.clear();
}

void StreamChatClientManager::OnConnected(const Chat::OwnUser& user) {
    // Connections made after UpdateUserProperties was called offline deliver the kept map here.
    if (_clientProperties) UpdateUserProperties(*_clientProperties);
    // The remembered id makes a reconnect look for the same team again. The empty callback adds
    // nothing to run, but this refresh also serves the callbacks that were queued while
    // connecting.
    RefreshCurrentTeamChannel({}, _lastTeamChannelId);
    UnreadMessagesUpdated(user.TotalUnreadCount);
}

// The team channel.

void StreamChatClientManager::SetTeamChannel(std::optional<Chat::ChannelState> channel) {
    // A pointer taken earlier from TeamChannel() must not be used after this: passing nullopt
    // destroys the state it points to, and passing a channel overwrites it.
    _teamChannel = std::move(channel);
    // Cleared first, so the time stays empty when there is no team channel or the player is not
    // among its loaded members, instead of showing the previous team's.
    _teamJoiningTime.reset();
    if (!_teamChannel) return;
    for (const Chat::Member& member : _teamChannel->Members) {
        if (member.UserId == _userUid) _teamJoiningTime = member.CreatedAt;
    }
}

void StreamChatClientManager::RefreshCurrentTeamChannel(RefreshCallback callback,
                                                        const std::string& expectedTeamChannelId) {
    // With no connection under way there is nothing to wait for, so the callback runs before this
    // method returns. The expected id is not stored on this path; SetTeamChannelId is the way to
    // set it while offline.
    if (!_client || _client->State() == Chat::ConnectionState::Disconnected) {
        BDebug::LogWarning(LogCat::Social, "Can't RefreshCurrentTeamChannel because not connected");
        if (callback) callback();
        ChannelsRefreshed();
        return;
    }
    // Stored before the test for a running query, because FinishRefresh compares against it. Say a
    // query for "A" runs and "B" is asked for: the id becomes "B", the callback is queued, and
    // when the "A" query ends the mismatch starts one for "B". The callbacks of both requests run
    // after that second query.
    _lastTeamChannelId = expectedTeamChannelId;
    _refreshCurrentTeamChannelCallbacks.push_back(std::move(callback));
    const Chat::ConnectionState state = _client->State();
    // While connecting, OnConnected will start the query; while one runs, its end serves the
    // queue. Starting another here would let two queries overwrite each other's result.
    if (state == Chat::ConnectionState::Connecting || state == Chat::ConnectionState::WaitToReconnect ||
        _refreshCurrentTeamChannelInProgress)
        return;
    RunRefresh();
}

void StreamChatClientManager::RunRefresh() {
    _refreshCurrentTeamChannelInProgress = true;
    // A copy, since _lastTeamChannelId may change before the answer comes. FinishRefresh needs the
    // id as it was at the start to notice that.
    const std::string expected = _lastTeamChannelId;
    Chat::ChannelQuery query{.MemberIds = {_client->UserId()}, .Limit = ChannelsLimit, .MessageLimit = MessagesLimit};
    _client->QueryChannels(query)
        .Then(this,
              [this, expected](const std::vector<Chat::ChannelState>& channels) {
                  // The whole list is replaced, so pointers from GetChannelById end here, and so
                  // do messages that were kept but are not in the answer.
                  _teamChannels = channels;
                  FinishRefresh(expected);
              })
        .Catch(this, [this, expected](const std::exception& error) {
            // _teamChannels still holds the last successful answer, so after a failed query the
            // team channel is picked from that older list.
            LogFailure("Couldn't query the team channels", error);
            FinishRefresh(expected);
        });
}

void StreamChatClientManager::FinishRefresh(const std::string& expected) {
    // A refresh for another team, asked for while this query ran, is the one that holds, now and at every later
    // connection: its callbacks wait on for a query of their own, which finds the channel they asked for.
    if (expected != _lastTeamChannelId && _client && _client->State() == Chat::ConnectionState::Connected)
        return RunRefresh();
    if (_teamChannels.empty()) {
        SetTeamChannel(std::nullopt);
    } else if (!expected.empty()) {
        // Matched by Id, while the events below are matched by Cid(). With the ids "a" and "b"
        // loaded and "b" expected, the second channel is taken.
        const auto found = std::ranges::find(_teamChannels, expected,
                                             [](const auto& state) -> const std::string& { return state.Channel.Id; });
        if (found == _teamChannels.end()) {
            BDebug::LogWarning(LogCat::Social, "Channel with expected id is not found: {}", expected);
            SetTeamChannel(std::nullopt);
        } else {
            // This makes the second copy of the state. From here on a change to a message has to
            // be written to both.
            SetTeamChannel(*found);
        }
        // More than one channel changes nothing in the choice, which the id has already settled;
        // it is logged for diagnosis.
        if (_teamChannels.size() >= 2) {
            BDebug::LogWarning(LogCat::Social, "[DEBUG ACCOUNT ONLY] Found more than one team channels");
            for (const auto& state : _teamChannels)
                BDebug::LogWarning(LogCat::Social, "[DEBUG ACCOUNT ONLY] {}", state.Channel.Cid());
        }
    } else {
        // Without an expected id no channel is guessed, not even when just one was found. The list
        // itself stays, so events and MarkAllAsRead still cover those channels.
        BDebug::LogWarning(LogCat::Social, "Found team channels, but not expected any");
        for (const auto& state : _teamChannels) BDebug::LogWarning(LogCat::Social, "{}", state.Channel.Cid());
        SetTeamChannel(std::nullopt);
    }
    EndRefresh();
}

void StreamChatClientManager::EndRefresh() {
    // The queue is taken out before the first callback runs. A callback that asks for another
    // refresh therefore adds to a new list and does not disturb this loop.
    for (const RefreshCallback& callback : std::exchange(_refreshCurrentTeamChannelCallbacks, {})) {
        // Refreshes started by OnConnected queue an empty callback, and calling that would throw.
        if (!callback) continue;
        // A callback that throws a standard exception is logged and must not keep the others from
        // running, nor the signal and the flag below from being reached.
        try {
            callback();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::Social, "{}\n{}", error.what(), CurrentStackTrace());
        }
    }
    ChannelsRefreshed.EmitGuarded("ChannelsRefreshed");
    _refreshCurrentTeamChannelInProgress = false;
}

void StreamChatClientManager::OnRefused() {
    // No connected event will come for the refreshes that wait for one: they end now, with the channel as it was.
    BDebug::LogWarning(LogCat::Social, "The team chat refused the connection");
    // When a query is running, FinishRefresh will end the refresh; doing it here as well would run
    // the callbacks before their result is known.
    if (!_refreshCurrentTeamChannelInProgress) EndRefresh();
}

// Looks through every loaded channel, not just the team's. The pointer goes into _teamChannels and
// is good until the next refresh replaces that list, so it should not be stored.
Chat::ChannelState* StreamChatClientManager::GetChannelById(const std::string& cid) {
    const auto found = std::ranges::find_if(
        _teamChannels, [&](const Chat::ChannelState& state) { return state.Channel.Cid() == cid; });
    if (found != _teamChannels.end()) return &*found;
    BDebug::LogWarning(LogCat::Social, "Attempt to access unknown channel: {}", cid);
    return nullptr;
}

// Events of the service.

void StreamChatClientManager::OnMessageReceived(const std::string& cid, const Chat::Message& message) {
    Chat::ChannelState* channel = GetChannelById(cid);
    if (!channel) return;
    // A query that ran while the message was on its way brought it already, and the chat shows it from there.
    if (!message.Id.empty() &&
        std::ranges::find(channel->Messages, message.Id, &Chat::Message::Id) != channel->Messages.end())
        return;
    // A message with an empty id skips the duplicate test and is appended. With m1 and m2 kept, a
    // second m2 ends above without a signal, while m3 is added here and to the team channel's own
    // copy.
    channel->Messages.push_back(message);
    if (_teamChannel && _teamChannel->Channel.Cid() == cid) _teamChannel->Messages.push_back(message);
    TeamChannelMessageAdded(message);
}

bool StreamChatClientManager::ReplaceMessage(const std::string& cid, const Chat::Message& message) {
    const auto replaceIn = [&](std::vector<Chat::Message>& messages) {
        // Searching from the back means that the last entry wins if an id occurs twice.
        const auto found = std::ranges::find_if(messages | std::views::reverse,
                                                [&](const Chat::Message& kept) { return kept.Id == message.Id; });
        // Both reverse views cover the same vector, so the end of this one can be compared with an
        // iterator found in the other.
        if (found == std::ranges::end(messages | std::views::reverse)) return false;
        *found = message;
        return true;
    };
    Chat::ChannelState* channel = GetChannelById(cid);
    if (!channel) return false;
    // The result for the team channel's copy is dropped; what the method returns speaks for the
    // list in _teamChannels.
    if (_teamChannel && _teamChannel->Channel.Cid() == cid) replaceIn(_teamChannel->Messages);
    return replaceIn(channel->Messages);
}

void StreamChatClientManager::OnMessageUpdated(const std::string& cid, const Chat::Message& message) {
    ReplaceMessage(cid, message);
    // Raised even if nothing was replaced, for example when the message is older than the loaded
    // ones, so listeners must cope with a message they do not have.
    TeamChannelMessageChanged(message);
}

void StreamChatClientManager::OnMessageDeleted(const std::string& cid, const Chat::Message& message) {
    Chat::ChannelState* channel = GetChannelById(cid);
    if (!channel) return;
    const auto kept = std::ranges::find_if(channel->Messages, [&](const auto& one) { return one.Id == message.Id; });
    // Unlike an update, the deletion of a message that is not kept ends here without a signal.
    if (kept == channel->Messages.end()) return;
    // The entry stays in its place with just its text changed: deleting m2 from m1, m2, m3 leaves
    // three entries, so the order and the number of messages hold.
    kept->Text = "Message was deleted";
    if (_teamChannel && _teamChannel->Channel.Cid() == cid) {
        for (Chat::Message& shown : _teamChannel->Messages) {
            if (shown.Id == message.Id) shown.Text = kept->Text;
        }
    }
    // The reference points into the kept list. A listener that needs the message after the signal
    // has to copy it.
    TeamChannelMessageDeleted(*kept);
}

void StreamChatClientManager::OnReactionChanged(const std::string& cid, const Chat::Message& message) {
    // The event brings the message with its reactions, so added, updated and deleted ones are all
    // handled by replacing the kept message whole.
    ReplaceMessage(cid, message);
    TeamChannelMessageReactionsChanged(message);
}

// The channel id is dropped and the kept member lists stay as they are until the next refresh.
// Whether the removed user is the player is for the listeners to test.
void StreamChatClientManager::OnMemberRemoved(const std::string&, const Chat::User& user) { MemberRemoved(user.Id); }

// Requests.

void StreamChatClientManager::SendMessage(MessageCreationData data, SendCallback callback) {
    // On this path the callback hears false before SendMessage returns, so callers must be ready
    // for an answer within the call.
    if (!_teamChannel || !_client) {
        BDebug::LogWarning(LogCat::Social, "Can't send message without connection to team channel");
        if (callback) callback(false);
        return;
    }
    Data::Map custom = data.AdditionalProperties.value_or(Data::Map());
    // Written after the additional properties were copied, so the message type wins over an entry
    // of the same key.
    custom[StreamProperties::MessageType] = ToString(data.MessageType);
    _client
        ->SendNewMessage(_teamChannel->Channel, data.Text,
                         data.Attachments.value_or(std::vector<Chat::AttachmentRequest>()), custom)
        .Then(this,
              [callback](const Chat::Message& sent) {
                  // An answer without a message id counts as not sent.
                  if (callback) callback(!sent.Id.empty());
              })
        .Catch(this, [callback](const std::exception& error) {
            LogFailure("Couldn't send message", error);
            if (callback) callback(false);
        });
}

void StreamChatClientManager::SendReaction(const Chat::Message& message, const std::string& type,
                                           std::function<void()> onAdded) {
    if (!_teamChannel || !_client) {
        BDebug::LogWarning(LogCat::Social, "Can't send message without connection to team channel");
        return;
    }
    // The same call works as a toggle. onAdded is left out when a reaction is taken back or a
    // request fails, and the kept messages change later, when the reaction event arrives.
    if (HasOwnReactionOnMessage(message, type)) {
        _client->DeleteReaction(message.Id, type).Catch(this, [](const std::exception& error) {
            LogFailure("Couldn't delete reaction", error);
        });
    } else {
        _client->SendReaction(message.Id, type, false)
            .Then(this,
                  [onAdded = std::move(onAdded)] {
                      if (onAdded) onAdded();
                  })
            .Catch(this, [](const std::exception& error) { LogFailure("Couldn't send reaction", error); });
    }
}

bool StreamChatClientManager::HasOwnReactionOnMessage(const Chat::Message& message, const std::string& type) const {
    // Entries in OwnReactions count as the player's without a look at their user.
    if (std::ranges::any_of(message.OwnReactions, [&](const auto& reaction) { return reaction.Type == type; }))
        return true;
    // The latest reactions come from everybody, so here the user has to be the local one. If
    // OwnReactions is empty but this list holds the player's "like", the answer for "like" is
    // still true. Without a client this list cannot count.
    return std::ranges::any_of(message.LatestReactions, [&](const Chat::Reaction& reaction) {
        return reaction.Type == type && _client && _client->IsLocalUser(reaction.User);
    });
}

void StreamChatClientManager::DeleteMessage(const Chat::Message& message) {
    if (!_teamChannel || !_client)
        return BDebug::LogWarning(LogCat::Social, "Can't send message without connection to team channel");
    // The kept message is not touched here; OnMessageDeleted replaces its text once the service
    // reports the deletion.
    Unawaited(this, _client->DeleteMessage(message.Id), "Couldn't delete message");
}

void StreamChatClientManager::FlagMessage(const Chat::Message& message) {
    if (!_teamChannel || !_client)
        return BDebug::LogWarning(LogCat::Social, "Can't send message without connection to team channel");
    Unawaited(this, _client->FlagMessage(message.Id), "Couldn't flag message");
}

void StreamChatClientManager::MarkAllAsRead() {
    if (_client) {
        // One request goes out per loaded channel, and a failure is logged without stopping the
        // others.
        for (const Chat::ChannelState& channel : _teamChannels)
            Unawaited(this, _client->MarkRead(ChannelOf(channel)), "Couldn't mark the channel read");
    }
    // Raised at once, without waiting for the service and even with no client, so listeners show
    // zero right away.
    UnreadMessagesUpdated(0);
}

void StreamChatClientManager::UpdateUserProperties(const Data::Map& properties) {
    // The player's own entry in the team channel is changed directly, so views reading it see the
    // new value before the service has answered.
    if (properties.contains(StreamProperties::UserHelps) && _teamChannel) {
        for (Chat::Member& member : _teamChannel->Members) {
            if (member.UserId == _userUid)
                member.User.CustomData[StreamProperties::UserHelps] = properties.at(StreamProperties::UserHelps);
        }
    }
    // In any other state the map is just stored and OnConnected sends it. Storing replaces the
    // earlier map and does not merge: after {a: 1} and then {b: 2} a later connection sends {b:
    // 2}, so callers should pass the full set.
    if (_client && _client->State() == Chat::ConnectionState::Connected) {
        Unawaited(this, _client->UpsertUser(_userUid, properties), "Couldn't update the chat user");
    }
    // Kept for every later connection as well.
    _clientProperties = properties;
}

// Goes to the channel passed in, with no test that it is the team's, and does nothing without a
// client.
void StreamChatClientManager::SendTypingStart(const Chat::ChannelState& channel) {
    if (_client) Unawaited(this, _client->SendTypingStart(channel.Channel), "Couldn't send typing");
}

void StreamChatClientManager::SendTypingStop(const Chat::ChannelState& channel) {
    if (_client) Unawaited(this, _client->SendTypingStop(channel.Channel), "Couldn't send typing");
}

// Uploads.

void StreamChatClientManager::UploadFile(const std::string& path, FileUploadCallback callback) {
    if (!_teamChannel || !_client) {
        BDebug::LogWarning(LogCat::Social, "Can't upload file without connection to team channel");
        // The callback is called without a test for empty, here and in the other uploads, so
        // callers have to pass a real one.
        return callback(std::nullopt);
    }
    // Copied before the read starts, so the file goes to the channel that was current when the
    // upload was asked for, even if a refresh changes the team meanwhile.
    const Chat::Channel channel = _teamChannel->Channel;
    // The file system is looked up here, before the task starts, and the task on the file lane
    // gets just the pointer and its own copy of the path.
    RunTask([path, files = &System<FileSystem>()] { return files->Read(path); }, Lane::Files)
        .Then(this,
              [this, path, channel, callback](Bytes bytes) {
                  // Dispose may have run while the file was being read.
                  if (!_client) return callback(std::nullopt);
                  // The service gets the last part of the path as the name: "photos/cat.png" is
                  // sent as "cat.png".
                  _client->UploadFile(channel, std::move(bytes), Path(path).filename().string())
                      .Then(this, [callback](const Chat::FileUpload& upload) { callback(upload); })
                      .Catch(this, [callback](const std::exception& error) {
                          LogFailure("Couldn't send message", error);
                          callback(std::nullopt);
                      });
              })
        .Catch(this, [callback](const std::exception& error) {
            LogFailure("Couldn't read the file to upload", error);
            callback(std::nullopt);
        });
}

void StreamChatClientManager::UploadImage(const std::string& path, ImageUploadCallback callback) {
    if (!_teamChannel || !_client) {
        BDebug::LogWarning(LogCat::Social, "Can't upload file without connection to team channel");
        return callback(std::nullopt);
    }
    // Unlike UploadFile, no channel is captured: UploadImageBytes takes the team channel that is
    // current once the bytes have been read.
    RunTask([path, files = &System<FileSystem>()] { return files->Read(path); }, Lane::Files)
        .Then(this, [this, path, callback](
                        Bytes bytes) { UploadImageBytes(std::move(bytes), Path(path).filename().string(), callback); })
        .Catch(this, [callback](const std::exception& error) {
            LogFailure("Couldn't read the file to upload", error);
            callback(std::nullopt);
        });
}

void StreamChatClientManager::UploadImageData(Bytes bytes, const std::string& fileName, ImageUploadCallback callback) {
    if (!_teamChannel || !_client) {
        BDebug::LogWarning(LogCat::Social, "Can't upload file without connection to team channel");
        return callback(std::nullopt);
    }
    UploadImageBytes(std::move(bytes), fileName, std::move(callback));
}

void StreamChatClientManager::UploadImageBytes(Bytes bytes, const std::string& fileName, ImageUploadCallback callback) {
    // Tested again because UploadImage gets here after a file read, during which the client or the
    // team channel may have gone.
    if (!_teamChannel || !_client) return callback(std::nullopt);
    _client->UploadImage(_teamChannel->Channel, std::move(bytes), fileName)
        .Then(this, [callback](const Chat::ImageUpload& upload) { callback(upload); })
        .Catch(this, [callback](const std::exception& error) {
            LogFailure("Couldn't send message", error);
            callback(std::nullopt);
        });
}

// Custom data.

bool StreamChatClientManager::HasStringProperty(const Data::Map& properties, std::string_view key) {
    const Data* value = properties.Find(key);
    // Tests for a value that is not null, not for its type: a number counts as well.
    return value && !value->IsNull();
}

std::string StreamChatClientManager::GetStringProperty(const Data::Map& properties, std::string_view key) {
    const Data* value = properties.Find(key);
    // A missing key gives an empty string. A null value goes on to ToText, whereas the readers for
    // int and bool stop at it.
    if (!value) return "";
    try {
        return value->ToText();
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Social, "Couldn't cast property: {} to string because of {}", key, error.what());
        return "";
    }
}

int StreamChatClientManager::GetIntProperty(const Data::Map& properties, std::string_view key) {
    const Data* value = properties.Find(key);
    if (!value || value->IsNull()) return 0;
    try {
        const std::string text = value->ToText();
        size_t used = 0;
        // Going through text lets a number stored as a string read like a real one. std::stoi
        // stops at the first character that does not fit, so `used` shows whether all of it was a
        // number: "12" uses 2 of 2 and gives 12, "12a" uses 2 of 3 and is rejected. Text without
        // digits or beyond the range of int throws by itself.
        const int number = std::stoi(text, &used);
        if (used != text.size()) throw std::invalid_argument(fmt::format("\"{}\" is no whole number", text));
        return number;
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Social, "Couldn't cast property: {} to int because of {}", key, error.what());
        // Failure and a missing key both look like a stored 0; callers that must tell absence
        // apart can ask HasStringProperty first.
        return 0;
    }
}

bool StreamChatClientManager::GetBoolProperty(const Data::Map& properties, std::string_view key) {
    const Data* value = properties.Find(key);
    if (!value || value->IsNull()) return false;
    try {
        const std::string text = value->ToText();
        // Just the two words count, in any case: "True" is true, while "1" is logged and read as
        // false.
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
        // Caught right below, so unknown text takes the same logged path as a failed conversion.
        throw std::invalid_argument(fmt::format("\"{}\" is no truth value", text));
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::Social, "Couldn't cast property: {} to bool because of {}", key, error.what());
        return false;
    }
}

}  // namespace QFN
