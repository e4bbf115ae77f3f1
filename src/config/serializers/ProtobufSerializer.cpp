/*
 * Packs save bytes into text and hands file replacement to the file system.
 */
#include "config/serializers/ProtobufSerializer.h"

#include "engine/runtime/Runtime.h"
#include "engine/system/Compression.h"

namespace QFN {

std::string ProtobufSerializer::SaveGameBytesToCompressedBase64(ByteSpan bytes) {
    // The header goes in front uncompressed, so a reader can check it before inflating the rest.
    Bytes packed = ToBytes(GamesaveHeader);
    std::ranges::copy(Compression::Deflate(bytes), std::back_inserter(packed));
    return ToBase64(packed);
}

void ProtobufSerializer::Replace(const Path& filePath, ByteSpan bytes) {
    System<FileSystem>().Replace(filePath, bytes);
}

}  // namespace QFN
