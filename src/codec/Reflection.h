// Records by field name rather than by number: as a Data tree (YAML, JSON), as cell texts, and by clean-time tag.
//
// In a tree a record is a map of its members, those of its bases included. The key `$type` names a subtype, an enum is
// a member's name or a number, bytes are Base64, and null or a missing key leaves a member as it is.
#pragma once

#include "base/Data.h"
#include "codec/ValueTypeOf.h"

namespace QFN::Codec {

/// Throws a DataError that points at the value for an unknown field, a wrong type or a number that does not fit.
void FromData(const ValueType& type, void* value, const Data& data);
/// Leaves out the fields that the wire leaves out.
[[nodiscard]] Data ToData(const ValueType& type, const void* value);

/// A number in digits, a flag as 1 or 0, an enum by name, a text as it is, an absent value as nothing, and anything
/// else as one line of JSON.
[[nodiscard]] std::string ToText(const ValueType& type, const void* value);
/// Replaces the value by what `ToText` spelled. Empty text is zero or absent, but no flag. False if it does not fit.
[[nodiscard]] bool FromText(const ValueType& type, void* value, std::string_view text);

/// Resets the fields whose `CleanTime` is `tag`.
void CleanFields(const RecordType& type, void* record, std::string_view tag);

/// Sets every field, at every level, to a value that differs from its default and from its neighbours'.
void FillEveryField(const ValueType& type, void* value);

template <class T>
[[nodiscard]] T FromData(const Data& data) {
    T value{};
    FromData(ValueTypeOf<T>, &value, data);
    return value;
}

template <class T>
[[nodiscard]] Data ToData(const T& value) {
    return ToData(ValueTypeOf<T>, &value);
}

template <Record T>
void CleanFields(T& record, std::string_view tag) {
    CleanFields(TypeOf<T>(), &record, tag);
}

template <class T>
[[nodiscard]] T Filled() {
    T value{};
    FillEveryField(ValueTypeOf<T>, &value);
    return value;
}

}  // namespace QFN::Codec
