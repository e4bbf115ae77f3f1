#pragma once

#include "base/Strings.h"

/// Checksums that files and peers ask for. Safe on any thread.
namespace QFN::Digest {

[[nodiscard]] Bytes Md5(ByteSpan bytes);
[[nodiscard]] Bytes Sha1(ByteSpan bytes);
[[nodiscard]] Bytes Sha256(ByteSpan bytes);
[[nodiscard]] Bytes HmacMd5(ByteSpan key, ByteSpan bytes);

/// Bytes that nobody can guess, for identifiers.
[[nodiscard]] Bytes RandomBytes(size_t count);
/// A random identifier in the form "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx".
[[nodiscard]] std::string NewUuid();

}  // namespace QFN::Digest
