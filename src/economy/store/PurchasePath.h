#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QFN {

/// The screens and buttons that led to the purchase under way, for its report. One for the whole process, emptied at
/// every change of screen. Main thread only.
namespace PurchasePath {

/// Empties the path, then adds the step.
void Start(std::string_view step);
/// Adds the step, even one that is there already, which is logged.
void Append(std::string_view step);
/// "[a,b]"; "[]" when empty.
[[nodiscard]] std::string GetPath();
void Reset();

}  // namespace PurchasePath
}  // namespace QFN
