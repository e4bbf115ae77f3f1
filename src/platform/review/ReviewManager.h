#pragma once

// The store's in-app review: the game asks for a review flow and then launches it; what the store shows is its own.
// On this desktop `ReviewStore` stands in for the store: it grants each request, and a launched review is kept as a
// line of `reviews.jsonl` in the data folder. Where it answers with an error, the game takes the store's absent path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// The store that answers the review client on this machine. A system of the runtime; a test may set its answers,
/// e.g. `requestAnswer = PlayStoreNotFound` for a device without a store.
struct ReviewStore {
    static constexpr std::string_view FileName = "reviews.jsonl";
    static constexpr std::string_view OlderFileName = "reviews.1.jsonl";

    /// One review that the player was shown and completed.
    struct Review {
        std::string flowId;
        int64_t time = 0;
    };

    ReviewErrorCode requestAnswer = ReviewErrorCode::NoError;
    ReviewErrorCode launchAnswer = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
    /// The reviews of this run, oldest first; every one is also written to `FileName`.
    std::vector<Review> reviews;
};

/// One client of the review service; each answer comes on a later frame, on the main thread.
class ReviewManager : public Object {
public:
    [[nodiscard]] Promise<ReviewFlowAnswer> RequestReviewFlow();
    [[nodiscard]] Promise<ReviewErrorCode> LaunchReviewFlow(const PlayReviewInfo& info);
};

}  // namespace QFN
