#include "platform/analytics/LocalAnalyticsService.h"

#include "core/log/BDebug.h"
#include "engine/runtime/Tasks.h"
#include "platform/analytics/IAPPurchaseEvent.h"

namespace QFN {

void LocalAnalyticsService::LogEvent(const BaseEvent& event) { Write("event", event.EventName, event.EventParameters); }

void LocalAnalyticsService::LogIapCurrency(const IAPPurchaseEvent& event) { LogEvent(event); }

void LocalAnalyticsService::SetScreen(std::string_view screenName, float loadingTime) {
    Write("screen", screenName, loadingTime);
}

void LocalAnalyticsService::SetUserProperty(std::string_view name, const Data& value) {
    Write("property", name, value);
}

void LocalAnalyticsService::Write(std::string_view kind, std::string_view name, Data value) const {
    Data record = Data::Map{{"time", static_cast<int64_t>(Time::UnixNow())},
                            {"user", _userId},
                            {std::string(kind), name},
                            {"value", std::move(value)}};
    AppendRecord(FileName, OlderFileName, std::move(record), _maxFileBytes);
}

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
