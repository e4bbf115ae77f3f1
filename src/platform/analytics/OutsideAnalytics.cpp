/*
 * Turns the calls the game makes to outside analytics products into records. The subclass methods
 * go through OutsideProduct::Record, which stamps time and service, keeps a short in-memory
 * history if asked, and hands the record to LocalAnalyticsService for writing on the files'
 * worker. State such as `_started` or `_tracking` changes at once, without waiting for the disk.
 */
#include "platform/analytics/OutsideAnalytics.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Digest.h"
#include "engine/system/Settings.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/cloud/CloudPlatform.h"

namespace QFN {

void OutsideProduct::Record(std::string_view kind, std::string_view name, Data value) {
    Data record = Data::Map{{"time", static_cast<int64_t>(Time::UnixNow())},
                            {"service", _service},
                            {std::string(kind), name},
                            {"value", std::move(value)}};
    // The copy is taken before the record is moved away below. With `recentKept` at 0 nothing is
    // added, and the loop also empties what an earlier, larger limit left behind.
    if (recentKept > 0) recent.push_back(record);
    while (recent.size() > recentKept) recent.pop_front();
    LocalAnalyticsService::AppendRecord(CloudPlatform::AnalyticsFile, CloudPlatform::OlderAnalyticsFile,
                                        std::move(record), CloudPlatform::MaxFileBytes);
}

void ProductAnalytics::Init(std::string_view apiKey, std::string_view which) {
    _started = !apiKey.empty();
    Record("setting", "start", which);
}

void ProductAnalytics::SetUserId(std::string_view userId) { Record("setting", "user_id", userId); }

void ProductAnalytics::UploadEvents() {
    ++uploads;
    Record("upload", "events", uploads);
}

void ProductAnalytics::LogRevenue(std::string_view productId, int quantity, double price, std::string_view receipt,
                                  std::optional<std::string> signature, const Data::Map& properties) {
    // Receipt and signature are written only as present or not, so their contents stay out of the
    // file.
    Record("revenue", productId,
           Data::Map{{"quantity", quantity},
                     {"price", price},
                     {"receipt", !receipt.empty()},
                     {"signature", signature.has_value()},
                     {"properties", properties}});
}

void AttributionTracker::Init(std::string_view devKey, std::string_view appId) {
    Record("setting", "start", Data::Map{{"app_id", appId}, {"has_key", !devKey.empty()}});
}

void AttributionTracker::StartSdk() {
    _tracking = true;
    Record("setting", "tracking", true);
}

void AttributionTracker::SetCustomerUserId(std::string_view userId) { Record("setting", "customer_user_id", userId); }

std::string AttributionTracker::GetAppsFlyerId() {
    Settings& settings = System<Settings>();
    std::string id = settings.GetString(IdSetting);
    if (id.empty()) {
        // The id is the Unix time times 1000, a dash and eight characters of a new UUID. It is
        // saved at once, so later calls and later runs return the same one.
        id = fmt::format("{}-{}", static_cast<int64_t>(Time::UnixNow() * 1000), Digest::NewUuid().substr(0, 8));
        settings.SetString(IdSetting, id);
        settings.Save();
    }
    return id;
}

void SocialAppEvents::Init(std::function<void()> done) {
    // The flag is set before `done` runs, so a callback that asks IsInitialized gets true. `done`
    // may be empty.
    System<Workers>().Post([this, done = std::move(done)] {
        _initialized = true;
        if (done) done();
    });
}

}  // namespace QFN
