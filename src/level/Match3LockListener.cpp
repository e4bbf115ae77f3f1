#include "level/Match3LockListener.h"

#include "app/locks/LockManager.h"
#include "config/IConfig.h"
#include "core/events/IEventDispatcher.h"
#include "core/log/BDebug.h"
#include "level/LevelPlayEvents.h"

namespace QFN {

void Match3LockListener::Init(IContext& context) {
    context.Inject(_lockManager, _eventDispatcher);
    SetupAlreadyUnlockedItems(context.Resolve<IConfig>());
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
            _waiting.push_back({LockManager::GetFirstArg(record), {item, *type}});
        }
    }
}

void Match3LockListener::OnLevelFinishedHandler(const LevelFinishedEvent& event) {
    if (event.isWin) CheckForUnlock(event.Data);
}

void Match3LockListener::CheckForUnlock(std::string_view levelUid) {
    std::vector<LockItemIdentity> unlocked;
    std::erase_if(_waiting, [&](const WaitingItem& waiting) {
        if (waiting.LevelUid != levelUid || _lockManager->IsLocked(waiting.Item.Uid, waiting.Item.LockItemType))
            return false;
        unlocked.push_back(waiting.Item);
        return true;
    });
    for (const LockItemIdentity& item : unlocked) _eventDispatcher->TriggerEvent(LockItemUnlockedEvent(item));
}

}  // namespace QFN
