#pragma once

#include "engine/system/FileSystem.h"
#include "platform/analytics/IAnalyticsService.h"

namespace QFN {

/// Stands in for the outside analytics products: each call becomes a line of JSON in a file in the data folder, and
/// nothing leaves the machine. A full file becomes the one older file. Owned by the Analytics facade.
class LocalAnalyticsService : public IAnalyticsService {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::string_view OlderFileName = "analytics.1.jsonl";

    explicit LocalAnalyticsService(uintmax_t maxFileBytes = 1 << 20) : _maxFileBytes(maxFileBytes) {}

    void SetUserId(std::string_view userId) override { _userId = userId; }
    void LogEvent(const BaseEvent& event) override;
    void LogIapCurrency(const IAPPurchaseEvent& event) override;
    void SetScreen(std::string_view screenName, float loadingTime) override;
    void SetUserProperty(std::string_view name, const Data& value) override;

    /// Appends the record as a line of JSON to a file of the data folder, on the files' worker; a full file becomes
    /// `olderFileName`. What the disk refuses is dropped with a warning.
    static void AppendRecord(std::string_view fileName, std::string_view olderFileName, Data record,
                             uintmax_t maxFileBytes);

private:
    void Write(std::string_view kind, std::string_view name, Data value) const;

    uintmax_t _maxFileBytes;
    std::string _userId;
};

}  // namespace QFN
