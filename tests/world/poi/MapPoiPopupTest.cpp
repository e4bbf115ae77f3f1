/*
 * Drives the map's place popup through the UI of a running game and checks which buttons a place
 * shows and where they lead. Each test opens the popup by place uid, looks at widget paths, taps
 * one and then checks the popup, the current screen or an event. The open place is shown twice,
 * before and after a visit, while the locked one is opened once.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapFlow.h"
#include "world/poi/POIManager.h"
#include "world/poi/ParisFixture.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/map/MapPoiPopupController.h"

namespace QFN {
namespace {

/// Paris with its first ten levels won: the baker and Notre-Dame are open, the Louvre waits for its level.
class MapPoiPopupTest : public ParisFixture {
protected:
    MapPoiPopupTest() : ParisFixture(10) {}

    // The entity goes in through Setup before ShowModal, and Settle runs last, so callers can
    // check widgets right after Open returns.
    void Open(const std::string& uid) {
        auto& popup = Popup<MapPoiPopupController>(ModalsType::MapPoiPopup);
        popup.Setup(Resolve<POIManager>().GetEntity(uid));
        popup.ShowModal(ShowMode::Immediate);
        Settle();
    }
};

TEST_F(MapPoiPopupTest, AnOpenPlaceCongratulatesUntilVisitedAndLeadsToItsFeed) {
    Open("paris_notredame");
    EXPECT_TRUE(Sees("EntityStatusModal/congrats"));
    EXPECT_TRUE(Sees("EntityStatusModal/visit"));
    EXPECT_FALSE(Sees("EntityStatusModal/lockedHolder/go"));
    Tap("EntityStatusModal/visit");
    EXPECT_FALSE(IsOpen(ModalsType::MapPoiPopup));
    EXPECT_EQ(Resolve<IScreensBuilder>().CurrenScreenType(), ScreenType::POIScreen);

    // The visit is made directly on the entity, so the second Open differs from the first by the
    // visited state: the congratulation goes and the visit button stays.
    Resolve<POIManager>().GetEntity("paris_notredame")->Visit();
    Open("paris_notredame");
    EXPECT_FALSE(Sees("EntityStatusModal/congrats"));
    EXPECT_TRUE(Sees("EntityStatusModal/visit"));
}

TEST_F(MapPoiPopupTest, ALockedPlaceGoesOnWithTheLevels) {
    int flows = 0;
    // The weights tell the cases apart: one event with false Data gives 1, one with true Data
    // gives 10, and two with false give 2. Expecting 1 therefore proves a single request with
    // false Data.
    Resolve<IEventDispatcher>().AddListener<LevelFlowRequestedEvent>(
        &Resolve<IPlayerManager>(), [&flows](const LevelFlowRequestedEvent& event) { flows += event.Data ? 10 : 1; });
    Open("paris_louvre");
    EXPECT_FALSE(Sees("EntityStatusModal/visit"));
    Tap("EntityStatusModal/lockedHolder/go");
    EXPECT_EQ(flows, 1);
    EXPECT_FALSE(IsOpen(ModalsType::MapPoiPopup));
}

}  // namespace
}  // namespace QFN
