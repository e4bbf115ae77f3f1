#pragma once

#include "base/Data.h"

namespace QFN {

/// The values for a text's placeholders: numbers and texts.
using TextArgs = std::vector<Data>;

/// Fills "{0}", "{1,-8}" (a width) and "{2:N0}" (a number as D2, N0, F1 or a picture such as 00 or #,0.0); a brace is
/// written twice. Throws std::invalid_argument for a malformed placeholder, or one beyond the arguments.
[[nodiscard]] std::string FormatText(std::string_view format, const TextArgs& args);

}  // namespace QFN
