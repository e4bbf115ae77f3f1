/*
 * Hashes a content to 128 bits with XXH3, and parses such a hash from its text.
 */
#include "engine/assets/bundle/Hash128.h"

#include <xxhash.h>

namespace QFN {

Hash128 Hash128::Of(ByteSpan content) {
    XXH128_canonical_t canonical;
    // The canonical form is big-endian on every machine, so stored hashes compare equal across
    // platforms.
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(content.data(), content.size()));
    Hash128 hash;
    std::ranges::copy(canonical.digest, hash.bytes.begin());
    return hash;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    Hash128 hash;
    if (text.size() != hash.bytes.size() * 2) return std::nullopt;
    const char* digits = text.data();
    for (uint8_t& byte : hash.bytes) {
        // Parsing stops at the first character that is no hexadecimal digit, so "4g" ends one
        // short and is refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
        digits += 2;
    }
    return hash;
}

}  // namespace QFN
