#pragma once

// The store's in-app review: the game asks for a review flow and then launches it; what the store shows is its own.
// This desktop has no store, so the answers come from `ReviewStore`, which reports no store unless a test gives one.

#include <optional>
#include <string>

#include "base/Enum.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Promise.h"

namespace QFN {

QFN_ENUM(ReviewErrorCode, int, NoError = 0, PlayStoreNotFound = 1, InvalidRequest = 2, InternalError = 3);

/// What a granted request hands to the launch.
struct PlayReviewInfo {
    std::string FlowId;
};

struct ReviewFlowAnswer {
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::optional<PlayReviewInfo> Info;
};

/// The store that answers the review client on this machine. A system of the runtime; a test may overwrite it.
struct ReviewStore {
    ReviewErrorCode requestAnswer = ReviewErrorCode::PlayStoreNotFound;
    ReviewErrorCode launchAnswer = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
};

/// One client of the review service; each answer comes on a later frame, on the main thread.
class ReviewManager : public Object {
public:
    [[nodiscard]] Promise<ReviewFlowAnswer> RequestReviewFlow();
    [[nodiscard]] Promise<ReviewErrorCode> LaunchReviewFlow(const PlayReviewInfo& info);
};

}  // namespace QFN
