#pragma once

#include <string>

namespace QFN {

/// The version of the game's bundle, which the content compiler writes into the configs' manifest and the game sends
/// with its requests.
namespace CurrentBundleVersion {

[[nodiscard]] inline std::string GetVersion() { return "1.0.9"; }
[[nodiscard]] inline std::string GetBuildCode() { return "1611"; }
[[nodiscard]] inline std::string GetCommitHash() { return ""; }

}  // namespace CurrentBundleVersion

}  // namespace QFN
