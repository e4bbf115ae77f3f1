#pragma once

#include <string>
#include <string_view>

// The countries of ISO 3166, by either code or by English name, in any case.
namespace QFN::Util {

/// "de" for "Germany", "DEU" or "DE". An unknown country gives its first two letters.
[[nodiscard]] std::string ConvertCountryNameToCountryCode(std::string_view countryName);

/// "Germany" for "de". An unknown country is answered as it was asked.
[[nodiscard]] std::string ConvertShortCountryNameToFullName(std::string_view countryName);

/// "Allemagne" for "de" in the game's language "FR", by ICU's names. Other than two letters are read as for
/// `ConvertShortCountryNameToFullName`.
[[nodiscard]] std::string CountryNameIn(std::string_view countryCode, std::string_view languageCode);

void DebugPringAllCountries();

}  // namespace QFN::Util
