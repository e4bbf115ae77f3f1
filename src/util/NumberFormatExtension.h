#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers as the player reads them.
namespace QFN::inline NumberFormatExtension {

/// "1 234 567".
std::string ToCurrency(std::int64_t value);
/// "+1 500", "0", "-5".
std::string ToSignedValue(std::int64_t value);
/// "1st", "112th"; the bare number below 1.
std::string ToOrdinal(int num);
/// The ending alone, for a label of its own; " th" from 1000 on.
std::string ToOrdinalEnding(int value);
/// The ordinal as the language writes it: English by the rule above, the others by ICU's ("1.", "1er", "第1").
std::string ToOrdinal(int num, std::string_view languageCode);
/// What follows the number in the language's ordinal, for a label of its own; empty where the language puts it
/// before.
std::string ToOrdinalEnding(int value, std::string_view languageCode);
/// "999", "1.5K", "2M".
std::string ToCurrencyPrefix(std::int64_t num);

}  // namespace QFN::inline NumberFormatExtension
