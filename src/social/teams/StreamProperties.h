// What the game itself puts into the team chat: its kinds of message, the names of its custom fields, and their
// readers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Data.h"
#include "base/Enum.h"
#include "platform/chat/ChatRecords.h"

namespace QFN {

QFN_ENUM(MessageType, int, Unknown = 0, Regular = 1, AskForLives = 2, Attachment = 3, IceBreakerAnswer = 4,
         CreatedTeam = 5, JoinedTeam = 6, LeftTeam = 7, KickFromTeam = 8, AdminToggled = 9, IAPShared = 10,
         TeamInfoEdited = 11);

QFN_ENUM(AttachmentType, int, None = 0, Image = 1, Video = 2, Gif = 3);

/// A message that the player sends, as its sender builds it.
struct MessageCreationData {
    std::string Text;
    enum MessageType MessageType = MessageType::Regular;
    std::optional<std::vector<Chat::AttachmentRequest>> Attachments;
    /// Created empty when none is given.
    std::optional<Data::Map> AdditionalProperties;
};

/// The names of the custom fields of users, channels, messages, attachments and reactions.
struct StreamProperties {
    static constexpr auto UserName = "name";
    static constexpr auto UserAvatar = "image";
    static constexpr auto UserTrophies = "trophies";
    static constexpr auto UserCountry = "country";
    static constexpr auto UserHelps = "helps";
    static constexpr auto Language = "language";
    static constexpr auto ChannelThumbnail = "thumbnail";
    static constexpr auto ChannelDescription = "description";
    static constexpr auto ChannelTeamType = "team_type";
    static constexpr auto ChannelRequiredLevel = "required_level";
    static constexpr auto TeamChannelType = "team_chat";
    static constexpr auto MessageType = "message_type";
    static constexpr auto GiveLifeReactionType = "give_life";
    static constexpr auto VideoOrientation = "orientation";
    static constexpr auto ImageOrientation = "orientation";
    static constexpr auto UserID = "user_id";
    static constexpr auto ProductID = "product_id";
    static constexpr auto AdminName = "admin_name";
    static constexpr auto IsAdmin = "is_admin";
    static constexpr auto ClaimSharedReaction = "claim";
    static constexpr auto TeamNewName = "new_name";
    static constexpr auto TeamNewDescription = "new_desc";

    /// The game's language, in the chat's spelling.
    [[nodiscard]] static std::string GetLanguage();
    /// "ua" becomes "uk" and "zhs" "zh-TW"; every other code is kept.
    [[nodiscard]] static std::string StreamLanguageCodesFix(const std::string& code);
};

struct StreamExtensions {
    /// By the member name, case and all, or by its number; Unknown otherwise.
    [[nodiscard]] static enum MessageType GetMessageType(const Chat::Message& message);
    /// By the first attachment's type: exactly "image", "video" or "gif".
    [[nodiscard]] static AttachmentType GetAttachmentType(const Chat::Message* message);
    /// The gallery's orientation code that the sender put on a picture, as a number or a numeral; 0 without one.
    [[nodiscard]] static int GetImageOrientation(const Chat::Attachment& attachment);
    /// The code's name, "Unknown" below 0 and the number itself past the flips.
    [[nodiscard]] static std::string ImageOrientationName(int code);
};

}  // namespace QFN
