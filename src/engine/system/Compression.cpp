/*
 * Packs and unpacks raw deflate data with zlib and single LZF blocks with liblzf. Packing reserves
 * ample room and trims it afterwards; unpacking stops at the caller's limit.
 */
#include "engine/system/Compression.h"

#define ZLIB_CONST
#include <lzf.h>
#include <zlib.h>

namespace QFN::Compression {
namespace {

// A negative window size tells zlib to use no header or checksum. Both directions must agree on
// it.
constexpr int RawWindow = -MAX_WBITS;

}  // namespace

Bytes Deflate(ByteSpan bytes) {
    z_stream stream{.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RawWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    // This bound is large enough for a single deflate call with Z_FINISH to complete the stream.
    Bytes packed(deflateBound(&stream, bytes.size()));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::optional<Bytes> Inflate(ByteSpan packed, size_t limit) {
    z_stream stream{.next_in = packed.data(), .avail_in = static_cast<uInt>(packed.size())};
    if (inflateInit2(&stream, RawWindow) != Z_OK) throw std::bad_alloc();
    Bytes bytes;
    int status = Z_OK;
    while (status == Z_OK && stream.total_out <= limit) {
        // Grows from 1024 to 3072 and so on, up to one byte beyond the limit. That extra byte
        // tells output that just fits from output that is too long.
        bytes.resize(std::min(stream.total_out * 2 + 1024, limit + 1));
        stream.next_out = bytes.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(bytes.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    bytes.resize(stream.total_out);
    inflateEnd(&stream);
    // Input that is cut short never reaches Z_STREAM_END.
    if (status != Z_STREAM_END || bytes.size() > limit) return std::nullopt;
    return bytes;
}

Bytes PackLzf(ByteSpan bytes) {
    // Data that does not shrink costs one more byte for every 32, which this margin covers.
    Bytes packed(bytes.size() + bytes.size() / 16 + 64);
    packed.resize(lzf_compress(bytes.data(), bytes.size(), packed.data(), packed.size()));
    return packed;
}

std::optional<Bytes> UnpackLzf(ByteSpan packed, size_t limit) {
    if (packed.empty()) return Bytes{};
    // Three packed bytes yield at most 264.
    Bytes bytes(std::min(packed.size() * 88, limit));
    // Returns 0 on damage or lack of room, hence the separate answer for empty input above.
    bytes.resize(lzf_decompress(packed.data(), packed.size(), bytes.data(), bytes.size()));
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace QFN::Compression
