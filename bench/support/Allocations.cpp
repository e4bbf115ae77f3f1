/*
 * Replaces the global new and delete with malloc and free, and counts each new per thread, so
 * other threads do not disturb a reading.
 */
#include "support/Allocations.h"

#include <cstdlib>

namespace {

thread_local int64_t allocations = 0;

}  // namespace

int64_t QFN::AllocationCount() { return allocations; }

#if !__has_feature(address_sanitizer)
void* operator new(size_t size) {
    ++allocations;
    return std::malloc(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#endif
