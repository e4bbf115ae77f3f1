#pragma once

#include <cstdint>

/// Says when caches should let go of what is not in use. What it learns outlives a restart.
namespace QFN::MemoryTracker {

inline constexpr int64_t DISPOSE_MIN_HEAP_MEMORY_LIMIT = 400 << 20;
inline constexpr double MIN_UPDATE_LIMIT_SEC = 1;

void OnLowMemory();
/// In bytes. Measured at most once a second, and 0 in the first.
[[nodiscard]] int64_t GetUsedHeapMemoryGC();
/// Ever after a low-memory warning, and while the heap is at its limit.
[[nodiscard]] bool IsShouldDisposeUnusedAssets();

}  // namespace QFN::MemoryTracker
