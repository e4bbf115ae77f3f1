#pragma once

#include <cstdint>
#include <string_view>

#include "base/Data.h"

namespace QFN {

/// The files of the data folder that stand in for the outside analytics and crash products: each record becomes a
/// line of JSON, and nothing leaves the machine. A full file becomes the one older file.
class LocalAnalyticsService {
public:
    /// Appends the record as a line of JSON to a file of the data folder, on the files' worker; a full file becomes
    /// `olderFileName`. What the disk refuses is dropped with a warning.
    static void AppendRecord(std::string_view fileName, std::string_view olderFileName, Data record,
                             uintmax_t maxFileBytes);
};

}  // namespace QFN
