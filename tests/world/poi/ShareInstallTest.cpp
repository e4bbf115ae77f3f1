/*
 * Executes the install commands against a started game and compares the analytics events they
 * leave behind. A test sets the player's session count, fills a command from the link's
 * parameters, runs it and reads the recorder. The count must be set before the command runs, since
 * it decides whether an event is sent.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "world/poi/ShareInstallCommands.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The commands that a shared link brings: they credit the install in the first session only.
class ShareInstallTest : public GameFixture {
protected:
    // The recorder joins after the start, so that the exact lists below hold what the commands
    // send.
    void SetUp() override {
        Start();
        analytics = RecordedAnalytics::Add();
    }
    void Sessions(int count) { Resolve<IPlayerManager>().Player().PlayerDO().Stats->SessionsNumber = count; }
    // The status is read straight after Execute, so a command has to finish within that call.
    CommandStatus Run(CommandBase& command) {
        command.Execute(App().Context());
        return command.CurrentStatus;
    }

    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(ShareInstallTest, CreditsTheFirstSessionToTheLinkAndLaterOnesToNothing) {
    Sessions(0);
    AcceptPoiShare share;
    // The link's from_uid is reported as sender_uid, while its feature does not appear in the
    // event.
    share.Deserialize({{"poi_uid", "paris_eiffel_1"}, {"from_uid", "friend-1"}, {"feature", "poishare"}});
    EXPECT_EQ(Run(share), CommandStatus::Success);
    InstallFromArtSelfieShare selfie;
    EXPECT_EQ(Run(selfie), CommandStatus::Success);
    EXPECT_THAT(analytics->events, ElementsAre(R"(poi_install {"poi_uid":"paris_eiffel_1","sender_uid":"friend-1"})",
                                               "art_selfie_install {}"));

    // The recorder keeps events from the first session, so they are cleared before the later one
    // is checked.
    analytics->events.clear();
    Sessions(3);
    AcceptPoiShare later;
    later.Deserialize({{"poi_uid", "paris_eiffel_1"}});
    // An install that earns no credit is still a success, not a failed command.
    EXPECT_EQ(Run(later), CommandStatus::Success);
    EXPECT_THAT(analytics->events, IsEmpty());
}

TEST_F(ShareInstallTest, ALinkWithoutItsSenderReportsAnEmptyOne) {
    Sessions(0);
    AcceptPoiShare share;
    share.Deserialize({{"poi_uid", "paris_louvre_2"}});
    EXPECT_EQ(Run(share), CommandStatus::Success);
    EXPECT_THAT(analytics->events, ElementsAre(R"(poi_install {"poi_uid":"paris_louvre_2","sender_uid":""})"));
}

}  // namespace
}  // namespace QFN
