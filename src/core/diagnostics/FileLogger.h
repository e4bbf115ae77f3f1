#pragma once

#include <string_view>

/// A log file for a developer's measurements, in the folder "Logs" of the data folder. Main thread only.
namespace QFN::FileLogger {

/// Later lines go to a file named after the time and `name`.
void Create(std::string_view name);
/// Does nothing before Create.
void Log(std::string_view message);

}  // namespace QFN::FileLogger
