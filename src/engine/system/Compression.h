#pragma once

#include <optional>

#include "base/Strings.h"

/// Safe on any thread. Unpacking gives nothing if the bytes are damaged or would grow beyond `limit`.
namespace QFN::Compression {

inline constexpr size_t DefaultLimit = 64 << 20;

/// Raw deflate, without a header or checksum.
[[nodiscard]] Bytes Deflate(ByteSpan bytes);
[[nodiscard]] std::optional<Bytes> Inflate(ByteSpan packed, size_t limit = DefaultLimit);

/// One bare LZF block.
[[nodiscard]] Bytes PackLzf(ByteSpan bytes);
[[nodiscard]] std::optional<Bytes> UnpackLzf(ByteSpan packed, size_t limit = DefaultLimit);

}  // namespace QFN::Compression
