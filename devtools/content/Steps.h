#pragma once

#include "content/Build.h"

namespace QFN::Content {

/// Runs every step in order, and stops after the first that finds a fault. Returns the faults.
[[nodiscard]] std::vector<std::string> Compile(const Folders& folders);

}  // namespace QFN::Content
