#pragma once

#include "codec/Record.h"

namespace RPC::Core {

/// One config as the server sends it. `Hash` and `Filename` are as in config_catalog/ConfigKeys.h.
struct ConfigVersionInfo {
    QFN::PBString Filename;
    QFN::PBString Hash;
    QFN::PBString Name;
    QFN::Bytes Data;
};
QFN_RECORD(ConfigVersionInfo);

}  // namespace RPC::Core

namespace QFN {

/// What a refresh asks with: by config key, the hash of the device's copy, or nothing.
using ConfigHashes = OrderedMap<std::string, std::string>;
/// What the server answers: by config key, the configs to replace.
using ConfigsAnswer = OrderedMap<std::string, RPC::Core::ConfigVersionInfo>;

}  // namespace QFN
