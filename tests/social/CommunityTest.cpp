// The community and more-games pop-ups, which send the player to pages outside the game.
#include "core/device/PlatformUtil.h"
#include "engine/system/Window.h"
#include "social/community/CommunityModal.h"
#include "social/community/MoreGamesModal.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

TEST(MoreGames, AreListedByTheirOrderAndAMissingConfigListsNone) {
    Runtime runtime;
    // The entries stand in the order 3, 1, 2, so a list that merely kept the config's order would
    // give Late, Early, Middle and fail.
    const auto config = TestConfig::Of(R"(
OurGamesConfig:
  late: {Name: Late, Order: 3}
  early: {Name: Early, Order: 1}
  middle: {Name: Middle, Order: 2}
)");
    std::vector<std::string> names;
    for (const auto& game : MoreScreenController::SortedGames(*config)) names.push_back(game.Name);
    EXPECT_THAT(names, testing::ElementsAre("Early", "Middle", "Late"));
    EXPECT_TRUE(MoreScreenController::SortedGames(*TestConfig::Of("{}")).empty());
}

class CommunityTest : public PopupFixture {
protected:
    // The last address is cleared before the tap, so a button that opens nothing yields an empty
    // string instead of the page of the button before it.
    std::string OpenedBy(std::string_view button) {
        System<Window>().lastOpenedUrl.clear();
        Tap(button);
        return System<Window>().lastOpenedUrl;
    }
};

TEST_F(CommunityTest, ALinkOpensThePopUpAndEachButtonItsPage) {
    // The link arrives by the platform plugin's event, with no button tapped; Settle gives the
    // pop-up time to open before the check.
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://modal?action=Community");
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::Community));
    const std::pair<std::string_view, std::string_view> pages[] = {
        {"CommunityModal/fb", CommunityScreenController::FacebookUrl},
        {"CommunityModal/forum", CommunityScreenController::ForumUrl},
        {"CommunityModal/twitter", CommunityScreenController::TwitterUrl},
        {"CommunityModal/insta", CommunityScreenController::InstagramUrl},
        {"CommunityModal/youtube", CommunityScreenController::YoutubeUrl}};
    // The pop-up is opened once for all five taps, so each button must leave it open for the next;
    // the check after the loop confirms it for the last one.
    for (const auto& [button, page] : pages) EXPECT_EQ(OpenedBy(button), page) << button;
    EXPECT_TRUE(IsOpen(ModalsType::Community));
    Tap("CommunityModal/close");
    EXPECT_FALSE(IsOpen(ModalsType::Community));
}

TEST_F(CommunityTest, TheShippedGameIsShownWithItsNameAndLeadsToItsStorePage) {
    Popup(ModalsType::MoreGames).ShowModal();
    Settle();
    ASSERT_TRUE(IsOpen(ModalsType::MoreGames));
    // The row's node carries the game's own key, so this path depends on the shipped config as
    // well as on the layout.
    EXPECT_EQ(TextOf("MoreGamesModal/games/content/critterlux/name"), "Critterlux");
    // The node for an empty list must stay hidden while there is a game to show.
    EXPECT_FALSE(Sees("MoreGamesModal/games/empty"));
    EXPECT_EQ(OpenedBy("MoreGamesModal/games/content/critterlux/go"),
              "https://play.google.com/store/apps/details?id=com.quillfen.critterlux");
}

}  // namespace
}  // namespace QFN
