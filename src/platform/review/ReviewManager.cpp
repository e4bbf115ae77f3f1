#include "platform/review/ReviewManager.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

Promise<ReviewFlowAnswer> ReviewManager::RequestReviewFlow() {
    Promise<ReviewFlowAnswer> answer;
    CallNextFrame(this, [answer] {
        ReviewStore& store = System<ReviewStore>();
        ++store.requests;
        ReviewFlowAnswer result{.Error = store.requestAnswer};
        if (result.Error == ReviewErrorCode::NoError)
            result.Info = PlayReviewInfo{.FlowId = "review-" + std::to_string(store.requests)};
        answer.Resolve(std::move(result));
    });
    return answer;
}

Promise<ReviewErrorCode> ReviewManager::LaunchReviewFlow(const PlayReviewInfo&) {
    Promise<ReviewErrorCode> answer;
    CallNextFrame(this, [answer] {
        ReviewStore& store = System<ReviewStore>();
        ++store.launches;
        answer.Resolve(store.launchAnswer);
    });
    return answer;
}

}  // namespace QFN
