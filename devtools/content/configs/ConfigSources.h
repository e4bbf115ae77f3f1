#pragma once

#include <map>
#include <mutex>

#include "base/Data.h"
#include "config_catalog/ConfigList.h"

namespace QFN::Content {

/// The records of every config as they were written, before they are encoded. Owned by the Build; any thread may use
/// it. Configs are named by their record type. Faults throw a DataError that points at the value.
class ConfigSources {
public:
    /// Adds one file: a map from config to a map from uid to fields. A uid that is already written is a fault.
    void AddFile(const Data& file);

    /// Gives a record some fields from a step, and makes the record if nobody else does. Steps and files may each give
    /// a part of one record; a field that two of them give is a fault.
    void Contribute(std::string_view config, const std::string& uid, const Data& fields);

    /// A map from uid to fields, with every `extends` resolved: the written records in their order, then the others by
    /// uid.
    [[nodiscard]] Data Records(std::string_view config) const;

private:
    struct Source {
        Data::Map written;
        std::map<std::string, Data> contributed;
    };

    mutable std::mutex _mutex;
    std::map<std::string, Source, std::less<>> _sources;
};

/// Lays each record that `extends` another over a copy of that one.
[[nodiscard]] Data::Map ResolveExtends(const Data::Map& records);

}  // namespace QFN::Content
