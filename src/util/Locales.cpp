/*
 * Maps the game's language codes to ICU locale names, lower-casing those without a special case.
 */
#include "util/Locales.h"

#include "base/Strings.h"

namespace QFN::Util {

std::string LocaleOfLanguage(std::string_view languageCode) {
    if (languageCode.empty()) return "en";
    if (languageCode == "UA") return "uk";
    if (languageCode == "ZHS") return "zh_Hans";
    return ToLower(languageCode);
}

}  // namespace QFN::Util
