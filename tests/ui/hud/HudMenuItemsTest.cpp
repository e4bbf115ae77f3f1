/*
 * Opens the menu from the bottom bar as a new player and checks that the team row is unlocked and
 * leads to the teams, with the menu closed behind it.
 */
#include <gmock/gmock.h>

#include "support/PopupFixture.h"
#include "ui/hud/GenericHudManager.h"
#include "world/globe/Globe.h"

namespace QFN {
namespace {

/// The menu of a new player, opened from the bottom bar.
class HudMenuItemsTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Await("the globe's intro", [] { return GlobeHelper::IsIntroFinished; });
        // The HUD is asked for explicitly and given time to come in, since the menu's button has
        // to be in place before the tap.
        Resolve<GenericHudManager>().ShowHudDelayed();
        Frames(3);
        Pass(0.5);
        Tap("bottomBar/menu");
    }
};

TEST_F(HudMenuItemsTest, TheTeamRowOpensTheTeamsAndClosesTheMenu) {
    ASSERT_TRUE(Sees("MenuModal/social"));
    EXPECT_FALSE(Sees("MenuModal/social/lockFrame")) << "teams are open from the start";
    Tap("MenuModal/social");
    Settle();
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_TRUE(IsOpen(ModalsType::Social));
    (void)TakeErrors();
}

}  // namespace
}  // namespace QFN
