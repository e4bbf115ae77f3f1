/*
 * Answers both steps of a review from the ReviewStore system, one frame after each call. The
 * caller gets an unresolved promise at once; the deferred step reads the store's answer, counts
 * the call and resolves the promise. A launch that succeeds is also recorded, in memory and on
 * disk.
 */
#include "platform/review/ReviewManager.h"

#include "core/device/PlatformUtil.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "platform/analytics/LocalAnalyticsService.h"

namespace QFN {

Promise<ReviewFlowAnswer> ReviewManager::RequestReviewFlow() {
    Promise<ReviewFlowAnswer> answer;
    CallNextFrame(this, [answer] {
        ReviewStore& store = System<ReviewStore>();
        // Counted before the id is made, so the first flow is "review-1". Refused requests count
        // too: if the first is refused, the next one granted is "review-2".
        ++store.requests;
        ReviewFlowAnswer result{.Error = store.requestAnswer};
        // On an error Info stays empty, so a caller must check Error before it launches.
        if (result.Error == ReviewErrorCode::NoError)
            result.Info = PlayReviewInfo{.FlowId = "review-" + std::to_string(store.requests)};
        answer.Resolve(std::move(result));
    });
    return answer;
}

Promise<ReviewErrorCode> ReviewManager::LaunchReviewFlow(const PlayReviewInfo& info) {
    Promise<ReviewErrorCode> answer;
    // The id is copied because the caller's info may be gone by the next frame.
    CallNextFrame(this, [answer, flowId = info.FlowId] {
        ReviewStore& store = System<ReviewStore>();
        ++store.launches;
        if (store.launchAnswer == ReviewErrorCode::NoError) {
            // Read once, so the entry in memory and the line in the file carry the same time.
            const auto now = static_cast<int64_t>(Time::UnixNow());
            store.reviews.push_back({.flowId = flowId, .time = now});
            LocalAnalyticsService::AppendRecord(ReviewStore::FileName, ReviewStore::OlderFileName,
                                                Data::Map{{"time", now},
                                                          {"app", PlatformUtil::GetAppIdentifier()},
                                                          {"version", PlatformUtil::GetAppVersion()},
                                                          {"flow", flowId}},
                                                1 << 20);
        }
        answer.Resolve(store.launchAnswer);
    });
    return answer;
}

}  // namespace QFN
