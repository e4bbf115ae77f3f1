#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "support/LevelFixture.h"
#include "support/MayorWeek.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"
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

TEST_F(MayorPanelTest, StaysOffTheSideMapScreen) {
    Show(ScreenType::SideMapScreen);
    TakeKnownErrors();
    EXPECT_FALSE(Panel().GetNode().IsActive());
}

}  // namespace
}  // namespace QFN
