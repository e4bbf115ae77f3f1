#pragma once

#include <cstdint>

namespace QFN {

/// How often this thread has called `new`. A sanitizer's own allocator counts nothing.
[[nodiscard]] int64_t AllocationCount();

}  // namespace QFN
