#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class GameEventBase;

/// One place of an events page.
struct GameEventPassportSettings {
    std::string GameEventUid;
    std::string FallbackDisplayName;
    /// Held weakly: the events are made anew at a restart or with a new saved game while the page waits for pictures.
    Ref<GameEventBase> GameEvent;
    PassportEventMasteryState MasteryLevel{};
};

}  // namespace QFN
