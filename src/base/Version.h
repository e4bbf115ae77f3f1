#pragma once

namespace QFN {

/// The release of the game and of its tools. The build reads it from here too.
inline constexpr const char* Version = "1.0.9";

}  // namespace QFN
