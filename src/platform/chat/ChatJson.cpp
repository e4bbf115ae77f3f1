/*
 * Turns the service's JSON into the chat records, and an attachment to be sent back into JSON. The
 * conversions nest: a channel state builds its messages, a message its user, attachments and
 * reactions, and all of them read single values through the small checked readers at the top. A
 * field that is missing or of another kind becomes an empty or zero value rather than an error.
 * Names, message texts, reaction types and custom texts are bounded on the way in, while ids and
 * addresses are taken as sent. No state is held between calls.
 */
#include "platform/chat/ChatJson.h"

#include "assets/images/PlayerPictures.h"
#include "util/PlayerText.h"

namespace QFN::Chat::Json {
namespace {

// Zero stands for anything but a number, so a text such as "12" also gives 0.
double Number(const Data& value) { return value.IsNumber() ? value.AsDouble() : 0; }

// Keeps a size that was not sent apart from a size of 0, which Number could not do.
std::optional<int> OptionalInt(const Data& value) {
    if (!value.IsNumber()) return std::nullopt;
    return static_cast<int>(value.AsInt());
}

// Gives a copy, so callers may loop over the result or change it without a check for a missing
// map.
Data::Map MapOf(const Data& value) { return value.IsMap() ? value.AsMap() : Data::Map(); }

/// As long as the chat lets a reaction's type be.
constexpr PlayerText::Bound ReactionType{64};

/// A text that another player wrote, within what the game shows of it, whichever service sent it.
std::string Written(const Data& value, PlayerText::Bound bound = PlayerText::ChatLine) {
    return PlayerText::Bounded(Text(value), bound);
}

/// Custom data that another player's game wrote, with each of its texts within a chat line.
Data::Map CustomOf(const Data& value) {
    Data::Map custom = MapOf(value);
    for (auto& [key, item] : custom) {
        // Bounds the texts at the top level; a list or map inside the custom data passes
        // unchanged.
        if (item.IsString()) item = Written(item);
    }
    return custom;
}

Reaction ToReaction(const Data& reaction) {
    return {.Type = Written(reaction["type"], ReactionType),
            .UserId = Text(reaction["user_id"]),
            .User = ToUser(reaction["user"])};
}

// Takes type and addresses unchecked; ToMessage decides afterwards whether the attachment is kept.
Attachment ToAttachment(const Data& attachment) {
    Attachment result{.Type = Text(attachment["type"]),
                      .AssetUrl = Text(attachment["asset_url"]),
                      .ThumbUrl = Text(attachment["thumb_url"]),
                      .OriginalWidth = OptionalInt(attachment["original_width"]),
                      .OriginalHeight = OptionalInt(attachment["original_height"])};
    // CustomData stays unset unless a map came, so FromAttachment leaves "custom" out again.
    if (attachment["custom"].IsMap()) result.CustomData = attachment["custom"].AsMap();
    return result;
}

}  // namespace

std::string Text(const Data& value) { return value.IsString() ? value.AsString() : ""; }

std::string Base64(ByteSpan bytes) { return ToBase64(bytes); }

User ToUser(const Data& user) {
    return {.Id = Text(user["id"]),
            .Name = Written(user["name"], PlayerText::PlayerName),
            .Image = Text(user["image"]),
            .Online = user["online"].IsBool() && user["online"].AsBool(),
            .CustomData = CustomOf(user["custom"])};
}

OwnUser ToOwnUser(const Data& user) {
    OwnUser own;
    // Assigns the User part alone through its base, which leaves the unread count to the next
    // line.
    static_cast<User&>(own) = ToUser(user);
    own.TotalUnreadCount = static_cast<int>(Number(user["total_unread_count"]));
    return own;
}

// An empty `ownUserId` is allowed and leaves OwnReactions empty.
Message ToMessage(const Data& message, const std::string& ownUserId) {
    Message result{.Id = Text(message["id"]),
                   .Cid = Text(message["cid"]),
                   .Text = Written(message["text"]),
                   .User = ToUser(message["user"]),
                   .CustomData = CustomOf(message["custom"]),
                   .CreatedAt = Number(message["created_at"]),
                   .Kind = message["type"].IsString() ? message["type"].AsString() : Message::RegularKind};
    if (message["attachments"].IsList()) {
        for (const Data& attachment : message["attachments"].AsList()) {
            // A file elsewhere than on the game's own server is never fetched: its message shows without it.
            Attachment taken = ToAttachment(attachment);
            const auto isShown = [](const std::string& address) {
                // An empty address passes, so an attachment without a thumbnail is kept; one
                // foreign address of the two drops the whole attachment.
                return address.empty() || PlayerPictures::IsOwnServerFile(address);
            };
            if (isShown(taken.AssetUrl) && isShown(taken.ThumbUrl)) result.Attachments.push_back(std::move(taken));
        }
    }
    if (message["latest_reactions"].IsList()) {
        for (const Data& reaction : message["latest_reactions"].AsList()) {
            result.LatestReactions.push_back(ToReaction(reaction));
            // Without the check for an empty id, a reaction that came without a user id would
            // count as the player's own. Own reactions are copies, found among the latest ones
            // alone.
            if (!ownUserId.empty() && result.LatestReactions.back().UserId == ownUserId)
                result.OwnReactions.push_back(result.LatestReactions.back());
        }
    }
    // The types are bounded as in ToReaction, so scores and reactions can be matched by type.
    // Should two types become equal by it, the later score stands.
    for (const auto& [type, score] : MapOf(message["reaction_scores"]))
        result.ReactionScores[Written(type, ReactionType)] = static_cast<int>(Number(score));
    for (const auto& [key, text] : MapOf(message["i18n"])) result.Translations[key] = Written(text);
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
        // Members and messages keep the order in which the service sent them.
        for (const Data& message : channel["messages"].AsList())
            state.Messages.push_back(ToMessage(message, ownUserId));
    }
    return state;
}

Data FromAttachment(const AttachmentRequest& attachment) {
    Data::Map result{{"type", attachment.Type}, {"asset_url", attachment.AssetUrl}, {"thumb_url", attachment.ThumbUrl}};
    // Sizes and custom data are written when set; type and both addresses are written even when
    // empty. The keys are those that ToAttachment reads.
    if (attachment.OriginalWidth) result["original_width"] = *attachment.OriginalWidth;
    if (attachment.OriginalHeight) result["original_height"] = *attachment.OriginalHeight;
    if (attachment.CustomData) result["custom"] = *attachment.CustomData;
    return result;
}

}  // namespace QFN::Chat::Json
