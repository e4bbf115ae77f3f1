#pragma once

#include <string>
#include <string_view>

namespace QFN::Util {

/// The ICU locale of one of the game's language codes, which are not all ISO's: "uk" for "UA", "zh" for "ZHS", "de"
/// for "DE". English for an empty code.
[[nodiscard]] std::string LocaleOfLanguage(std::string_view languageCode);

}  // namespace QFN::Util
