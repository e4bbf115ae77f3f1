#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <typeinfo>

#include "base/Strings.h"

namespace QFN {
class Data;
}

namespace FBConfig {

class Table;
struct TableSchema;

/// Bytes that are no sound buffer of the table they were opened as.
class BufferError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldKind { Bool, Int, Long, Float, Double, String, Table };

struct FieldSchema {
    /// The accessor's name.
    std::string_view name;
    int id;
    /// Of the field, or of a list's elements.
    FieldKind kind;
    bool isList;
    bool isKey;
    const TableSchema& (*table)();
};

/// One table of the schemas, for code that handles every table alike. Constant, so any thread may use it.
struct TableSchema {
    std::string_view name;
    std::span<const FieldSchema> fields;
    const std::type_info& viewClass;
    const std::type_info& objectClass;
    std::shared_ptr<const void> (*unpack)(const Table& table);
    QFN::Data (*objectToData)(const void* object);

    [[nodiscard]] static std::span<const TableSchema* const> All();
    [[nodiscard]] static const TableSchema* Find(std::string_view name);

    /// Verifies a buffer that has this table as its root, required keys included. Throws BufferError.
    [[nodiscard]] Table Open(QFN::Bytes bytes) const;

    /// A finished buffer from a map of accessor names to values; lists keep their order. A table may also be written
    /// as the list of its fields (`[x, y]`), and a list of Key and Value pairs as a map. Throws a DataError that
    /// points at an unknown field, a wrong type or a missing key.
    [[nodiscard]] QFN::Bytes Write(const QFN::Data& fields) const;
    /// The fields that the table holds, as `Write` takes them.
    [[nodiscard]] QFN::Data ToData(const Table& table) const;
};

}  // namespace FBConfig
