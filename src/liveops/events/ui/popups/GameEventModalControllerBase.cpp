/*
 * Finds a window's event through the manager at each call, so windows need to hold only its uid.
 */
#include "liveops/events/ui/popups/GameEventModalControllerBase.h"

#include "liveops/events/IGameEventManager.h"

namespace QFN {

GameEventBase* FindModalGameEvent(IGameEventManager* gameEventManager, const std::string& eventUid) {
    return gameEventManager && !eventUid.empty() ? gameEventManager->FindGameEventByUid(eventUid) : nullptr;
}

}  // namespace QFN
