#pragma once

#include <string>
#include <string_view>

#include "base/Data.h"

/// One flat record as the text of a saved-game field. The record is a map from field name to a number, a truth value
/// or a text; its owner picks out the fields it knows. The text may come from a server, so it never names what to
/// build.
namespace QFN::GenericSerialization {

[[nodiscard]] Bytes ObjectToByteArray(const Data& record);
[[nodiscard]] std::string ObjectToBase64(const Data& record);

/// Also reads the MS-NRBF form of earlier builds, if it holds one flat object of the class `className` (without its
/// namespace). Anything else gives null.
[[nodiscard]] Data ByteArrayToObject(ByteSpan bytes, std::string_view className);
[[nodiscard]] Data Base64ToObject(std::string_view base64, std::string_view className);

}  // namespace QFN::GenericSerialization
