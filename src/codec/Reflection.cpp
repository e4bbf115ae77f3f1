/*
 * Converts values to and from Data trees and cell texts by following their run-time descriptions.
 * FromData and ToData dispatch on the kind and recurse through the helpers for records, shared
 * records, lists and maps. The text functions build on them: FromText first turns the text into a
 * Data and then stores that through FromData, and it reports a DataError from that step as false.
 */
#include "codec/Reflection.h"

#include <fmt/format.h>

#include <algorithm>

namespace QFN::Codec {
namespace {

constexpr std::string_view SubtypeKey = "$type";

void IntegerFromData(const ValueType& type, void* value, const Data& data) {
    std::optional<std::int64_t> number;
    if (type.enumInfo && data.IsString()) {
        number = type.enumInfo().Parse(data.AsString());
        if (!number) data.Fail(fmt::format("{} has no member {}", type.enumInfo().name, data.AsString()));
    } else {
        number = data.AsInt();
    }
    type.StoreInteger(value, *number);
    // StoreInteger keeps only the low bits, so reading the number back shows whether it fitted:
    // 300 in an unsigned byte comes back as 44 and fails. The member already holds the cut number
    // by then.
    if (type.LoadInteger(value) != *number) data.Fail(fmt::format("{} does not fit the field", *number));
}

void FieldsFromData(const RecordType& type, void* record, const Data& data) {
    for (const auto& [name, member] : data.AsMap()) {
        // The key is passed over only where it names this very type; any other name is looked up
        // as a field and normally fails there.
        if (name == SubtypeKey && member == Data(type.name)) continue;
        const Field* field = type.FindField(name);
        if (!field) member.Fail(fmt::format("{} has no field {}", type.name, name));
        FromData(*field->type, field->In(record), member);
    }
}

// Searches only the declared type and the subtypes below it, so the name of a base or of an
// unrelated record is refused.
const RecordType& NamedType(const RecordType& declared, const Data& name) {
    if (name.IsNull()) return declared;
    const auto family = declared.Family();
    const auto found = std::ranges::find(family, name.AsString(), &RecordType::name);
    if (found == family.end()) name.Fail(fmt::format("{} is no kind of {}", name.AsString(), declared.name));
    return **found;
}

void SharedFromData(const ValueType& type, void* value, const Data& data) {
    const RecordType& concrete = NamedType(type.record(), data[SubtypeKey]);
    // Must come before Create, which calls `construct`, and that is null for an abstract type.
    if (!concrete.IsConcrete()) data.Fail(fmt::format("Name a kind of {} with {}", concrete.name, SubtypeKey));
    std::shared_ptr<void> record = concrete.Create();
    FieldsFromData(concrete, record.get(), data);
    // The new record replaces the one held before, without merging. It is handed over last, so a
    // failure in its fields leaves the old one in place.
    type.hold(value, std::move(record));
}

void MapFromData(const ValueType& type, void* map, const Data& data) {
    for (const auto& [key, element] : data.AsMap()) {
        const std::optional<int> number = ParseNumber<int>(key);
        if (!type.key->IsText() && !number) element.Fail(fmt::format("The key {} is not a whole number", key));
        bool added = false;
        // An element already under the key is reused and read into, and a null element still
        // leaves its key in the map.
        void* slot = type.key->IsText() ? type.put(map, &key, added) : type.put(map, &*number, added);
        FromData(*type.element, slot, element);
    }
}

Data RecordToData(const ValueType& type, const void* value) {
    const auto [concrete, record] = type.RecordIn(value);
    Data::Map members;
    // Written only where the class differs from the declared one, since NamedType takes a missing
    // name to mean the declared type.
    if (&concrete != &type.record()) members[SubtypeKey] = concrete.name;
    for (const Field* field : concrete.AllFields()) {
        const void* member = field->In(record);
        // An optional text that was set to empty counts as present and is written, while an empty
        // plain text is left out.
        if (!field->type->IsDefault(member)) members[field->name] = ToData(*field->type, member);
    }
    return members;
}

Data CollectionToData(const ValueType& type, const void* collection) {
    Data data = type.key ? Data(Data::Map{}) : Data(Data::List{});
    type.forEach(collection, [&](const void* key, const void* element) {
        if (key) {
            // Tree keys are texts, so a whole-number key 5 becomes "5", which MapFromData parses
            // back.
            data.Set(ToText(*type.key, key), ToData(*type.element, element));
        } else {
            data.AsList().push_back(ToData(*type.element, element));
        }
    });
    return data;
}

/// The double that prints as the float does: 0.1 rather than 0.10000000149.
double Widen(float number) { return ParseNumber<double>(fmt::to_string(number)).value_or(number); }

std::optional<Data> ParseText(const ValueType& type, std::string_view text) {
    // An empty text for an enum falls through to the null below, which leaves the zero that
    // FromText's reset has put there.
    if (type.IsText() || type.kind == Kind::Bytes || (type.enumInfo && !text.empty())) return Data(text);
    if (type.kind == Kind::Bool) return text == "0" || text == "1" ? std::optional(Data(text == "1")) : std::nullopt;
    if (text.empty()) return Data();
    if (!type.IsNumber()) return Data::FromJson(text);
    // Whole numbers are tried first because a double would round large ones: 9007199254740993
    // would become 9007199254740992.
    if (const auto whole = ParseNumber<std::int64_t>(text)) return Data(*whole);
    if (const auto real = ParseNumber<double>(text)) return Data(*real);
    return std::nullopt;
}

}  // namespace

void FromData(const ValueType& type, void* value, const Data& data) {
    if (data.IsNull()) return;
    switch (type.kind) {
        case Kind::Bool: *static_cast<bool*>(value) = data.AsBool(); return;
        case Kind::Signed:
        case Kind::Unsigned: return IntegerFromData(type, value, data);
        case Kind::Float: *static_cast<float*>(value) = data.AsFloat(); return;
        case Kind::Double: *static_cast<double*>(value) = data.AsDouble(); return;
        case Kind::String:
        case Kind::OptionalString: return type.StoreText(value, data.AsString());
        case Kind::Record: return FieldsFromData(type.record(), value, data);
        case Kind::Optional: return FromData(*type.element, type.add(value), data);
        case Kind::Shared: return SharedFromData(type, value, data);
        case Kind::Map: return MapFromData(type, value, data);
        case Kind::List:
            for (const Data& element : data.AsList()) {
                // Checked here because FromData ignores null, and the element made by `add` would
                // silently stay at its default. Elements are appended to those already in the
                // list.
                if (element.IsNull()) element.Fail("A list cannot hold an empty element");
                FromData(*type.element, type.add(value), element);
            }
            return;
        case Kind::Bytes: {
            std::optional<Bytes> bytes = FromBase64(data.AsString());
            if (!bytes) data.Fail("Expected Base64");
            *static_cast<Bytes*>(value) = std::move(*bytes);
        }
    }
}

Data ToData(const ValueType& type, const void* value) {
    if (!type.IsPresent(value)) return {};
    switch (type.kind) {
        case Kind::Bool: return *static_cast<const bool*>(value);
        case Kind::Signed:
        case Kind::Unsigned: {
            const std::int64_t number = type.LoadInteger(value);
            return type.enumInfo ? Data(type.enumInfo().NameOf(number)) : Data(number);
        }
        case Kind::Float: return Widen(*static_cast<const float*>(value));
        case Kind::Double: return *static_cast<const double*>(value);
        case Kind::String:
        case Kind::OptionalString: return type.LoadText(value);
        case Kind::Bytes: return ToBase64(*static_cast<const Bytes*>(value));
        case Kind::Record:
        case Kind::Shared: return RecordToData(type, value);
        case Kind::Optional: return ToData(*type.element, type.content(value));
        default: return CollectionToData(type, value);
    }
}

std::string ToText(const ValueType& type, const void* value) {
    if (type.kind == Kind::Bool) return type.IsDefault(value) ? "0" : "1";
    // Numbers are exempt, so zero is spelled out, while an empty list or an absent record gives
    // empty text instead of JSON.
    if (!type.IsNumber() && type.IsDefault(value)) return "";
    const Data data = ToData(type, value);
    return type.IsNumber() || type.IsText() || type.kind == Kind::Bytes ? data.ToText() : data.ToJson();
}

bool FromText(const ValueType& type, void* value, std::string_view text) {
    const std::optional<Data> data = ParseText(type, text);
    if (!data) return false;
    try {
        // FromData skips null and appends to lists, so without this reset an empty text would keep
        // the old value and a list would grow.
        type.reset(value);
        FromData(type, value, *data);
        return true;
    } catch (const DataError&) {
        // The failed conversion may have stored a part, so the value ends at its default, not at
        // what it was before. A text that ParseText rejects returns earlier and leaves the old
        // value untouched.
        type.reset(value);
        return false;
    }
}

void CleanFields(const RecordType& type, void* record, std::string_view tag) {
    for (const Field* field : type.AllFields()) {
        // Fields without a clean time carry an empty tag, so an empty `tag` would otherwise reset
        // all of those. Nested records are not searched for tags of their own.
        if (!tag.empty() && field->options.cleanTime == tag) field->type->reset(field->In(record));
    }
}

}  // namespace QFN::Codec
