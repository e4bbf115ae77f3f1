#pragma once

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace QFN {

/// The numbers are what the setting "CurrentLanguage" stores.
QFN_ENUM(SystemLanguage, int, Chinese = 6, English = 10, French = 14, German = 15, Italian = 21, Japanese = 22,
         Korean = 23, Polish = 27, Portuguese = 28, Russian = 30, Spanish = 34, Ukrainian = 38, ChineseSimplified = 40,
         ChineseTraditional = 41, Unknown = 42);

/// The game's twelve languages and their codes, which are its own: "UA", "ZHS".
namespace LanguageHelper {

inline constexpr std::string_view SettingKey = "CurrentLanguage";

/// In the order in which the settings offer them.
[[nodiscard]] const OrderedMap<SystemLanguage, std::string>& GetGameLanguages();
/// The prefix followed by the code of each of them.
[[nodiscard]] std::vector<std::string> WithEveryCode(std::string_view prefix);
[[nodiscard]] SystemLanguage DeviceLanguage();
/// The code that servers are told, of that or the chosen language. Empty for Polish and for languages without texts.
[[nodiscard]] std::string GetISOCodeFromSystemLanguage(SystemLanguage language);
[[nodiscard]] std::string GetISOCodeFromSystemLanguage();
/// The code of the texts in use; never empty.
[[nodiscard]] std::string GetISOCodeFromSystemLanguageEx();
/// The game language whose texts are in use: the stored choice, or the device's while none is made, and English for a
/// language without texts.
[[nodiscard]] SystemLanguage LanguageOfTexts();

}  // namespace LanguageHelper

namespace LocalizationManagerHelper {

inline constexpr std::string_view ANNOUNCEMENT_REWARD_TITLE = "ANNOUNCEMENT_REWARD_TITLE";
inline constexpr std::string_view ANNOUNCEMENT_REWARD_SUBTITLE = "ANNOUNCEMENT_REWARD_SUBTITLE";

[[nodiscard]] std::string GetSystemLanguageTextConfigName();

}  // namespace LocalizationManagerHelper
}  // namespace QFN
