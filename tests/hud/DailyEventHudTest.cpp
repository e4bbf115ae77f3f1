/*
 * Checks the daily tour's button in three stages: hidden for a new player, a preview before the
 * tour opens, and a countdown that opens the tour. ShowMapAfter fixes the date and the player's
 * progress before it opens the map, and Button and StateText then find the widget and read its
 * label. The tests move the tour's state by hand and refresh the button before each reading.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/daily/ui/DailyEventHud.h"
#include "net/TimeManager.h"
#include "support/PopupFixture.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

/// The city map of Paris with the daily tour's button of the HUD.
class DailyEventHudTest : public PopupFixture {
protected:
    // The clock, the server's time and the won levels are all set before OpenMap, so that the map
    // is built from them. With zero wins the player stays new.
    void ShowMapAfter(int wonLevels) {
        // A Saturday of a weekend tour.
        const auto seconds = static_cast<double>(
            ToUnixTimeSeconds(std::chrono::sys_days{std::chrono::year{2026} / 12 / 26} + std::chrono::hours{12}));
        // ShiftDate takes an offset, so the distance from the present moment to the chosen
        // Saturday noon is passed. The server's stamp gets the same instant, which keeps the two
        // clocks in agreement.
        Runtime::Current().ShiftDate(seconds - Time::UnixNow());
        Resolve<TimeManager>().SetLastServerTimeStamp(seconds);
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        if (wonLevels > 0) WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, wonLevels);
        OpenMap();
        (void)TakeErrors();  // The map of a new player logs some of its own.
    }

    // Takes the first such component in the scene's tree, active or not, and refreshes it, so
    // callers start from the current state. It throws when there is none, since a reference cannot
    // be empty.
    DailyEventHud& Button() {
        DailyEventHud* found = nullptr;
        System<Scene>().Top().ForEachInTree([&](Node& node) {
            if (!found) found = node.Get<DailyEventHud>();
        });
        if (!found) throw std::runtime_error("No daily tour button is in the scene");
        found->RefreshCurrentState();
        return *found;
    }

    // Reads the label directly under a node named "state". If several match, the last one visited
    // wins; if none does, the text is empty.
    [[nodiscard]] std::string StateText(DailyEventHud& hud) const {
        std::string text;
        hud.GetNode().ForEachInTree([&](Node& node) {
            if (node.name == "label" && node.Parent() && node.Parent()->name == "state")
                text = node.Require<Text>().GetText();
        });
        return text;
    }
};

TEST_F(DailyEventHudTest, HiddenForANewPlayer) {
    ShowMapAfter(0);
    EXPECT_FALSE(Button().ShouldBeShown());
}

TEST_F(DailyEventHudTest, BeforeTheTourOpensItIsAPreviewThatLeadsToTheNextLevel) {
    ShowMapAfter(22);
    DailyEventHud& hud = Button();
    EXPECT_TRUE(hud.ShouldBeShown());
    EXPECT_EQ(StateText(hud), "Soon");
    // Shown, as the events' area shows it when no event's widget stands there, the button counts down once a
    // second, and has nothing to count before the tour opens.
    hud.GetNode().SetActive(true);
    Pass(2.5);
    EXPECT_EQ(StateText(hud), "Soon");

    int flows = 0;
    // Kept in a local so that the listener's owner outlives the click.
    const auto listener = std::make_shared<Object>();
    Resolve<IEventDispatcher>().AddListener<LevelFlowRequestedEvent>(listener, [&] { ++flows; });
    // The class needs its namespace here because the fixture's own Button() hides the name.
    hud.GetNode().Require<QFN::Button>().Click();
    EXPECT_EQ(flows, 1) << "the map runs its level flow instead of opening the tour";
    EXPECT_FALSE(IsOpen(ModalsType::DailyEvent));
}

TEST_F(DailyEventHudTest, ARunningTourCountsDownAndOpensOnATap) {
    ShowMapAfter(40);
    // The current event has to be set up before the button is refreshed, and CurrentDailyEvent()
    // is dereferenced further down.
    Resolve<DailyEventManager>().UpdateCurrentDailyEvent();
    DailyEventHud& hud = Button();
    ASSERT_TRUE(hud.ShouldBeShown());
    hud.RefreshTimerText();
    EXPECT_EQ(StateText(hud), "New!") << "a tour not yet started invites the player";

    Resolve<DailyEventManager>().CurrentDailyEvent()->Record().SetStateSilently(DailyEventRecordState::InProgress);
    hud.RefreshCurrentState();
    hud.RefreshTimerText();
    // From Saturday noon to the end of Sunday is 36 hours; the moments already passed bring it
    // just below 1d 12h, which is cut down to 1d 11h.
    EXPECT_EQ(StateText(hud), "1d 11h") << "the rest of Saturday and Sunday";

    hud.GetNode().Require<QFN::Button>().Click();
    Settle();
    EXPECT_TRUE(IsOpen(ModalsType::DailyEvent));
    (void)TakeErrors();
}

}  // namespace
}  // namespace QFN
