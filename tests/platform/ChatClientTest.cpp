#include <gtest/gtest.h>

#include "platform/chat/ChatClient.h"
#include "social/teams/ui/SocialViewPresenter.h"

namespace QFN {
namespace {

// The chat sends a file as base64 in its JSON, a third larger than the file. The largest file that a player may pick
// must have time to arrive over a poor mobile link, while a short request keeps its short limit.
TEST(ChatRequestTimeout, GrowsWithTheRequestSoThatTheLargestFileArrivesOverASlowLink) {
    constexpr double SlowLinkBytesPerSecond = 500'000 / 8.0;
    constexpr size_t Largest = SocialViewPresenter::AttachmentSizeLimit / 3 * 4;
    EXPECT_GE(Chat::RequestTimeoutFor(Largest), Largest / SlowLinkBytesPerSecond);
    EXPECT_GE(Chat::RequestTimeoutFor(6 << 20), (6 << 20) / SlowLinkBytesPerSecond) << "a phone's photo";
    EXPECT_GE(Chat::RequestTimeoutFor(200), 10);
    EXPECT_LE(Chat::RequestTimeoutFor(200), 20) << "a message or a question for events";
}

}  // namespace
}  // namespace QFN
