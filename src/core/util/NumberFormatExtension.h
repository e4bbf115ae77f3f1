#pragma once

#include <cstdint>
#include <string>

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
/// "999", "1.5K", "2M".
std::string ToCurrencyPrefix(std::int64_t num);

}  // namespace QFN::inline NumberFormatExtension
