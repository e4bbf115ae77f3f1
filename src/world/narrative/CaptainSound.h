#pragma once

#include <string_view>

namespace QFN {

/// What the captain's bubble plays as it shows, in a dialog and in a lesson.
inline constexpr std::string_view CaptainSound = "SpeechBubbleWithCharacterShow";

}  // namespace QFN
