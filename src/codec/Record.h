// What the header of a Protocol Buffers record includes. The field table goes in the .cpp: see codec/Table.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Strings.h"

namespace QFN {

/// A text member that keeps "never set" and "set to the empty text" apart, as the wire does. An absent text reads
/// as empty, so code that does not care uses it as the std::string it is.
class PBString : public std::string {
public:
    PBString() = default;
    PBString(std::nullopt_t) {}
    PBString(std::string text) : std::string(std::move(text)), _assigned(true) {}
    PBString(std::string_view text) : std::string(text), _assigned(true) {}
    PBString(const char* text) : std::string(text), _assigned(true) {}

    [[nodiscard]] bool HasValue() const { return _assigned || !empty(); }

    void Set(std::string_view text) {
        assign(text);
        _assigned = true;
    }

private:
    bool _assigned = false;
};

namespace Codec {
struct RecordType;
}

}  // namespace QFN

template <>
struct std::hash<QFN::PBString> : std::hash<std::string> {};

/// Follows a record's struct, in the same namespace, and promises its QFN_FIELDS table.
#define QFN_RECORD(Type) const ::QFN::Codec::RecordType& DescribeRecord(std::type_identity<Type>)
