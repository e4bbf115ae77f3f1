/*
 * Keeps the path of one current log file in the runtime and appends each message to it as a line
 * of its own.
 */
#include "core/diagnostics/FileLogger.h"

#include "core/Util.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"

namespace QFN::FileLogger {
namespace {

/// A system of the runtime.
struct CurrentFile {
    Path path;
};

}  // namespace

void Create(std::string_view name) {
    FileSystem& files = System<FileSystem>();
    const Path path = files.PersistentFolder() / "Logs" / fmt::format("{}-{}.log", Util::UnixUTCTimestamp(), name);
    files.Append(path, {});
    // Stored last, so that if the append throws, lines keep going to the earlier file.
    System<CurrentFile>().path = path;
}

void Log(std::string_view message) {
    if (const Path& path = System<CurrentFile>().path; !path.empty())
        System<FileSystem>().Append(path, AsBytes(fmt::format("{}\n", message)));
}

}  // namespace QFN::FileLogger
