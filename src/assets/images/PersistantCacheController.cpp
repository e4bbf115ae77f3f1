/*
 * Clears the disk cache of pictures when the player's location differs from the one last seen.
 */
#include "assets/images/PersistantCacheController.h"
#include "account/player/IPlayerManager.h"
#include "assets/images/ImageContentCacheSystem.h"

namespace QFN {

std::string CurrentLocationUid(IContext& context) {
    const auto players = context.TryResolve<IPlayerManager>();
    return players && players->HasPlayer() ? players->CurrentLocationUid() : "";
}

void PersistantCacheController::HandleCache() {
    const std::string last = std::exchange(_lastLocationUid, CurrentLocationUid(*_context));
    // The first known location is only remembered: nothing then "A" keeps the cache, "A" then "B"
    // empties it.
    if (last.empty() || last == _lastLocationUid) return;
    _context->Resolve<ImageContentCacheSystem>().CleanPersistantCache();
}

}  // namespace QFN
