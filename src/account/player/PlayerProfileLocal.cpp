/*
 * Keeps the two switches in the device settings and the last level's data as text in the player's
 * record, with a parsed copy beside it. SetupPlayerManager must come first, as the record is
 * reached through that manager. Reading parses the text again only when it has changed, and
 * writing updates copy and record together.
 */
#include "account/player/PlayerProfileLocal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN::PlayerProfileLocal {
namespace {

struct LastLevelCache {
    Ref<IPlayerManager> _playerManager;
    /// The text that the instance was read from or written as.
    std::optional<std::string> _lastDeserializedData;
    LastLevelPlayedData _cachedInstance;
};

// A switch that was never set reads as on, since the default is 1.
bool IsOn(std::string_view key) { return System<Settings>().GetInt(key, 1) == 1; }

void Switch(std::string_view key, bool isEnabled) {
    System<Settings>().SetBool(key, isEnabled);
    System<Settings>().SaveOrLog();
}

// Follows the manager pointer unchecked, so call it only after IsInitialized has returned true.
PBString& SavedText() { return System<LastLevelCache>()._playerManager->Player().PlayerDO().LastLevelPlayedData; }

}  // namespace

void SetupPlayerManager(IPlayerManager& playerManager) {
    // Assigning the whole struct also drops the cached text and instance of an earlier manager.
    System<LastLevelCache>() = {._playerManager = &playerManager};
}

bool IsInitialized() {
    const IPlayerManager* playerManager = System<LastLevelCache>()._playerManager;
    return playerManager && playerManager->HasPlayer();
}

// Editing the returned object doesn't reach the saved game, and the edit is lost once the text
// changes; use SetLastLevelPlayedData to keep it.
LastLevelPlayedData& GetLastLevelPlayedData() {
    auto& cache = System<LastLevelCache>();
    if (!IsInitialized()) {
        cache._lastDeserializedData.reset();
        cache._cachedInstance = {};
    } else if (const std::string& text = SavedText(); cache._lastDeserializedData != text) {
        cache._lastDeserializedData = text;
        cache._cachedInstance = LastLevelPlayedData::FromText(text);
    }
    return cache._cachedInstance;
}

void SetLastLevelPlayedData(const LastLevelPlayedData& data) {
    if (!IsInitialized()) return;
    auto& cache = System<LastLevelCache>();
    cache._cachedInstance = data;
    // Remembering the same text that goes into the record spares the next read from parsing it.
    cache._lastDeserializedData = data.ToText();
    SavedText() = *cache._lastDeserializedData;
}

bool IsTutorialEnabled() { return IsOn(TUTORIAL_ENABLED); }
void SetTutorialEnabled(bool isEnabled) { Switch(TUTORIAL_ENABLED, isEnabled); }
bool IsNarrativeEnabled() { return IsOn(NARRATIVE_ENABLED); }
void SetNarrativeEnabled(bool isEnabled) { Switch(NARRATIVE_ENABLED, isEnabled); }

}  // namespace QFN::PlayerProfileLocal
