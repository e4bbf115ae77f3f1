#pragma once

#include <vector>

#include "core/context/IContext.h"
#include "ui/framework/locks/LockTypes.h"

namespace QFN {

class IConfig;
class IEventDispatcher;
class LockManager;
struct LevelFinishedEvent;

/// Announces, once, each item that a won level unlocks. Made by the app object once the app context stands.
class Match3LockListener : public Object {
public:
    void Init(IContext& context);
    void CheckForUnlock(std::string_view levelUid);

private:
    struct WaitingItem {
        std::string LevelUid;
        LockItemIdentity Item;
    };

    void SetupAlreadyUnlockedItems(IConfig& config);
    void OnLevelFinishedHandler(const LevelFinishedEvent& event);

    /// One for each record that waits for a level, while its item is still locked.
    std::vector<WaitingItem> _waiting;
    Service<LockManager> _lockManager;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
