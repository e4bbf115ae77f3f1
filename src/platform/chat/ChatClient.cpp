/*
 * Talks to a chat service by HTTP POST and polling. ConnectUser stores the credentials and calls
 * Open; once the service answers, Poll asks for events after the last one seen and Dispatch raises
 * the matching signal. Client::Call carries the requests, adding credentials and turning failures
 * into rejected promises. `_generation` ties the connection's timers and answers to the connection
 * that started them: those of an earlier one find a different number and do nothing.
 */
#include "platform/chat/ChatClient.h"

#include "base/Log.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Http.h"
#include "platform/chat/ChatJson.h"

namespace QFN::Chat {
namespace {

constexpr double RequestTimeout = 15;
/// Half a megabit a second: a poor mobile link's upload.
constexpr double SlowLinkBytesPerSecond = 500'000 / 8.0;

}  // namespace

// The allowance grows with the body, so a large upload on a slow link isn't cut off. A body of
// 1,000,000 bytes gets 15 + 1,000,000 / 62,500 = 31 seconds.
double RequestTimeoutFor(size_t bodyBytes) {
    return RequestTimeout + static_cast<double>(bodyBytes) / SlowLinkBytesPerSecond;
}

// `Send` and `DeviceKey` are replaceable functions with the real ones as defaults. `DeviceKey` may
// be emptied, which leaves its header out; `Send` is called without such a check.
Client::Client(std::string serviceUrl)
    : Send([](HttpRequest request) { return System<Http>().Send(std::move(request)); }),
      DeviceKey(&MultiDevice::GetDeviceKey),
      _serviceUrl(std::move(serviceUrl)) {}

Client::~Client() = default;

void Client::ConnectUser(Credentials credentials) {
    // Checked before anything changes, so a refused call leaves the current connection as it was.
    if (credentials.ApiKey.empty() || credentials.UserId.empty() || credentials.UserToken.empty())
        throw std::invalid_argument("The chat needs an API key, a user id and a user token");
    _credentials = std::move(credentials);
    ++_generation;
    Open();
}

// Tells the service nothing. Raising the generation is what stops the pending timers and drops
// connect and event answers still on their way. Promises of other requests don't look at it and
// still settle.
void Client::Disconnect() {
    ++_generation;
    _state = ConnectionState::Disconnected;
    _polling = false;
}

Promise<Data> Client::Call(std::string_view operation, Data::Map arguments) {
    // Written after the caller's arguments, so these three keys hold the client's credentials even
    // if the caller used the same names.
    arguments["api_key"] = _credentials.ApiKey;
    arguments["user_id"] = _credentials.UserId;
    arguments["token"] = _credentials.UserToken;
    HttpRequest request{.url = _serviceUrl + std::string(operation), .method = "POST"};
    request.headers["Content-Type"] = "application/json";
    // The service reads these before the body, so that it can turn away a large upload unread.
    request.headers["Chat-Api-Key"] = _credentials.ApiKey;
    request.headers["Chat-User-Id"] = _credentials.UserId;
    request.headers["Chat-Token"] = _credentials.UserToken;
    // The chat is a service of the game's own server, which serves a player only to their device.
    if (DeviceKey) request.headers["Device-Key"] = DeviceKey();
    request.body = ToBytes(Data(std::move(arguments)).ToJson());
    // A stalled transfer still ends after the client's pause limit, whatever its size.
    request.timeoutSeconds = RequestTimeoutFor(request.body.size());
    // The handlers hold a copy of this promise, and the copy settles the one returned to the
    // caller.
    Promise<Data> answer;
    Send(std::move(request)).response.Then(this, [answer](const HttpResponse& response) {
        const std::optional<Data> body = Data::FromJson(AsText(response.body));
        // Tested before the status, since without an answer there is no status or body worth
        // reading.
        if (response.IsNetworkError()) return answer.Reject("The chat service cannot be reached");
        if (!response.IsSuccess()) {
            // The reason is the "error" text of a JSON body, or else the raw body, so a plain-text
            // error page is still reported.
            const std::string reason =
                body && (*body)["error"].IsString() ? (*body)["error"].AsString() : std::string(AsText(response.body));
            // A ServiceError keeps the status code, which Open needs to tell a refusal from a
            // passing failure.
            return answer.Reject(std::make_exception_ptr(ServiceError(response.status, reason)));
        }
        if (!body) return answer.Reject("The chat service answered no JSON");
        answer.Resolve(*body);
    });
    return answer;
}

// Makes a file path from the service usable as an address. Empty text and full addresses pass
// unchanged; anything else is put straight behind the service URL, with no slash added between
// them.
std::string Client::Address(const Data& path) const {
    const std::string text = Json::Text(path);
    if (text.empty() || text.starts_with("http://") || text.starts_with("https://")) return text;
    return _serviceUrl + text;
}

// The connection.

void Client::Open() {
    _state = ConnectionState::Connecting;
    // Copied now, so the answer can be compared with the generation current when it arrives.
    const int generation = _generation;
    Call("connect", {})
        .Then(this,
              [this, generation](const Data& answer) {
                  if (generation == _generation) OnOpened(answer);
              })
        .Catch(this, [this, generation](const std::exception& error) {
            if (generation != _generation) return;
            // A refusal of the credentials is final; anything else is tried again.
            if (const auto* refused = dynamic_cast<const ServiceError*>(&error); refused && refused->StatusCode < 500) {
                Log::Warning("[Chat] The chat service refused the connection: {}", error.what());
                _state = ConnectionState::Disconnected;
                Refused();
                return;
            }
            OnLost();
        });
}

void Client::OnOpened(const Data& answer) {
    _state = ConnectionState::Connected;
    // Polling starts after the event the service names. An answer without a whole number there
    // keeps the old mark.
    _lastEvent = answer["last_event"].IsInt() ? answer["last_event"].AsInt() : _lastEvent;
    const OwnUser me = Json::ToOwnUser(answer["me"]);
    if (!_polling) {
        _polling = true;
        const int generation = _generation;
        CallAfterRealTime(this, PollPeriod, [this, generation] {
            if (generation == _generation) Poll();
        });
    }
    // Raised last, when state and timer are set, so a handler may call Disconnect and the waiting
    // poll will then do nothing.
    Connected(me);
}

// Plans one new Open after ReconnectDelay. Clearing `_polling` lets the next OnOpened start the
// poll again, and a Disconnect during the delay cancels the attempt through the generation.
void Client::OnLost() {
    _state = ConnectionState::WaitToReconnect;
    _polling = false;
    const int generation = _generation;
    CallAfterRealTime(this, ReconnectDelay, [this, generation] {
        if (generation == _generation) Open();
    });
}

// One round of polling. The next is timed only once this answer has been handled, so the rounds of
// one connection don't overlap and PollPeriod comes on top of the time the request takes.
void Client::Poll() {
    const int generation = _generation;
    Call("events", {{"after", _lastEvent}})
        .Then(this,
              [this, generation](const Data& answer) {
                  if (generation != _generation) return;
                  if (answer["events"].IsList()) {
                      for (const Data& event : answer["events"].AsList()) {
                          // The mark never moves back within a batch: after ids 42 and 40 it stays
                          // 42. An event without a whole-number id counts as 0 and leaves the mark
                          // alone.
                          _lastEvent = std::max(_lastEvent, event["id"].IsInt() ? event["id"].AsInt() : 0);
                          Dispatch(event);
                          // A handler called by Dispatch may have disconnected or changed the
                          // user; the rest of the batch then belongs to the old connection, and no
                          // further poll is planned.
                          if (generation != _generation) return;
                      }
                  }
                  CallAfterRealTime(this, PollPeriod, [this, generation] {
                      if (generation == _generation) Poll();
                  });
              })
        .Catch(this, [this, generation](const std::exception&) {
            // Any failure leads to a reconnect, even a refusal; the "connect" call that follows
            // decides whether that refusal is final.
            if (generation == _generation) OnLost();
        });
}

// Raises at most one signal per event. Unknown types are passed over silently, and a missing type
// or channel id reads as empty text.
void Client::Dispatch(const Data& event) {
    const std::string type = event["type"].IsString() ? event["type"].AsString() : "";
    const std::string cid = event["cid"].IsString() ? event["cid"].AsString() : "";
    // A lambda, so the message is parsed only for the types that carry one.
    const auto message = [&] { return Json::ToMessage(event["message"], UserId()); };
    if (type == "message.new") return MessageReceived(cid, message());
    if (type == "message.updated") return MessageUpdated(cid, message());
    if (type == "message.deleted") return MessageDeleted(cid, message());
    if (type == "reaction.new") return ReactionReceived(cid, message());
    if (type == "reaction.updated") return ReactionUpdated(cid, message());
    if (type == "reaction.deleted") return ReactionDeleted(cid, message());
    if (type == "member.removed") return MemberRemoved(cid, Json::ToUser(event["user"]));
    if (type == "typing.start" || type == "typing.stop") {
        const TypingEvent typing{.Cid = cid,
                                 .User = Json::ToUser(event["user"]),
                                 .CreatedAt = event["created_at"].IsNumber() ? event["created_at"].AsDouble() : 0};
        return type == "typing.start" ? TypingStarted(typing) : TypingStopped(typing);
    }
}

// Requests.

Promise<std::vector<ChannelState>> Client::QueryChannels(const ChannelQuery& query) {
    // The ids become a filter of the form {"members": {"$in": ["a", "b"]}}.
    Data::List members;
    for (const std::string& id : query.MemberIds) members.emplace_back(id);
    Promise<std::vector<ChannelState>> channels;
    Call("channels", {{"filter", Data::Map{{"members", Data::Map{{"$in", members}}}}},
                      {"sort", Data::Map{{"field", query.SortField}, {"direction", query.SortDirection}}},
                      {"limit", query.Limit},
                      {"offset", query.Offset},
                      {"message_limit", query.MessageLimit},
                      {"state", query.State},
                      {"watch", query.Watch}})
        .Then(this,
              [this, channels](const Data& answer) {
                  // An answer without a "channels" list resolves with an empty vector instead of
                  // rejecting.
                  std::vector<ChannelState> states;
                  if (answer["channels"].IsList()) {
                      for (const Data& channel : answer["channels"].AsList())
                          states.push_back(Json::ToChannelState(channel, UserId()));
                  }
                  channels.Resolve(std::move(states));
              })
        .Catch(this, [channels](const std::exception& error) { channels.Reject(std::current_exception()); });
    return channels;
}

Promise<Message> Client::SendNewMessage(const Channel& channel, const std::string& text,
                                        const std::vector<AttachmentRequest>& attachments,
                                        const Data::Map& customData) {
    Data::List sent;
    for (const AttachmentRequest& attachment : attachments) sent.push_back(Json::FromAttachment(attachment));
    Promise<Message> message;
    // Resolves with the message as the service returns it, not with the text and attachments sent.
    Call("messages/send",
         {{"type", channel.Type}, {"id", channel.Id}, {"text", text}, {"attachments", sent}, {"custom", customData}})
        .Then(this,
              [this, message](const Data& answer) { message.Resolve(Json::ToMessage(answer["message"], UserId())); })
        .Catch(this, [message](const std::exception&) { message.Reject(std::current_exception()); });
    return message;
}

Promise<FileUpload> Client::UploadFile(const Channel& channel, Bytes bytes, const std::string& fileName) {
    Promise<FileUpload> upload;
    // The file travels as Base64 inside the JSON, which makes it a third larger, and the time
    // limit follows that larger size: 3,000,000 bytes become 4,000,000 characters and get about 79
    // seconds.
    Call("files/upload", {{"type", channel.Type},
                          {"id", channel.Id},
                          {"name", fileName},
                          {"kind", "file"},
                          {"data", Json::Base64(bytes)}})
        .Then(this, [this, upload](const Data& answer) { upload.Resolve({.FileUrl = Address(answer["file"])}); })
        .Catch(this, [upload](const std::exception&) { upload.Reject(std::current_exception()); });
    return upload;
}

Promise<ImageUpload> Client::UploadImage(const Channel& channel, Bytes bytes, const std::string& fileName) {
    Promise<ImageUpload> upload;
    // The same operation as for files; "kind" tells them apart, and the answer's thumbnail path is
    // read as well.
    Call("files/upload", {{"type", channel.Type},
                          {"id", channel.Id},
                          {"name", fileName},
                          {"kind", "image"},
                          {"data", Json::Base64(bytes)}})
        .Then(this,
              [this, upload](const Data& answer) {
                  upload.Resolve({.FileUrl = Address(answer["file"]), .ThumbUrl = Address(answer["thumb_url"])});
              })
        .Catch(this, [upload](const std::exception&) { upload.Reject(std::current_exception()); });
    return upload;
}

namespace {

// Reduces a call to success or failure for requests whose answer holds nothing the caller needs.
// The error is passed on unchanged, so callers can still react to it.
Promise<> Ignore(Owner owner, Promise<Data> call) {
    Promise<> done;
    call.Then(owner, [done](const Data&) { done.Resolve(); }).Catch(owner, [done](const std::exception&) {
        done.Reject(std::current_exception());
    });
    return done;
}

}  // namespace

Promise<> Client::DeleteMessage(const std::string& messageId) {
    return Ignore(this, Call("messages/delete", {{"message_id", messageId}}));
}

Promise<> Client::FlagMessage(const std::string& messageId) {
    return Ignore(this, Call("messages/flag", {{"message_id", messageId}}));
}

Promise<> Client::SendReaction(const std::string& messageId, const std::string& type, bool enforceUnique) {
    return Ignore(this, Call("reactions/send",
                             {{"message_id", messageId}, {"reaction", type}, {"enforce_unique", enforceUnique}}));
}

Promise<> Client::DeleteReaction(const std::string& messageId, const std::string& type) {
    return Ignore(this, Call("reactions/delete", {{"message_id", messageId}, {"reaction", type}}));
}

Promise<> Client::MarkRead(const Channel& channel) {
    return Ignore(this, Call("channels/read", {{"type", channel.Type}, {"id", channel.Id}}));
}

Promise<> Client::UpsertUser(const std::string& userId, const Data::Map& customData) {
    return Ignore(this, Call("users/upsert", {{"id", userId}, {"custom", customData}}));
}

// Start and stop are one operation that differs in the "typing" flag. Nothing here sends the stop
// by itself; the caller must call SendTypingStop.
Promise<> Client::SendTypingStart(const Channel& channel) {
    return Ignore(this, Call("typing", {{"type", channel.Type}, {"id", channel.Id}, {"typing", true}}));
}

Promise<> Client::SendTypingStop(const Channel& channel) {
    return Ignore(this, Call("typing", {{"type", channel.Type}, {"id", channel.Id}, {"typing", false}}));
}

}  // namespace QFN::Chat
