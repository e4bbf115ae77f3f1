#include <gtest/gtest.h>

#include "platform/chat/ChatClient.h"
#include "social/teams/ui/SocialViewPresenter.h"

namespace QFN {
namespace {

/// Half a megabit a second: the poor mobile link that an upload must still get through.
constexpr double SlowLinkBytesPerSecond = 500'000 / 8.0;

/// The request that the client sends for each call, held back from the network.
struct ChatRequests : testing::Test {
    ChatRequests() {
        client.Send = [this](HttpRequest request) {
            sent.push_back(std::move(request));
            return HttpTransfer{};
        };
        client.DeviceKey = [] { return std::string("the device's key"); };
    }

    Chat::Client client{"http://chat.invalid/chat/"};
    Chat::Channel channel{.Id = "team", .Type = "messaging"};
    std::vector<HttpRequest> sent;
};

// The chat sends a file as base64 in its JSON, a third larger than the file. A photo or a short video must have time
// to arrive over a poor mobile link, while a short request keeps its short limit.
TEST_F(ChatRequests, AnUploadWaitsAsLongAsItsBytesTakeOverASlowLinkAndAShortRequestDoesNot) {
    const Bytes video(6 << 20, 0x5a);
    (void)client.UploadFile(channel, video, "clip.mp4");
    (void)client.UploadImage(channel, Bytes(3 << 20, 0x17), "photo.jpg");
    (void)client.SendTypingStart(channel);
    ASSERT_EQ(sent.size(), 3);

    EXPECT_EQ(sent[0].url, "http://chat.invalid/chat/files/upload");
    EXPECT_GT(sent[0].body.size(), video.size() / 3 * 4);
    for (const HttpRequest& upload : {sent[0], sent[1]})
        EXPECT_GE(upload.timeoutSeconds, upload.body.size() / SlowLinkBytesPerSecond) << upload.body.size();
    EXPECT_GE(sent[2].timeoutSeconds, 10);
    EXPECT_LE(sent[2].timeoutSeconds, 20) << "a message or a question for events";
    for (const HttpRequest& request : sent) EXPECT_EQ(request.headers.at("Device-Key"), "the device's key");
}

// The largest file that a player may pick is too large to build here; its limit comes from the same rule.
TEST(ChatRequestTimeout, LetsTheLargestFileThatAPlayerMayPickArriveOverASlowLink) {
    constexpr size_t Largest = SocialViewPresenter::AttachmentSizeLimit / 3 * 4;
    EXPECT_GE(Chat::RequestTimeoutFor(Largest), Largest / SlowLinkBytesPerSecond);
}

}  // namespace
}  // namespace QFN
