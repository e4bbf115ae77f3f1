#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "social/teams/StreamProperties.h"

namespace QFN {

namespace Chat {
class Client;
}

/// The team chat: connects the player as a chat user, finds the channel of the player's team among the player's
/// channels, keeps its loaded state, and sends, uploads, reacts, deletes, reports and marks read there. The service's
/// events come out again as the signals below. Made and owned by the team service, which decides when to connect;
/// the chat views use the same one. Main thread only; nothing here throws to its callers.
class StreamChatClientManager : public Object {
public:
    using RefreshCallback = std::function<void()>;
    using SendCallback = std::function<void(bool)>;
    using FileUploadCallback = std::function<void(const std::optional<Chat::FileUpload>&)>;
    using ImageUploadCallback = std::function<void(const std::optional<Chat::ImageUpload>&)>;

    /// The chat service's keys, by environment.
    static constexpr auto ProductionApiKey = "tsp7q2mk4x9r";
    static constexpr auto DevelopmentApiKey = "tsd3n8w5c1ha";
    /// How many of the player's channels a refresh loads.
    static constexpr int ChannelsLimit = 5;
    static constexpr int MessagesLimit = 100;

    StreamChatClientManager();
    ~StreamChatClientManager() override;

    /// Connects as `userUid` with the token that the game server handed out. A second call while a client exists is
    /// logged and changes nothing.
    void Init(const std::string& userUid, const std::string& authToken);
    /// Back to no client: the channels, the team channel and the expected id are forgotten.
    void Dispose();
    void SetTeamChannelId(const std::string& teamChannelId) { _lastTeamChannelId = teamChannelId; }
    /// Loads the player's channels and takes the one of `expectedTeamChannelId` as the team channel. While connecting
    /// or while a refresh runs, the callback waits for the refresh that follows. Raises ChannelsRefreshed at the end.
    void RefreshCurrentTeamChannel(RefreshCallback callback, const std::string& expectedTeamChannelId);
    void MarkAllAsRead();
    /// Sent at once when connected, and otherwise kept for every later connection.
    void UpdateUserProperties(const Data::Map& properties);
    /// The callback hears whether the service took the message. The message itself arrives as TeamChannelMessageAdded.
    void SendMessage(MessageCreationData data, SendCallback callback = {});
    void UploadFile(const std::string& path, FileUploadCallback callback);
    void UploadImage(const std::string& path, ImageUploadCallback callback);
    void UploadImageData(Bytes bytes, const std::string& fileName, ImageUploadCallback callback);
    void DeleteMessage(const Chat::Message& message);
    void FlagMessage(const Chat::Message& message);
    /// Adds the player's reaction of that type, or removes it when the player has one.
    /// Adds the player's reaction of that type, or takes it back when the message has it already; `onAdded` runs once
    /// the chat has taken an added one.
    void SendReaction(const Chat::Message& message, const std::string& type, std::function<void()> onAdded = {});
    [[nodiscard]] bool HasOwnReactionOnMessage(const Chat::Message& message, const std::string& type) const;
    /// Logs an unknown id.
    [[nodiscard]] Chat::ChannelState* GetChannelById(const std::string& cid);

    [[nodiscard]] Chat::ChannelState* TeamChannel() { return _teamChannel ? &*_teamChannel : nullptr; }
    [[nodiscard]] const Chat::ChannelState* TeamChannel() const { return _teamChannel ? &*_teamChannel : nullptr; }
    [[nodiscard]] const std::optional<double>& TeamJoiningTime() const { return _teamJoiningTime; }
    /// None until Init; for its local-user test, its user id and its typing signals.
    [[nodiscard]] Chat::Client* Client() const { return _client.get(); }
    /// Sends the player's typing signal in the team channel.
    void SendTypingStart(const Chat::ChannelState& channel);
    void SendTypingStop(const Chat::ChannelState& channel);

    [[nodiscard]] static bool HasStringProperty(const Data::Map& properties, std::string_view key);
    [[nodiscard]] static std::string GetStringProperty(const Data::Map& properties, std::string_view key);
    [[nodiscard]] static int GetIntProperty(const Data::Map& properties, std::string_view key);
    [[nodiscard]] static bool GetBoolProperty(const Data::Map& properties, std::string_view key);

    Signal<const Chat::Message&> TeamChannelMessageAdded;
    Signal<const Chat::Message&> TeamChannelMessageChanged;
    /// With the kept message, its text replaced.
    Signal<const Chat::Message&> TeamChannelMessageDeleted;
    Signal<const Chat::Message&> TeamChannelMessageReactionsChanged;
    Signal<const std::string&> MemberRemoved;
    Signal<> ChannelsRefreshed;
    Signal<int> UnreadMessagesUpdated;

private:
    void SetTeamChannel(std::optional<Chat::ChannelState> channel);
    void RunRefresh();
    /// Takes the channel of `expected`, the id that the query that ended was started with.
    void FinishRefresh(const std::string& expected);
    /// Runs the waiting callbacks, then raises ChannelsRefreshed.
    void EndRefresh();
    void OnRefused();
    void OnConnected(const Chat::OwnUser& user);
    void OnMessageReceived(const std::string& cid, const Chat::Message& message);
    void OnMessageUpdated(const std::string& cid, const Chat::Message& message);
    void OnMessageDeleted(const std::string& cid, const Chat::Message& message);
    void OnReactionChanged(const std::string& cid, const Chat::Message& message);
    void OnMemberRemoved(const std::string& cid, const Chat::User& user);
    /// Replaces the last kept message of that id; false when there is none.
    bool ReplaceMessage(const std::string& cid, const Chat::Message& message);
    void UploadImageBytes(Bytes bytes, const std::string& fileName, ImageUploadCallback callback);
    /// Where the chat service answers: under the game server's address.
    [[nodiscard]] static std::string ServiceUrl();

    std::optional<Chat::ChannelState> _teamChannel;
    std::optional<double> _teamJoiningTime;
    std::shared_ptr<Chat::Client> _client;
    std::vector<Chat::ChannelState> _teamChannels;
    std::vector<RefreshCallback> _refreshCurrentTeamChannelCallbacks;
    std::optional<Data::Map> _clientProperties;
    std::string _userUid;
    bool _refreshCurrentTeamChannelInProgress = false;
    std::string _lastTeamChannelId;
};

}  // namespace QFN
