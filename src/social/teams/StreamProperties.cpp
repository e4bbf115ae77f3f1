#include "social/teams/StreamProperties.h"

#include "core/localization/LanguageHelper.h"

namespace QFN {

std::string StreamProperties::GetLanguage() {
    return StreamLanguageCodesFix(ToLower(LanguageHelper::GetISOCodeFromSystemLanguageEx()));
}

std::string StreamProperties::StreamLanguageCodesFix(const std::string& code) {
    if (code == "ua") return "uk";
    if (code == "zhs") return "zh-TW";
    return code;
}

enum MessageType StreamExtensions::GetMessageType(const Chat::Message& message) {
    const Data* value = message.CustomData.Find(StreamProperties::MessageType);
    if (!value || !(value->IsString() || value->IsInt())) return MessageType::Unknown;
    const std::optional<enum MessageType> type = ParseEnum<enum MessageType>(value->ToText());
    if (!type) return MessageType::Unknown;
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

}  // namespace QFN
