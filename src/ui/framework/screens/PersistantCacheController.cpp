/*
 * Remembers the player's location from one HandleCache call to the next, to notice when it
 * changes.
 */
#include "ui/framework/screens/PersistantCacheController.h"
#include "account/player/IPlayerManager.h"

namespace QFN {

std::string CurrentLocationUid(IContext& context) {
    const auto players = context.TryResolve<IPlayerManager>();
    return players && players->HasPlayer() ? players->CurrentLocationUid() : "";
}

void PersistantCacheController::HandleCache() {
    // Stored before the early return, so each call compares with the one before it; an empty last
    // location counts as no change.
    const std::string last = std::exchange(_lastLocationUid, CurrentLocationUid(*_context));
    if (last.empty() || last == _lastLocationUid) return;
    // TODO(ImageContentCacheSystem): CleanPersistantCache()
}

}  // namespace QFN
