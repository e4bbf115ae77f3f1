/*
 * Collects records from files and steps, checks them as they come in and joins them when they are
 * asked for. Written and contributed fields stay apart until then, and are put together in a copy.
 * Only that copy has its extends resolved, so a record may extend one that is added later. One
 * mutex guards both stores.
 */
#include "content/configs/ConfigSources.h"

#include "content/Values.h"

namespace QFN::Content {
namespace {

constexpr std::string_view ExtendsKey = "extends";

void ExpectConfig(std::string_view name, const Data& where) {
    if (ConfigListing::Find(name)) return;
    std::vector<std::string> known;
    for (const ConfigListing& config : ConfigListing::AppList()) known.emplace_back(config.recordName);
    where.Fail(fmt::format("the game loads no config '{}'{}", name, Suggestion(name, known)));
}

void AddFields(Data& record, const Data& fields) {
    for (const auto& [name, value] : fields.AsMap()) {
        if (const Data* earlier = record.Find(name))
            value.Fail(fmt::format("{} is already given at {}", name, earlier->origin.ToString()));
        record.Set(name, value);
    }
}

Data Extended(const Data::Map& records, Data record, size_t depth = 0) {
    const Data name = record[ExtendsKey];
    if (name.IsNull()) return record;
    const Data* base = records.Find(name.ToText());
    if (!base) name.Fail(fmt::format("no record '{}'{}", name.ToText(), Suggestion(name.ToText(), KeysOf(records))));
    // A chain without a circle passes each record at most once, so one that goes deeper than the
    // number of records must have come round.
    if (depth > records.size()) name.Fail("these records extend each other in a circle");

    Data extended = At(record.origin, Extended(records, *base, depth + 1));
    // The base's Uid must not pass to the record that extends it. The record's own, if it gives
    // one, comes in with the merge.
    extended.AsMap().erase("Uid");
    record.AsMap().erase(ExtendsKey);
    Merge(extended, record);
    return extended;
}

}  // namespace

void ConfigSources::AddFile(const Data& file) {
    const std::lock_guard lock(_mutex);
    for (const auto& [config, records] : file.AsMap()) {
        ExpectConfig(config, records);
        for (const auto& [uid, fields] : records.AsMap()) {
            const auto [first, isNew] = _sources[config].written.try_emplace(uid, fields);
            if (!isNew) fields.Fail(fmt::format("'{}' is already defined at {}", uid, first->second.origin.ToString()));
        }
    }
}

void ConfigSources::Contribute(std::string_view config, const std::string& uid, const Data& fields) {
    ExpectConfig(config, fields);
    const std::lock_guard lock(_mutex);
    // Sorted by uid, so the order in which the steps contribute does not change the order of the
    // records.
    auto& contributed = _sources[std::string(config)].contributed;
    AddFields(contributed.try_emplace(uid, At(fields.origin, Data::Map())).first->second, fields);
}

Data ConfigSources::Records(std::string_view config) const {
    const std::lock_guard lock(_mutex);
    const auto source = _sources.find(config);
    if (source == _sources.end()) return Data::Map();

    Data::Map given = source->second.written;
    for (const auto& [uid, fields] : source->second.contributed) {
        const auto [record, isNew] = given.try_emplace(uid, fields);
        if (!isNew) AddFields(record->second, fields);
    }
    return ResolveExtends(given);
}

Data::Map ResolveExtends(const Data::Map& records) {
    Data::Map resolved;
    for (const auto& [uid, record] : records) resolved.try_emplace(uid, Extended(records, record));
    return resolved;
}

}  // namespace QFN::Content
