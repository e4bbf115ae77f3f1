/*
 * Keeps a list of the locked items that wait for a match-3 level, and raises an event for those
 * that a win has opened. The list is built from the lock records at Init and again at each config
 * update of the lock manager. A won level then picks out its entries, drops them and announces
 * their items.
 */
#include "level/Match3LockListener.h"

#include "account/level/LevelPlayEvents.h"
#include "base/OrderedMap.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {

void Match3LockListener::Init(IContext& context) {
    context.Inject(_lockManager, _eventDispatcher);
    SetupAlreadyUnlockedItems(context.Resolve<IConfig>());
    // Removing the old handlers first lets Init run again without handling an event twice.
    _lockManager->OnConfigUpdated.RemoveAll(this);
    _lockManager->OnConfigUpdated.Add(this, &Match3LockListener::SetupAlreadyUnlockedItems);
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &Match3LockListener::OnLevelFinishedHandler);
}

void Match3LockListener::SetupAlreadyUnlockedItems(IConfig& config) {
    _waiting.clear();
    for (const auto& [uid, record] : config.Get<FBConfig::LockItemConfig>()) {
        if (record.ConditionType() != ToString(LockConditionType::Match3Level)) continue;
        const auto type = ParseEnum<LockItemType>(record.ItemType());
        if (!type) {
            BDebug::LogError(LogCat::General, "Please check category of {}", uid);
        } else if (const std::string item = LockManager::CleanUid(uid); _lockManager->IsLocked(item, *type)) {
            // Items already open are left out here, so a later win does not announce them.
            _waiting.push_back({LockManager::GetFirstArg(record), {item, *type}});
        }
    }
}

void Match3LockListener::OnLevelFinishedHandler(const LevelFinishedEvent& event) {
    if (event.isWin) CheckForUnlock(event.Data);
}

// An item that several records lock is announced by the first whose level is won, and then forgotten by all.
void Match3LockListener::CheckForUnlock(std::string_view levelUid) {
    OrderedSet<LockItemIdentity> unlocked;
    for (const WaitingItem& waiting : _waiting) {
        // Winning the level is not enough: the lock manager must already report the item as open,
        // otherwise the entry goes on waiting.
        if (waiting.LevelUid == levelUid && !_lockManager->IsLocked(waiting.Item.Uid, waiting.Item.LockItemType))
            unlocked.insert(waiting.Item);
    }
    // The entries go before the events, so a handler that calls back in finds the list up to date;
    // the loop below walks the local set.
    std::erase_if(_waiting, [&](const WaitingItem& waiting) { return unlocked.contains(waiting.Item); });
    for (const LockItemIdentity& item : unlocked) _eventDispatcher->TriggerEvent(LockItemUnlockedEvent(item));
}

}  // namespace QFN
