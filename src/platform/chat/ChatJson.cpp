#include "platform/chat/ChatJson.h"

namespace QFN::Chat::Json {
namespace {

double Number(const Data& value) { return value.IsNumber() ? value.AsDouble() : 0; }

std::optional<int> OptionalInt(const Data& value) {
    if (!value.IsNumber()) return std::nullopt;
    return static_cast<int>(value.AsInt());
}

Data::Map MapOf(const Data& value) { return value.IsMap() ? value.AsMap() : Data::Map(); }

Reaction ToReaction(const Data& reaction) {
    return {.Type = Text(reaction["type"]), .UserId = Text(reaction["user_id"]), .User = ToUser(reaction["user"])};
}

Attachment ToAttachment(const Data& attachment) {
    Attachment result{.Type = Text(attachment["type"]),
                      .AssetUrl = Text(attachment["asset_url"]),
                      .ThumbUrl = Text(attachment["thumb_url"]),
                      .OriginalWidth = OptionalInt(attachment["original_width"]),
                      .OriginalHeight = OptionalInt(attachment["original_height"])};
    if (attachment["custom"].IsMap()) result.CustomData = attachment["custom"].AsMap();
    return result;
}

}  // namespace

std::string Text(const Data& value) { return value.IsString() ? value.AsString() : ""; }

std::string Base64(ByteSpan bytes) { return ToBase64(bytes); }

User ToUser(const Data& user) {
    return {.Id = Text(user["id"]),
            .Name = Text(user["name"]),
            .Image = Text(user["image"]),
            .Online = user["online"].IsBool() && user["online"].AsBool(),
            .CustomData = MapOf(user["custom"])};
}

OwnUser ToOwnUser(const Data& user) {
    OwnUser own;
    static_cast<User&>(own) = ToUser(user);
    own.TotalUnreadCount = static_cast<int>(Number(user["total_unread_count"]));
    return own;
}

Message ToMessage(const Data& message, const std::string& ownUserId) {
    Message result{.Id = Text(message["id"]),
                   .Cid = Text(message["cid"]),
                   .Text = Text(message["text"]),
                   .User = ToUser(message["user"]),
                   .CustomData = MapOf(message["custom"]),
                   .CreatedAt = Number(message["created_at"]),
                   .Kind = message["type"].IsString() ? message["type"].AsString() : Message::RegularKind};
    if (message["attachments"].IsList()) {
        for (const Data& attachment : message["attachments"].AsList())
            result.Attachments.push_back(ToAttachment(attachment));
    }
    if (message["latest_reactions"].IsList()) {
        for (const Data& reaction : message["latest_reactions"].AsList()) {
            result.LatestReactions.push_back(ToReaction(reaction));
            if (!ownUserId.empty() && result.LatestReactions.back().UserId == ownUserId)
                result.OwnReactions.push_back(result.LatestReactions.back());
        }
    }
    for (const auto& [type, score] : MapOf(message["reaction_scores"]))
        result.ReactionScores[type] = static_cast<int>(Number(score));
    for (const auto& [key, text] : MapOf(message["i18n"])) result.Translations[key] = Text(text);
    return result;
}

ChannelState ToChannelState(const Data& channel, const std::string& ownUserId) {
    ChannelState state{.Channel = {.Id = Text(channel["id"]), .Type = Text(channel["type"])},
                       .CreatedAt = Number(channel["created_at"])};
    if (channel["members"].IsList()) {
        for (const Data& member : channel["members"].AsList()) {
            state.Members.push_back({.UserId = Text(member["user_id"]),
                                     .CreatedAt = Number(member["created_at"]),
                                     .User = ToUser(member["user"])});
        }
    }
    if (channel["messages"].IsList()) {
        for (const Data& message : channel["messages"].AsList())
            state.Messages.push_back(ToMessage(message, ownUserId));
    }
    return state;
}

Data FromAttachment(const AttachmentRequest& attachment) {
    Data::Map result{{"type", attachment.Type}, {"asset_url", attachment.AssetUrl}, {"thumb_url", attachment.ThumbUrl}};
    if (attachment.OriginalWidth) result["original_width"] = *attachment.OriginalWidth;
    if (attachment.OriginalHeight) result["original_height"] = *attachment.OriginalHeight;
    if (attachment.CustomData) result["custom"] = *attachment.CustomData;
    return result;
}

}  // namespace QFN::Chat::Json
