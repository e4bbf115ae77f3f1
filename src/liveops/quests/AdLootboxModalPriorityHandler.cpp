/*
 * Puts the loot box among the pop-ups a screen may open on arrival, leaving the decision and the
 * offer itself to the loot box manager.
 */
#include "liveops/quests/AdLootboxModalPriorityHandler.h"

#include "liveops/quests/AdLootbox.h"

namespace QFN {

AdLootboxModalPriorityHandler::AdLootboxModalPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _adlootboxManager(context.Link<AdLootboxManager>()) {}

bool AdLootboxModalPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return !IsFirstVisitInThisSession(currentScreen) && _adlootboxManager->ShouldShowAnnouncement();
}

// Finishes without waiting for the queued pop-up.
Routine AdLootboxModalPriorityHandler::Show() {
    _adlootboxManager->ShowAnnouncement();
    co_return;
}

}  // namespace QFN
