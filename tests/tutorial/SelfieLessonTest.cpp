// The art selfie's lesson on the city's map, for a player who has won Henri's level before the sixteenth.
#include "account/level/ILocation.h"
#include "saved_game/WorldRecords.h"
#include "tutorial/LessonFixture.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/actions/GenericModal.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

class SelfieLessonTest : public LessonFixture {
protected:
    /// Fifteen levels and Henri's won, his card accepted, and the game started again on Paris's map.
    void WinHenrisCard() {
        Win(1, 15);
        ILocation& paris = *Resolve<ILocationManager>().GetLocationByUid("paris");
        const LevelStatePtr henrisLevel = paris.GetLevelState("paris_tc102");
        ASSERT_TRUE(henrisLevel);
        henrisLevel->Stage = 1;
        const auto henri = paris.GetCardState("paris_henri");
        ASSERT_TRUE(henri);
        henri->SetStateType(TradingCardStateType::Accepted);
        Restart();
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
    }
};

// The painter's two bubbles; the tap on the second glides the map to the next level to play, as Colette's level is
// not won, and opens that level's start pop-up.
TEST_F(SelfieLessonTest, TheSecondBubbleOpensTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(WinHenrisCard());
    ShowMap();
    // The pop-ups that the map brings on arrival go first.
    for (int frame = 0; frame < DefaultPatience && !Sees("TutorialSelfieIntro/intro1/tutorialTap"); ++frame, Frames())
        if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
    // A pop-up that queues while the lesson holds them back waits behind the level that the bubble promises.
    const auto queued = Resolve<IModalsBuilder>().CreateModalView<GenericModalController>(ModalsType::GenericModal);
    queued->SetupWithClose("", "Later", {});
    queued->ShowModal(ShowMode::Delayed);
    for (std::string_view bubble :
         {"TutorialSelfieIntro/intro1/tutorialTap", "TutorialSelfieIntro/intro2/tutorialTap"}) {
        Await(bubble, [this, bubble] { return Sees(bubble); });
        Pass(1);
        Tap(bubble);
    }
    // Within the bubble's outro, the glide and the lesson's last wait, a few seconds of game time.
    Await("the sixteenth level's start pop-up", [this] { return IsOpen(ModalsType::LevelStart); }, 600);
    EXPECT_FALSE(IsOpen(ModalsType::GenericModal));
}

// The selfie switched off by its config's first record: its painter says nothing of it.
TEST_F(SelfieLessonTest, TheSelfieSwitchedOffIsNotSpokenOf) {
    ASSERT_NO_FATAL_FAILURE(WinHenrisCard());
    ServeConfig("ArtSelfieConfig", "{main: {IsEnabled: false}}", true);
    ShowMap();
    Await("the lesson passed over", [this] { return Me().HasCompletedTutorialStep("ArtHudButtonIntro"); });
    for (int frame = 0; frame < 300; ++frame, Frames()) {
        ASSERT_FALSE(Sees("TutorialSelfieIntro/intro1")) << "at frame " << frame;
        if (Resolve<IModalsManager>().IsShowingAModal(false)) Back();
    }
}

}  // namespace
}  // namespace QFN
