/*
 * Reads the game's own fields back out of chat records and puts the system language into the
 * chat's spelling. The readers keep no state and treat a missing or unusable field as an ordinary
 * case, answering Unknown, None or 0, so callers can use the result without a check of their own.
 */
#include "social/teams/StreamProperties.h"

#include <charconv>

#include "core/localization/LanguageHelper.h"

namespace QFN {

std::string StreamProperties::GetLanguage() {
    return StreamLanguageCodesFix(ToLower(LanguageHelper::GetISOCodeFromSystemLanguageEx()));
}

// The comparison minds case, which is why GetLanguage lowers the code first: "UA" passed straight
// in would come back unchanged.
std::string StreamProperties::StreamLanguageCodesFix(const std::string& code) {
    if (code == "ua") return "uk";
    if (code == "zhs") return "zh-TW";
    return code;
}

enum MessageType StreamExtensions::GetMessageType(const Chat::Message& message) {
    const Data* value = message.CustomData.Find(StreamProperties::MessageType);
    if (!value || !(value->IsString() || value->IsInt())) return MessageType::Unknown;
    // Text and numbers share one parser: 3, "3" and "Attachment" all lead to the same member.
    const std::optional<enum MessageType> type = ParseEnum<enum MessageType>(value->ToText());
    if (!type) return MessageType::Unknown;
    // A number can be parsed without belonging to a member. This check turns 99, for instance,
    // into Unknown.
    const auto& members = EnumInfoOf<enum MessageType>().members;
    const bool known =
        std::ranges::any_of(members, [&](const auto& member) { return member.value == ToUnderlying(*type); });
    return known ? *type : MessageType::Unknown;
}

AttachmentType StreamExtensions::GetAttachmentType(const Chat::Message* message) {
    if (!message || message->Attachments.empty()) return AttachmentType::None;
    const std::string& type = message->Attachments.front().Type;
    if (type == "image") return AttachmentType::Image;
    if (type == "video") return AttachmentType::Video;
    if (type == "gif") return AttachmentType::Gif;
    return AttachmentType::None;
}

int StreamExtensions::GetImageOrientation(const Chat::Attachment& attachment) {
    if (!attachment.CustomData) return 0;
    const auto found = attachment.CustomData->find(StreamProperties::ImageOrientation);
    if (found == attachment.CustomData->end()) return 0;
    if (found->second.IsNumber()) return found->second.AsInt();
    if (found->second.IsString()) {
        const std::string& text = found->second.AsString();
        int value = 0;
        // The whole text must be a numeral: "6" gives 6, while "6x", an empty text and a number
        // too big for int end in 0.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return 0;
}

std::string StreamExtensions::ImageOrientationName(int code) {
    static const std::array names{"Normal",         "Rotate90",  "Rotate180",    "Rotate270",
                                  "FlipHorizontal", "Transpose", "FlipVertical", "Transverse"};
    // Negative codes must leave before the array is indexed. 5 gives "Transpose", 8 gives "8".
    if (code < 0) return "Unknown";
    return code < static_cast<int>(names.size()) ? names[code] : std::to_string(code);
}

}  // namespace QFN
