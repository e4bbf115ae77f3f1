#pragma once

#include "base/Data.h"

namespace QFN::Content {

/// Reads YAML into values that know their file and line. Malformed text and repeated keys throw DataError.
[[nodiscard]] Data ParseYaml(std::string_view text, std::string_view fileName);

/// What a word without quotes means: null, a truth value, a number, or else the text itself.
[[nodiscard]] Data ParseScalar(std::string_view word);

}  // namespace QFN::Content
