#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/Object.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Signal.h"
#include "engine/system/Http.h"
#include "platform/chat/ChatRecords.h"

namespace QFN::Chat {

/// How long a request of so many bytes may take: a short request's limit, and for a large upload as long again as its
/// bytes take on a slow link, so that a file as large as a player may pick still arrives there.
[[nodiscard]] double RequestTimeoutFor(size_t bodyBytes);

struct Credentials {
    std::string ApiKey;
    std::string UserId;
    std::string UserToken;
};

/// The client of the hosted chat service: one connected user, the channels it watches and their events. It speaks JSON
/// over HTTP to the service's address, and hears events by asking for them about once a second while connected. A lost
/// connection is tried again on its own. Requests and events answer on the main thread; a failed request rejects its
/// promise, with a ServiceError where the service refused it. Owned by whoever connects.
class Client : public Object {
public:
    /// The service under the server's address: "<server>chat/".
    explicit Client(std::string serviceUrl);
    ~Client() override;

    /// Throws std::invalid_argument when a credential is missing.
    void ConnectUser(Credentials credentials);
    /// Stops listening; requests under way still answer.
    void Disconnect();

    [[nodiscard]] ConnectionState State() const { return _state; }
    [[nodiscard]] const std::string& UserId() const { return _credentials.UserId; }
    [[nodiscard]] bool IsLocalUser(const User& user) const { return !user.Id.empty() && user.Id == UserId(); }

    [[nodiscard]] Promise<std::vector<ChannelState>> QueryChannels(const ChannelQuery& query);
    /// Answers the message as the service stored it.
    [[nodiscard]] Promise<Message> SendNewMessage(const Channel& channel, const std::string& text,
                                                  const std::vector<AttachmentRequest>& attachments,
                                                  const Data::Map& customData);
    [[nodiscard]] Promise<FileUpload> UploadFile(const Channel& channel, Bytes bytes, const std::string& fileName);
    [[nodiscard]] Promise<ImageUpload> UploadImage(const Channel& channel, Bytes bytes, const std::string& fileName);
    /// A soft delete: the message stays, with the kind "deleted".
    Promise<> DeleteMessage(const std::string& messageId);
    Promise<> FlagMessage(const std::string& messageId);
    Promise<> SendReaction(const std::string& messageId, const std::string& type, bool enforceUnique);
    Promise<> DeleteReaction(const std::string& messageId, const std::string& type);
    Promise<> MarkRead(const Channel& channel);
    /// Replaces the custom data of the user.
    Promise<> UpsertUser(const std::string& userId, const Data::Map& customData);
    Promise<> SendTypingStart(const Channel& channel);
    Promise<> SendTypingStop(const Channel& channel);

    Signal<const OwnUser&> Connected;
    /// The service refused the credentials; the client stays disconnected and tries no more.
    Signal<> Refused;
    Signal<const std::string&, const Message&> MessageReceived;
    Signal<const std::string&, const Message&> MessageUpdated;
    Signal<const std::string&, const Message&> MessageDeleted;
    Signal<const std::string&, const Message&> ReactionReceived;
    Signal<const std::string&, const Message&> ReactionUpdated;
    Signal<const std::string&, const Message&> ReactionDeleted;
    Signal<const std::string&, const User&> MemberRemoved;
    Signal<const TypingEvent&> TypingStarted;
    Signal<const TypingEvent&> TypingStopped;

    /// Seconds between two questions for events.
    double PollPeriod = 1;
    /// Seconds before a lost connection is tried again.
    double ReconnectDelay = 3;
    /// Sends each request; by default over the runtime's HTTP client.
    std::function<HttpTransfer(HttpRequest)> Send;
    /// The key by which the game's server knows the device, which each request carries.
    std::function<std::string()> DeviceKey;

private:
    [[nodiscard]] Promise<Data> Call(std::string_view operation, Data::Map arguments);
    void Open();
    void OnOpened(const Data& answer);
    void OnLost();
    void Poll();
    void Dispatch(const Data& event);
    /// A file's address, which the service may give under its own.
    [[nodiscard]] std::string Address(const Data& path) const;

    std::string _serviceUrl;
    Credentials _credentials;
    ConnectionState _state = ConnectionState::Disconnected;
    /// The last event heard; the next question asks for those after it.
    int64_t _lastEvent = 0;
    bool _polling = false;
    /// Grows with every ConnectUser and Disconnect, so that answers of an older connection are dropped.
    int _generation = 0;
};

}  // namespace QFN::Chat
