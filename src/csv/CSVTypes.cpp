/*
 * Moves one member between a record and a cell's text, with the field finding the value inside the
 * untyped record. Flags and numbers use the codec's text form both ways, strings differ only in
 * reading, and objects travel as JSON. Text that can't be parsed surfaces as CSVParseException,
 * which ends CSVSerializer::Read.
 */
#include "csv/CSVTypes.h"

#include "codec/Reflection.h"

namespace QFN::CSVSerialization {

CSVTypeBase::CSVParseException::CSVParseException(std::string_view data, std::string_view destinationType)
    : std::runtime_error(fmt::format("Can't parse {} to type: {}", data, destinationType)) {}

std::string CSVTypeBase::Serialize(const Codec::Field& field, const void* record) const {
    return Codec::ToText(*field.type, field.In(record));
}

void CSVTypeBase::Deserialize(std::string_view data, const Codec::Field& field, void* record) const {
    if (!Codec::FromText(*field.type, field.In(record), data)) throw CSVParseException(data, TypeName());
}

void StringCSVType::Deserialize(std::string_view data, const Codec::Field& field, void* record) const {
    while (data.starts_with('"')) data.remove_prefix(1);
    while (data.ends_with('"')) data.remove_suffix(1);
    field.type->StoreText(field.In(record), data);
}

std::string ObjectCSVType::Serialize(const Codec::Field& field, const void* record) const {
    // A default value becomes an empty cell, which Deserialize takes as null data rather than as
    // malformed JSON.
    return field.type->IsDefault(field.In(record)) ? "" : Codec::ToData(*field.type, field.In(record)).ToJson();
}

void ObjectCSVType::Deserialize(std::string_view data, const Codec::Field& field, void* record) const try {
    const std::optional<Data> value = data.empty() ? Data() : Data::FromJson(data);
    if (!value) throw CSVParseException(data, TypeName());
    // Reset after parsing but before filling: malformed JSON leaves the member untouched, and
    // nothing of its former value mixes with the new one.
    field.type->reset(field.In(record));
    Codec::FromData(*field.type, field.In(record), *value);
} catch (const DataError&) {
    throw CSVParseException(data, TypeName());
}

}  // namespace QFN::CSVSerialization
