// The checksum that both ends of the JSON form channel put beside their "data".
#pragma once

#include "base/Environment.h"
#include "engine/system/Digest.h"

namespace QFN::FormChecksum {

/// The game and its server must agree on these two.
[[nodiscard]] inline std::string PreSalt() { return EnvironmentOr("TAMSPRIG_CHECKSUM_PREFIX", "q7Fern2Lane9"); }
[[nodiscard]] inline std::string PostSalt() { return EnvironmentOr("TAMSPRIG_CHECKSUM_SUFFIX", "W4sprig8Quay"); }

/// Forty lower-case hexadecimal digits.
[[nodiscard]] inline std::string Of(std::string_view data) {
    return ToHex(Digest::Sha1(AsBytes(PreSalt().append(data) + PostSalt())));
}

}  // namespace QFN::FormChecksum
