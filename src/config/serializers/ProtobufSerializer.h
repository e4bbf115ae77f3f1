#pragma once

#include "codec/Codec.h"
#include "config/serializers/BaseSerializer.h"

namespace QFN {

/// The codec for callers who want a logged error and no result in place of an exception. A missing file and a text that
/// is not Base64 give nothing silently. It has no state, so the one in the global context is as good as none.
class ProtobufSerializer : public BaseSerializer {
public:
    static constexpr std::string_view GamesaveHeader = "KQ0000";

    template <class T>
    [[nodiscard]] static std::optional<T> DeserializeBytes(ByteSpan bytes) {
        std::optional<T> record;
        TryDecode(FullName(typeid(T)), [&] { record = Codec::Decode<T>(bytes); });
        return record;
    }
    template <class T>
    [[nodiscard]] static std::optional<T> DeserializeBase64String(std::string_view configBase64) {
        return DeserializeAny<T>(FromBase64(configBase64));
    }
    template <class T>
    [[nodiscard]] static std::optional<T> DeserializeBase64File(const Path& filePath) {
        const auto text = ReadBytesFromFile(filePath);
        return text ? DeserializeBase64String<T>(AsText(*text)) : std::nullopt;
    }
    template <class T>
    [[nodiscard]] static std::optional<T> DeserializeFile(const Path& filePath) {
        return DeserializeAny<T>(ReadBytesFromFile(filePath));
    }
    template <class T>
    [[nodiscard]] static Promise<std::optional<T>> DeserializeFileAsync(const Path& filePath) {
        return ReadBytesFromFileAsync(filePath).Then(Owner::Forever(), &DeserializeAny<T>);
    }

    template <class T>
    [[nodiscard]] static std::optional<Bytes> SerializeToBytes(const T& protoObject) {
        std::optional<Bytes> bytes;
        Try("Failed to serialize", FullName(typeid(T)), [&] { bytes = Codec::Encode(protoObject); });
        return bytes;
    }
    /// Replaces the file atomically. False if it could not.
    template <class T>
    static bool SerializeIntoFile(const T& protoObject, const Path& filePath) {
        return Try("Failed to save", FullName(typeid(T)), [&] { Replace(filePath, Codec::Encode(protoObject)); });
    }

    /// The header, then the bytes deflated.
    [[nodiscard]] static std::string SaveGameBytesToCompressedBase64(ByteSpan bytes);

private:
    template <class T>
    static std::optional<T> DeserializeAny(const std::optional<Bytes>& bytes) {
        return bytes ? DeserializeBytes<T>(*bytes) : std::nullopt;
    }
    static void Replace(const Path& filePath, ByteSpan bytes);
};

}  // namespace QFN
