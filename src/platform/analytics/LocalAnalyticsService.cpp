#include "platform/analytics/LocalAnalyticsService.h"

#include "engine/runtime/Tasks.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

/// Notes whether the file took its last record, and answers whether it refuses one now after taking the one before:
/// a file that is no regular one refuses every record, and is told once until it takes one.
bool StartsRefusing(const std::string& fileName, bool refused) {
    static std::mutex mutex;
    static std::set<std::string> refusing;
    const std::scoped_lock lock(mutex);
    if (!refused) return refusing.erase(fileName), false;
    return refusing.insert(fileName).second;
}

}  // namespace

void LocalAnalyticsService::AppendRecord(std::string_view fileName, std::string_view olderFileName, Data record,
                                         uintmax_t maxFileBytes) {
    System<Workers>().Enqueue(
        Lane::Files, [&files = System<FileSystem>(), record = std::move(record), name = std::string(fileName),
                      older = std::string(olderFileName), limit = maxFileBytes] {
            const std::string line = record.ToJson() + '\n';
            const Path file = files.PersistentFolder() / name;
            try {
                if (files.Exists(file) && files.SizeOf(file) + line.size() > limit)
                    files.Rename(file, files.PersistentFolder() / older);
                files.Append(file, AsBytes(line));
                StartsRefusing(name, false);
            } catch (const FileError& error) {
                // An error line would itself be reported as an event.
                if (StartsRefusing(name, true))
                    BDebug::LogWarning(LogCat::Analytics, "A record was dropped: {}", error.what());
            }
        });
}

}  // namespace QFN
