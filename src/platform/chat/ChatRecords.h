// The records of the hosted chat service, as its client hands them to the game. Plain values, copied freely.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Data.h"
#include "base/OrderedMap.h"

namespace QFN::Chat {

/// The client's link to the service; the numbers are the service's own.
enum class ConnectionState { Disconnected = 0, Connecting = 1, WaitToReconnect = 2, Connected = 3, Closing = 4 };

struct User {
    std::string Id;
    std::string Name;
    std::string Image;
    bool Online = false;
    /// What the game wrote with UpsertUser; values are texts, numbers or truth values.
    Data::Map CustomData;
};

/// The user that the client is connected as.
struct OwnUser : User {
    int TotalUnreadCount = 0;
};

struct Reaction {
    std::string Type;
    std::string UserId;
    User User;
};

struct Attachment {
    std::string Type;
    std::string AssetUrl;
    std::string ThumbUrl;
    std::optional<int> OriginalWidth;
    std::optional<int> OriginalHeight;
    std::optional<Data::Map> CustomData;
};

struct Message {
    /// The service's own kinds of message.
    static constexpr auto RegularKind = "regular";
    static constexpr auto DeletedKind = "deleted";

    std::string Id;
    /// The channel's type, a colon and its id.
    std::string Cid;
    std::string Text;
    User User;
    Data::Map CustomData;
    std::vector<Attachment> Attachments;
    /// The reactions of the connected user.
    std::vector<Reaction> OwnReactions;
    /// The newest reactions of anyone.
    std::vector<Reaction> LatestReactions;
    OrderedMap<std::string, int> ReactionScores;
    /// Unix seconds.
    double CreatedAt = 0;
    std::string Kind = RegularKind;
    /// "language" gives the original's, "<code>_text" a translation.
    OrderedMap<std::string, std::string> Translations;
};

struct Member {
    std::string UserId;
    /// When the user joined the channel, in Unix seconds.
    double CreatedAt = 0;
    User User;
};

struct Channel {
    std::string Id;
    std::string Type;
    [[nodiscard]] std::string Cid() const { return Type + ":" + Id; }
};

/// A channel as a query loaded it: its members and its newest messages, oldest first.
struct ChannelState {
    struct Channel Channel;
    std::vector<Member> Members;
    std::vector<Message> Messages;
    double CreatedAt = 0;
};

/// A query of the channels that have every one of `MemberIds` among their members, newest first.
struct ChannelQuery {
    std::vector<std::string> MemberIds;
    /// "created_at", descending.
    std::string SortField = "created_at";
    int SortDirection = -1;
    int Limit = 10;
    int Offset = 0;
    int MessageLimit = 100;
    bool State = true;
    /// The client then hears the channels' events.
    bool Watch = true;
};

/// What a sent message attaches is what the service then hands back.
using AttachmentRequest = Attachment;

struct FileUpload {
    std::string FileUrl;
};

struct ImageUpload {
    std::string FileUrl;
    std::string ThumbUrl;
};

/// Someone started or stopped typing in a channel.
struct TypingEvent {
    std::string Cid;
    User User;
    double CreatedAt = 0;
};

/// What the service refused, with its own details.
class ServiceError : public std::runtime_error {
public:
    ServiceError(int statusCode, const std::string& message) : std::runtime_error(message), StatusCode(statusCode) {}

    int StatusCode;
};

}  // namespace QFN::Chat
