// Bytes spelled in hexadecimal, for the tests of anything that the codec writes.
#pragma once

#include <gmock/gmock.h>

#include "codec/Codec.h"
#include "codec/Reflection.h"

namespace QFN::Testing {

/// "0a 01 78" to bytes.
inline Bytes Hex(std::string_view text) {
    const std::string digits = ReplaceAll(text, " ", "");
    Bytes bytes;
    for (size_t at = 0; at < digits.size(); at += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

inline Data Json(std::string_view text) { return Data::FromJson(text).value(); }

/// The bytes read as the value that the JSON spells.
template <class T>
void ExpectReads(std::string_view hex, std::string_view json) {
    EXPECT_EQ(Codec::ToData(Codec::Decode<T>(Hex(hex))).ToJson(), Json(json).ToJson()) << hex;
}

/// The value that the JSON spells is written as exactly these bytes, and read back from them.
template <class T>
void ExpectBytes(std::string_view json, std::string_view hex) {
    EXPECT_EQ(ToHex(Codec::Encode(Codec::FromData<T>(Json(json)))), ToHex(Hex(hex))) << json;
    ExpectReads<T>(hex, json);
}

template <class T>
void ExpectRefused(std::string_view hex, std::string_view reason) {
    EXPECT_THAT([&] { (void)Codec::Decode<T>(Hex(hex)); },
                testing::ThrowsMessage<Codec::CodecError>(testing::HasSubstr(std::string(reason))))
        << hex;
}

}  // namespace QFN::Testing
