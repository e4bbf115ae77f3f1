#include "platform/analytics/LocalAnalyticsService.h"

#include "engine/runtime/Tasks.h"
#include "engine/system/FileSystem.h"
#include "log/BDebug.h"

namespace QFN {

void LocalAnalyticsService::AppendRecord(std::string_view fileName, std::string_view olderFileName, Data record,
                                         uintmax_t maxFileBytes) {
    System<Workers>().Enqueue(Lane::Files,
                              [&files = System<FileSystem>(), record = std::move(record), name = std::string(fileName),
                               older = std::string(olderFileName), limit = maxFileBytes] {
                                  const std::string line = record.ToJson() + '\n';
                                  const Path file = files.PersistentFolder() / name;
                                  try {
                                      if (files.Exists(file) && files.SizeOf(file) + line.size() > limit)
                                          files.Rename(file, files.PersistentFolder() / older);
                                      files.Append(file, AsBytes(line));
                                  } catch (const FileError& error) {
                                      // An error line would itself be reported as an event.
                                      BDebug::LogWarning(LogCat::Analytics, "A record was dropped: {}", error.what());
                                  }
                              });
}

}  // namespace QFN
