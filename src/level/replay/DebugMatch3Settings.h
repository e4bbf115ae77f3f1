#pragma once

#include <string_view>

namespace QFN {

/// Whether levels record their replay video whatever else decides it: the stored setting "match3/recording", heeded
/// only in a debug build.
namespace DebugMatch3Settings {

inline constexpr std::string_view Key = "match3/recording";

[[nodiscard]] bool IsDebugRecording();
/// Stored at once.
void SetDebugRecording(bool on);

}  // namespace DebugMatch3Settings

}  // namespace QFN
