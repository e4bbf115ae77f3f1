#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/screens/IScreensManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hud/GenericHudManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "support/LevelFixture.h"
#include "support/MayorWeek.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/map/sidemap/MayorInfoController.h"

namespace QFN {
namespace {

using testing::HasSubstr;

/// The harbour days run as the town's mayor election, whose bundle brings no panel pictures of its own.
class MayorPanelTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PassLevels(12);
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris12");
        RunHarbourAsMayor();
        Show(ScreenType::MapScreen);
        TakeKnownErrors();
    }

    /// What the city map says of itself on arrival, and the panel of a bundle without a mayor's card.
    void TakeKnownErrors() {
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::AnyOf(HasSubstr("AudioSettings duplicate key error"),
                                              HasSubstr("is the first level in LevelConfig"), HasSubstr(CardMissing)));
    }

    static constexpr std::string_view CardMissing = "Can't find CurrentMayorInfoViewPresenter in current mayor prefab";

    void RunHarbourAsMayor() {
        ServeConfig("GameEventConfig", HarbourAsMayorEvents, true);
        Settle();
    }
    /// An arrival may bring pop-ups (a race's invitation, the week's information), under which the HUD waits, and the
    /// panel with it: the panel is looked at once they are closed.
    void Show(ScreenType screen) {
        Resolve<IScreensBuilder>().ShowScreen(screen);
        Settle();
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
    [[nodiscard]] MayorGameEvent* Mayor() {
        return dynamic_cast<MayorGameEvent*>(Resolve<IGameEventManager>().FindGameEventByUid("harbourdays"));
    }
    [[nodiscard]] MayorInfoController& Panel() {
        return System<Scene>().Top().Find("SideMapScreen/mayor")->Require<MayorInfoController>();
    }
};

TEST_F(MayorPanelTest, ShowsOnTheFirstVisitOfTheFirstRoundAndOnlyWhileThereIsSomethingToShow) {
    ASSERT_NE(Mayor(), nullptr);
    ASSERT_EQ(Mayor()->Status(), GameEventStatus::Active);
    Show(ScreenType::MayorScreen);
    ASSERT_EQ(Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MayorScreen);
    EXPECT_TRUE(Panel().GetNode().IsActive()) << "round 0, first visit: the introduction is wanted";
    EXPECT_TRUE(Panel().IntroductionShown()) << "an introduction without its speaker counts as shown";
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr(CardMissing)));

    Show(ScreenType::MapScreen);
    Show(ScreenType::MayorScreen);
    TakeKnownErrors();
    EXPECT_FALSE(Panel().GetNode().IsActive()) << "nothing more to show without a mayor";
}

// On the week's own screen the bar's score of the mayor's week opens the week's leaderboard.
TEST_F(MayorPanelTest, TheBarsScoreOpensTheWeeksLeaderboard) {
    Show(ScreenType::MayorScreen);
    TakeKnownErrors();
    ASSERT_TRUE(Sees("bar/mayor"));
    Tap("bar/mayor");
    Await("the week's leaderboard", [&] { return IsOpen(ModalsType::MayorLeaderboardModal); });
    TakeKnownErrors();
}

TEST_F(MayorPanelTest, StaysOffTheSideMapScreen) {
    Show(ScreenType::SideMapScreen);
    TakeKnownErrors();
    EXPECT_FALSE(Panel().GetNode().IsActive());
}

// The flow buttons of the mayor's map: the round to play, the election's standings where the city's story stands, and
// the week's time left on the round's shoulder; back on the city's map, its story again and neither of them.
TEST_F(MayorPanelTest, TheFlowButtonsOfTheMayorsMapOfferItsStandingsAndItsTimeLeft) {
    Node& flow = *Resolve<GenericHudManager>().GetNode().Find("mapFlow");
    ASSERT_TRUE(flow.Find("rankHolder") && flow.Find("countdown"));
    EXPECT_FALSE(flow.Find("rankHolder")->IsActive()) << "not on the city's map";

    Show(ScreenType::MayorScreen);
    TakeKnownErrors();
    EXPECT_EQ(TextOf("mapFlow/levelHolder/inProgress/levelLabel"), "Round 1");
    EXPECT_FALSE(Sees("mapFlow/storyHolder/CaptainQuest"));
    EXPECT_THAT(TextOf("mapFlow/countdown/label"), testing::ContainsRegex("[1-9]")) << "some time is left";
    // The bottom bar's boards of players stay in sight beside it, under a word of their own.
    EXPECT_EQ(TextOf("mapFlow/rankHolder/rankLabel"), "Standings");
    EXPECT_EQ(TextOf("bottomBar/dock/buttons/leaderBoards"), "Ranks");
    Tap("mapFlow/rankHolder/rank");
    EXPECT_TRUE(IsOpen(ModalsType::MayorLeaderboardModal));
    Resolve<IModalsManager>().HideAllModals();
    Settle();

    Show(ScreenType::MapScreen);
    TakeKnownErrors();
    EXPECT_FALSE(flow.Find("rankHolder")->IsActive());
    EXPECT_FALSE(flow.Find("countdown")->IsActive());
    EXPECT_TRUE(flow.Find("storyHolder")->IsActive());
}

}  // namespace
}  // namespace QFN
