#pragma once

#include <string_view>

// Checks of text that comes from outside.
namespace QFN {

inline namespace JsonValidation {
/// One JSON object or array.
[[nodiscard]] bool IsValidJson(std::string_view text);
}  // namespace JsonValidation

inline namespace RegexUtilities {
/// The domain may be international or an address in brackets, the name may be quoted.
[[nodiscard]] bool IsValidEmail(std::string_view email);
}  // namespace RegexUtilities

}  // namespace QFN
