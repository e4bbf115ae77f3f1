// The JSON form of the chat service's records, as the service sends them.
#pragma once

#include "platform/chat/ChatRecords.h"

namespace QFN::Chat::Json {

/// A text, or empty for anything else.
[[nodiscard]] std::string Text(const Data& value);
[[nodiscard]] std::string Base64(ByteSpan bytes);

[[nodiscard]] User ToUser(const Data& user);
[[nodiscard]] OwnUser ToOwnUser(const Data& user);
/// `ownUserId` picks the own reactions out of the latest ones.
[[nodiscard]] Message ToMessage(const Data& message, const std::string& ownUserId);
[[nodiscard]] ChannelState ToChannelState(const Data& channel, const std::string& ownUserId);
[[nodiscard]] Data FromAttachment(const AttachmentRequest& attachment);

}  // namespace QFN::Chat::Json
