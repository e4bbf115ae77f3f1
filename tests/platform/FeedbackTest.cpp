/*
 * Checks when the feedback prompt is offered and the two ways to send feedback: a mail opened in
 * the player's mail program, and a quiet send to the server. Won Paris levels make the prompt
 * eligible, and a successful send by either way marks the feedback as sent. The quiet send is
 * checked down to the row in the built-in server's database.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "core/device/MultiDevice.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Settings.h"
#include "engine/system/Window.h"
#include "platform/feedback/FeedbackService.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

using testing::HasSubstr;

class FeedbackTest : public GameFixture {
protected:
    void SetUp() override { Start(); }
    FeedbackService& Feedback() { return Resolve<FeedbackService>(); }
    void WinLevels(int count) {
        // The location's state is set up first, so that the wins have a state to go into.
        Resolve<LocationManager>().InitStateOfLocation("paris");
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, count);
    }
};

TEST_F(FeedbackTest, TheMailCarriesTheTextAndTheDeviceAndCountsAsSent) {
    const std::string body = Feedback().GenerateMailBody("Love it", std::nullopt);
    EXPECT_THAT(body, testing::StartsWith("Love it\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nEmail : N/A, Device UDID : " +
                                          MultiDevice::GetDeviceId() + ", OS : "));
    // A missing address is written as N/A, while an empty one stays empty.
    EXPECT_THAT(Feedback().GenerateMailBody("x", std::string()), HasSubstr("Email : , Device UDID"));

    WinLevels(12);
    EXPECT_TRUE(Feedback().ShouldShow());
    Feedback().TriggerFeedbackMailer("Love it", "me@example.org");
    const std::string& opened = System<Window>().lastOpenedUrl;
    // The text goes into a mailto address, so spaces become %20 and the @ of the player's address
    // %40.
    EXPECT_THAT(opened, testing::StartsWith("mailto:support@quillfen.com?subject=Tamsprig%20feedback&body=Love%20it"));
    EXPECT_THAT(opened, HasSubstr("me%40example.org"));
    // Opening the mail counts as sending it. The twelve wins still stand, so it is the sent mark
    // that now closes the prompt.
    EXPECT_TRUE(Feedback().DidSendFeedback());
    EXPECT_FALSE(Feedback().ShouldShow());
    EXPECT_EQ(Feedback().GetCoinReward(), 150);
}

TEST_F(FeedbackTest, ThePromptShowsForAPlayerWellOnTheWayAndPopsUpByItselfOnce) {
    EXPECT_FALSE(Feedback().ShouldShow());
    WinLevels(12);
    EXPECT_TRUE(Feedback().IsAutoTrigerrable());
    Feedback().AutomaticallyPoppedUp();
    // Popping up by itself uses up only the automatic showing; the prompt is still on offer.
    EXPECT_FALSE(Feedback().IsAutoTrigerrable());
    EXPECT_TRUE(Feedback().ShouldShow());
}

TEST_F(FeedbackTest, AQuietSendReachesTheServerAndARefusedOneLeavesThePromptOpen) {
    std::optional<bool> sent;
    // An empty text is refused: the callback gets false and nothing is marked as sent.
    Feedback().SendMailSilently("", "me@example.org", [&](bool ok) { sent = ok; });
    Await("the answer", [&] { return sent.has_value(); });
    EXPECT_FALSE(*sent);
    EXPECT_FALSE(Feedback().DidSendFeedback());

    // Without the reset the next wait would end at once on the old answer.
    sent.reset();
    Feedback().SendMailSilently("The map is lovely", "me@example.org", [&](bool ok) { sent = ok; });
    Await("the answer", [&] { return sent.has_value(); });
    EXPECT_TRUE(*sent);
    EXPECT_TRUE(Feedback().DidSendFeedback());
    const auto rows = game->BuiltInServer()->GetBackend().Query(
        "SELECT feedback, email, udid FROM feedback WHERE uid = ?1", {MultiDevice::GetUserId()});
    // A single row also shows that the refused send stored nothing.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["feedback"].AsString(), "The map is lovely");
    // The row is matched against the user id, whereas the mail body is matched against the device
    // id.
    EXPECT_EQ(rows[0]["udid"].AsString(), MultiDevice::GetUserId());
}

}  // namespace
}  // namespace QFN
