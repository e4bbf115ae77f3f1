#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "core/events/IEventDispatcher.h"
#include "liveops/events/GameEventManager.h"
#include "support/PopupFixture.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportHud.h"

namespace QFN {
namespace {

/// Paris's map, whose passport button takes in the stamps of completed events.
class PassportHudTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<ILocationManager>().InitStateOfLocation("paris");
        Resolve<IPlayerManager>().SetCurrentLocation("paris");
        OpenMap();
        (void)TakeErrors();  // The map of a new player logs some of its own.
    }

    /// Whether the passport opened, and how often the request's callback ran once it closed.
    std::pair<bool, int> RevealFor(const std::string& eventUid) {
        int callbacks = 0;
        Resolve<IEventDispatcher>().TriggerEvent(GameEventPassportHudRevealAnimationTriggerEvent{
            .GameEventUid = eventUid, .Callback = [&] { ++callbacks; }});
        Pass(3);
        const bool opened = IsOpen(ModalsType::Passport);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        return {opened, callbacks};
    }
};

TEST_F(PassportHudTest, AStampOfAPassportEventPlaysTheRevealAndThenOpensThePassport) {
    EXPECT_TRUE(PassportHud::IsGameEventInsidePassportModal("koalas"));
    EXPECT_EQ(RevealFor("koalas"), std::pair(true, 1)) << "its closing ran the callback";
    EXPECT_EQ(RevealFor("summer_party"), std::pair(false, 0)) << "an event without a stamp changes nothing";
    (void)TakeErrors();
}

}  // namespace
}  // namespace QFN
