/*
 * Checks the next stop row of the menu, which is closed until enough levels are won and again once
 * the city has no wonder quest left. The tests win levels and force quests to finish, then open
 * the menu and read the reason shown on the row; no reason means that the row is open. Opening the
 * menu refreshes the quests, so a forced finish shows up the next time it opens.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "liveops/quests/QuestManager.h"
#include "support/PopupFixture.h"
#include "support/RecordedAnalytics.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class QuestsMenuItemTest : public PopupFixture {
protected:
    // The HUD has to be up before a test can tap its menu button, and Paris gets its state before
    // it becomes the current city.
    void SetUp() override {
        PopupFixture::SetUp();
        ShowHudOnTheGlobe();
        Resolve<LocationManager>().InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
    }

    void OpenMenu() {
        Pass(0.5);
        Tap("bottomBar/menu");
    }
    void Win(int first, int last) {
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), first, last);
    }
};

TEST_F(QuestsMenuItemTest, IsLockedUntilTheSixthLevelAndThenWhileTheCityHasNoWonderQuest) {
    OpenMenu();
    EXPECT_EQ(TextOf("MenuModal/nextStop/reason"), "Win level 6 of Paris to open") << "whatever the quests";
    Tap("MenuModal/nextStop");
    EXPECT_TRUE(IsOpen(ModalsType::Menu)) << "a locked row only plays its click";
    Tap("bottomBar/menu");

    Win(1, 6);
    // Added after the tap on the locked row, so a recorded NextStop event can only come from the
    // tap on the open one.
    const auto analytics = RecordedAnalytics::Add();
    OpenMenu();  // The menu asks the quests afresh as it opens.
    EXPECT_FALSE(Sees("MenuModal/nextStop/reason"));
    Tap("MenuModal/nextStop");
    EXPECT_FALSE(IsOpen(ModalsType::Menu));
    EXPECT_THAT(analytics->events, testing::Contains(testing::HasSubstr("NextStop")));

    auto& quests = Resolve<QuestManager>();
    quests.GetQuest("paris_notredame_restore")->ForceFinish();
    OpenMenu();
    EXPECT_FALSE(Sees("MenuModal/nextStop/reason")) << "the Louvre is the next stop";
    Tap("bottomBar/menu");

    // With Notre-Dame finished above, these five are the rest of the wonders. The row then closes
    // with a different reason from the one for missing levels.
    for (const char* wonder : {"louvre", "arcdetriomphe", "sacrecoeur", "moulin", "eiffel"})
        quests.GetQuest(fmt::format("paris_{}_restore", wonder))->ForceFinish();
    OpenMenu();
    EXPECT_EQ(TextOf("MenuModal/nextStop/reason"), "Every wonder of this city stands restored");
}

TEST_F(QuestsMenuItemTest, NewYorksWondersAreItsNextStopsOneAfterAnother) {
    // Winning Paris through level 100 comes before the move to New York.
    Win(1, 100);
    Resolve<LocationManager>().InitStateOfLocation("newyork");
    Resolve<IPlayerManager>().SetCurrentLocation("newyork");
    OpenMenu();
    EXPECT_FALSE(Sees("MenuModal/nextStop/reason")) << "the Brooklyn Bridge is the next stop";
    Tap("bottomBar/menu");

    auto& quests = Resolve<QuestManager>();
    // Listed in the order in which the quests open. The loop expects each one to be in progress
    // before finishing it, so another order would fail.
    constexpr const char* Wonders[] = {"brooklynbridge", "flatiron",    "centralpark",
                                       "timessquare",    "empirestate", "liberty"};
    for (const char* wonder : Wonders) {
        Quest* quest = quests.GetQuest(fmt::format("newyork_{}_restore", wonder));
        ASSERT_NE(quest, nullptr) << wonder;
        EXPECT_EQ(quest->GetState(), QuestState::InProgress) << wonder << " is the one to restore";
        quest->ForceFinish();
        // The menu stays closed inside the loop, so the refresh that starts the next wonder has to
        // be asked for here.
        quests.QuestsConditionsRefresh();
    }
    OpenMenu();
    EXPECT_EQ(TextOf("MenuModal/nextStop/reason"), "Every wonder of this city stands restored");
}

}  // namespace
}  // namespace QFN
