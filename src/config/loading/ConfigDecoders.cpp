/*
 * Turns a config's bytes into records by uid, along one of two routes that its kind selects:
 * protobuf through a serializer, or tables through their schema, either unpacked into objects or
 * left in place. Each route also sets toData, which converts a single record later and so has to
 * match the form in which the records were stored. DecodeConfig runs the route inside TryDecode,
 * so a caller gets a complete set or null.
 */
#include "config/loading/ConfigDecoders.h"

#include "base/Log.h"
#include "codec/Reflection.h"
#include "config/serializers/BaseSerializer.h"
#include "config_records/ConfigSerializer.h"

namespace QFN {
namespace {

/// A root's list of records and a record's uid are both the first field.
constexpr int ValuesField = 0;
constexpr int UidField = 0;

const FBConfig::TableSchema& RecordTable(const ConfigListing& config) {
    return config.RootTable().fields[ValuesField].table();
}

PBConfig::ConfigSerializer SerializerOf(const ConfigListing& config) {
    // The record name has to be one that Find knows, as value() throws for an empty result.
    return PBConfig::ConfigSerializer::Find(config.recordName).value();
}

void ReadProtobuf(const ConfigListing& config, ByteSpan bytes, ConfigRecords& records) {
    const PBConfig::ConfigSerializer serializer = SerializerOf(config);
    for (auto& [uid, record] : serializer.Deserialize(bytes)) {
        // An entry that carries no record reads as a uid that the config lacks: readers take every record that they
        // find for one that is there.
        if (record) records.byUid.try_emplace(uid, std::move(record));
    }
    // The serializer is captured by value because this runs long after the function has returned.
    // It converts whole maps, so a single record goes in as a map of one and is taken out under
    // the same key.
    records.toData = [serializer](const std::shared_ptr<const void>& record) {
        return serializer.ToData({{"", std::static_pointer_cast<const PBConfig::PBConfig>(record)}})[""];
    };
}

void ReadTables(const ConfigListing& config, Bytes bytes, ConfigRecords& records) {
    const FBConfig::TableSchema* schema = &RecordTable(config);
    const bool unpacks = config.kind == ConfigKind::Unpacked;
    const auto values = config.RootTable().Open(std::move(bytes)).Read<FBConfig::Vector<FBConfig::Table>>(ValuesField);
    records.byUid.reserve(values.size());
    for (const FBConfig::Table& table : values) {
        const auto uid = table.Read<std::string_view>(UidField);
        // For uids a, b, a the third insert fails. An unpacked config logs it and keeps two
        // records, with the first a; an in-place one throws, which makes the whole decode fail.
        if (records.byUid.try_emplace(uid, unpacks ? schema->unpack(table) : table.GetPlace()).second) continue;
        if (!unpacks)
            throw std::invalid_argument(fmt::format("An item with the same key has already been added. Key: {}", uid));
        Log::Error("Attempt to add duplicated key: {}, FBConfig.{}T", uid, schema->name);
    }
    // The stored pointer has no type, so the flag has to be captured with it: an unpacked record
    // is an object, an in-place one a position in the table's bytes.
    records.toData = [schema, unpacks](const std::shared_ptr<const void>& record) {
        return unpacks ? schema->objectToData(record.get())
                       : schema->ToData(FBConfig::Table(std::static_pointer_cast<const uint8_t>(record)));
    };
}

}  // namespace

SharedRecords DecodeConfig(const ConfigListing& config, Bytes bytes) {
    const auto records = std::make_shared<ConfigRecords>(RecordClass(config));
    const bool isProtobuf = config.kind == ConfigKind::Protobuf;
    // HouseConfig, for example, is named PBConfig.HouseConfig as protobuf and
    // FBConfig.HouseConfigDict as tables.
    const std::string typeName =
        isProtobuf ? fmt::format("PBConfig.{}", config.recordName) : fmt::format("FBConfig.{}Dict", config.recordName);
    const auto decode = [&] {
        isProtobuf ? ReadProtobuf(config, bytes, *records) : ReadTables(config, std::move(bytes), *records);
    };
    // Records read before a failure are dropped with the rest, so no half-filled config gets out.
    return BaseSerializer::TryDecode(typeName, decode) ? records : nullptr;
}

SharedRecords EmptyConfig(const ConfigListing& config) { return std::make_shared<ConfigRecords>(RecordClass(config)); }

const std::type_info& RecordClass(const ConfigListing& config) {
    // Each kind needs its own case, since a function that returns a reference must not run off its
    // end. The same record name gives a view class in place and an object class when unpacked.
    switch (config.kind) {
        case ConfigKind::Protobuf: return *SerializerOf(config).Type().cppClass;
        case ConfigKind::InPlace: return RecordTable(config).viewClass;
        case ConfigKind::Unpacked: return RecordTable(config).objectClass;
    }
}

}  // namespace QFN
