#pragma once

#include <span>

#include "base/Data.h"
#include "codec/Schema.h"
#include "config_records/PBConfig.h"

namespace PBConfig {

/// Reads and writes the config of one record type that is chosen at run time, as the loader and the content compiler
/// do. Code that knows the type can call `Codec::Decode<ConfigDict<T>>` instead. A value that any thread may use.
class ConfigSerializer {
public:
    using Records = ConfigDict<PBConfig>;

    /// `type` must describe a record that derives from PBConfig.
    explicit ConfigSerializer(const QFN::Codec::RecordType& type);

    /// By the record's class name, which is also the config's key.
    [[nodiscard]] static std::optional<ConfigSerializer> Find(std::string_view name);
    /// Every record type that a config can hold.
    [[nodiscard]] static std::span<const QFN::Codec::RecordType* const> KnownTypes();

    [[nodiscard]] const QFN::Codec::RecordType& Type() const { return _element.record(); }

    /// Both throw CodecError. Every record is of the serializer's type or of a subtype.
    [[nodiscard]] QFN::Bytes Serialize(const Records& records) const;
    [[nodiscard]] Records Deserialize(QFN::ByteSpan bytes) const;

    /// From a map of uid to fields, where `Uid` may be left out, or from a list of records that each have a `Uid`.
    /// Throws a DataError that points at an unknown field, a wrong type, or a missing or repeated uid.
    [[nodiscard]] Records FromData(const QFN::Data& data) const;
    [[nodiscard]] QFN::Data ToData(const Records& records) const;

private:
    [[nodiscard]] QFN::Codec::ValueType Container() const;
    void Add(Records& records, const QFN::Data& fields, const std::string& uid) const;

    QFN::Codec::ValueType _element;
};

}  // namespace PBConfig
