#pragma once

#include <optional>
#include <string_view>

namespace QFN::Content {

/// Works out `+ - * / %`, brackets, and sin, cos (of degrees), abs and floor. Nothing if the text is anything else.
[[nodiscard]] std::optional<double> Calculate(std::string_view text);

}  // namespace QFN::Content
