/*
 * Turns a whole config, a map from uid to record, into bytes or generic data and back, for a
 * record type picked at run time. Find looks a name up in KnownTypes and builds a serializer whose
 * element describes that type; Container wraps the element as a map for the codec. FromData
 * instead passes records one by one through Add, which checks their uids.
 */
#include "config_records/ConfigSerializer.h"

#include <fmt/format.h>

#include "codec/Codec.h"
#include "codec/Reflection.h"
#include "config_records/BuildingRecords.h"
#include "config_records/ContentRecords.h"
#include "config_records/MapRecords.h"

namespace PBConfig {

using namespace QFN;

// The element starts as the map's declared PBConfig value, then its record is replaced, so the
// codec works with the fields of the chosen type.
ConfigSerializer::ConfigSerializer(const Codec::RecordType& type) : _element(Codec::ValueTypeOf<Records::mapped_type>) {
    _element.record = type.self;
}

std::optional<ConfigSerializer> ConfigSerializer::Find(std::string_view name) {
    for (const Codec::RecordType* type : KnownTypes()) {
        if (type->name == name) return ConfigSerializer(*type);
    }
    return std::nullopt;
}

// The list is built on the first call and never changes, so the span stays valid after the return.
std::span<const Codec::RecordType* const> ConfigSerializer::KnownTypes() {
    static const std::vector<const Codec::RecordType*> types = [] {
        std::vector<const Codec::RecordType*> all = Codec::TypeOf<PBConfig>().Family();
        std::erase_if(all, [](const Codec::RecordType* type) { return !type->IsConcrete(); });
        // These have no subtype number, so the base does not list them.
        all.insert(all.end(), {&Codec::TypeOf<DialogsConfig>(), &Codec::TypeOf<FeaturedConfig>(),
                               &Codec::TypeOf<RoadConfig>(), &Codec::TypeOf<WorldCityGlobalSettingsConfig>()});
        return all;
    }();
    return types;
}

Bytes ConfigSerializer::Serialize(const Records& records) const { return Codec::Encode(Container(), &records); }

ConfigSerializer::Records ConfigSerializer::Deserialize(ByteSpan bytes) const {
    Records records;
    Codec::Merge(Container(), &records, bytes);
    return records;
}

ConfigSerializer::Records ConfigSerializer::FromData(const Data& data) const {
    Records records;
    if (data.IsList()) {
        for (const Data& fields : data.AsList()) {
            if (fields["Uid"].IsNull()) fields.Fail(fmt::format("This {} has no Uid", Type().name));
            Add(records, fields, fields["Uid"].AsString());
        }
    } else {
        for (const auto& [uid, fields] : data.AsMap()) Add(records, fields, uid);
    }
    return records;
}

Data ConfigSerializer::ToData(const Records& records) const { return Codec::ToData(Container(), &records); }

// Built anew on each call because it points into this object: a stored one would still point at
// the old serializer after a copy.
Codec::ValueType ConfigSerializer::Container() const {
    Codec::ValueType container = Codec::ValueTypeOf<Records>;
    container.element = &_element;
    return container;
}

void ConfigSerializer::Add(Records& records, const Data& fields, const std::string& uid) const {
    // This must come before records[uid] below, which would quietly reuse an existing entry. A
    // list with two records of Uid "a" fails at the second.
    if (records.contains(uid)) fields.Fail(fmt::format("The uid {} is used twice", uid));
    if (const Data& own = fields["Uid"]; !own.IsNull() && own.AsString() != uid) {
        own.Fail(fmt::format("The Uid {} differs from the record's key {}", own.AsString(), uid));
    }
    // Works on a copy, so the caller's data keeps its shape. A null record counts as an empty one:
    // "a": null becomes a record with only its Uid set.
    Data complete = fields.IsNull() ? Data(Data::Map{}) : fields;
    // FeaturedConfig, for one, has no Uid field, and setting it there would be an unknown field.
    if (Type().FindField("Uid")) complete.Set("Uid", uid);
    Codec::FromData(_element, &records[uid], complete);
}

}  // namespace PBConfig
