#pragma once

#include "base/Strings.h"

/// Checksums that files and peers ask for. Safe on any thread.
namespace QFN::Digest {

[[nodiscard]] Bytes Md5(ByteSpan bytes);
[[nodiscard]] Bytes Sha1(ByteSpan bytes);
[[nodiscard]] Bytes Sha256(ByteSpan bytes);
[[nodiscard]] Bytes HmacMd5(ByteSpan key, ByteSpan bytes);
[[nodiscard]] Bytes HmacSha256(ByteSpan key, ByteSpan bytes);

/// A password's digest that is slow to make, so that a stolen one is slow to guess: PBKDF2 with HMAC-SHA-256 over
/// `rounds` rounds, `size` bytes long.
[[nodiscard]] Bytes Pbkdf2Sha256(std::string_view password, ByteSpan salt, int rounds, size_t size = 32);
/// Whether the two hold the same bytes, in a time that tells nothing of where they first differ.
[[nodiscard]] bool SameBytes(ByteSpan a, ByteSpan b);

/// Bytes that nobody can guess, for identifiers.
[[nodiscard]] Bytes RandomBytes(size_t count);
/// A random identifier in the form "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx".
[[nodiscard]] std::string NewUuid();

}  // namespace QFN::Digest
