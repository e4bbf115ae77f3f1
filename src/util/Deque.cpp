#include "util/Deque.h"

#include <fmt/format.h>

#include <stdexcept>

namespace QFN::DequeChecks {

void Capacity(int capacity, int count) {
    if (capacity < 1) throw std::out_of_range("Capacity must be greater than 0.");
    if (capacity < count) throw std::logic_error("Capacity cannot be set to a value less than Count");
}

void NewIndex(int index, int length) {
    if (index < 0 || index > length)
        throw std::out_of_range(fmt::format("Invalid new index {} for source length {}", index, length));
}

void ExistingIndex(int index, int length) {
    if (index < 0 || index >= length)
        throw std::out_of_range(fmt::format("Invalid existing index {} for source length {}", index, length));
}

void Range(int offset, int count, int length) {
    if (offset < 0) throw std::out_of_range(fmt::format("Invalid offset {}", offset));
    if (count < 0) throw std::out_of_range(fmt::format("Invalid count {}", count));
    if (length - offset < count)
        throw std::invalid_argument(
            fmt::format("Invalid offset ({}) or count + ({}) for source length {}", offset, count, length));
}

void NotEmpty(int length) {
    if (length == 0) throw std::logic_error("The deque is empty.");
}

}  // namespace QFN::DequeChecks
