/*
 * Brings the game to an open map at noon on a Monday, with the passed level set before the date
 * moves and the events are stepped, so that both happen with that progress in place.
 */
#include "support/EventPopupFixture.h"

#include "account/login/IAccountManager.h"
#include "account/profile/Profile.h"
#include "account/profile/TamSprigProfile.h"
#include "core/events/IEventDispatcher.h"
#include "economy/wallet/WalletManager.h"
#include "liveops/events/GameEventManager.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {

void EventPopupFixture::SetUp() {
    PopupFixture::SetUp();
    Resolve<IAccountManager>().Profile().SetHighestPassedLevelId(_highestPassedLevel);
    GoToMonday();
    OpenMap();
    // Added last, so that requests raised while the map opens stay out of nextLevels.
    Resolve<IEventDispatcher>().AddListener<EventFlowRequestedEvent>(&flowOwner, [this] { ++nextLevels; });
}

void EventPopupFixture::GoTo(std::chrono::weekday day) {
    GoToNoonOf(day);
    Events().Process();
}

GameEventManager& EventPopupFixture::Events() { return Resolve<GameEventManager>(); }

int64_t EventPopupFixture::Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }

}  // namespace QFN
