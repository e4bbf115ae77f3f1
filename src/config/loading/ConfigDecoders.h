// From a config's bytes to its records. Decoders keep no state, so any thread may run them.
#pragma once

#include "config/ConfigDictionary.h"
#include "config_catalog/ConfigList.h"

namespace QFN {

using SharedRecords = std::shared_ptr<const ConfigRecords>;

/// Null, with a line in the log, for bytes that are damaged or hold a uid twice. An unpacked config only logs a
/// repeated uid, and keeps its first record.
[[nodiscard]] SharedRecords DecodeConfig(const ConfigListing& config, Bytes bytes);

/// The config with no records.
[[nodiscard]] SharedRecords EmptyConfig(const ConfigListing& config);

/// The class of the records that features ask for.
[[nodiscard]] const std::type_info& RecordClass(const ConfigListing& config);

}  // namespace QFN
