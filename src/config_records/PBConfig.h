// The base of the protobuf config records. The config registry owns the records; features only read them.
#pragma once

#include "codec/Record.h"

namespace PBConfig {

using QFN::OrderedMap;
using QFN::PBString;

/// On the wire it is one field, whose number names the record's type; each record writes `Uid` as its own field 1.
/// The few records that have no such number travel bare.
struct PBConfig {
    virtual ~PBConfig() = default;

    PBString Uid;

protected:
    PBConfig() = default;
    PBConfig(const PBConfig&) = default;
    PBConfig(PBConfig&&) = default;
    PBConfig& operator=(const PBConfig&) = default;
    PBConfig& operator=(PBConfig&&) = default;
};
QFN_RECORD(PBConfig);

/// A whole config, as its file and the server carry it. An entry that came without a record holds null.
template <class T>
using ConfigDict = OrderedMap<std::string, std::shared_ptr<const T>>;

}  // namespace PBConfig
