/*
 * Advises on freeing caches from two readings kept by the runtime: a low-memory mark that stays
 * set, and a heap size measured again only once it is over a second old.
 */
#include "core/diagnostics/MemoryTracker.h"

#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"

namespace QFN::MemoryTracker {
namespace {

/// A system of the runtime.
struct Readings {
    int64_t lastGCMemory = 0;
    double lastUpdateTime = 0;
    bool isLowMemoryWarningOccured = false;
};

}  // namespace

void OnLowMemory() { System<Readings>().isLowMemoryWarningOccured = true; }

int64_t GetUsedHeapMemoryGC() {
    Readings& readings = System<Readings>();
    if (Time::Real() > readings.lastUpdateTime + MIN_UPDATE_LIMIT_SEC) {
        readings.lastGCMemory = Device::HeapBytes();
        readings.lastUpdateTime = Time::Real();
    }
    return readings.lastGCMemory;
}

bool IsShouldDisposeUnusedAssets() {
    // The mark is tested first, so once it is set the heap is not measured here; without it,
    // 419430400 bytes (400 << 20) are enough.
    return System<Readings>().isLowMemoryWarningOccured || GetUsedHeapMemoryGC() >= DISPOSE_MIN_HEAP_MEMORY_LIMIT;
}

}  // namespace QFN::MemoryTracker
