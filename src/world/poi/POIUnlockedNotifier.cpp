/*
 * Counts up on unlock events, except while the last reported screen is the point-of-interest
 * screen. Init reads the saved count, then subscribes to the events and to screen changes; DeInit
 * withdraws both. OnScreenChanged only remembers the screen type, which OnLockItemUnlocked
 * compares when an unlock arrives.
 */
#include "world/poi/POIUnlockedNotifier.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"

namespace QFN {

void POIUnlockedNotifier::Init(IContext& context) {
    context.Inject(_playerManager);
    // Needs the player manager injected above; without it InitSaves would return before reading
    // the count.
    InitSaves("poi");
    context.Inject(_eventDispatcher);
    // Unsubscribing first keeps a second Init from registering twice, which would count one unlock
    // as two. The screen listener below follows the same pattern.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &POIUnlockedNotifier::OnLockItemUnlocked);
    context.Inject(_screenManager);
    _screenManager->OnScreenChanged.Remove(this, &POIUnlockedNotifier::OnScreenChanged);
    _screenManager->OnScreenChanged.Add(this, &POIUnlockedNotifier::OnScreenChanged);
    ResetNotifier();
}

void POIUnlockedNotifier::DeInit() {
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
    if (_screenManager) _screenManager->OnScreenChanged.Remove(this, &POIUnlockedNotifier::OnScreenChanged);
}

void POIUnlockedNotifier::InitSaves(std::string uid) {
    _notifierUid = std::move(uid);
    if (_notifierUid.empty() || !_playerManager || !_playerManager->HasPlayer()) return;
    auto& saved = _playerManager->Player().PlayerDO().NotificationsDictionary;
    if (const auto found = saved.find(_notifierUid); found != saved.end()) {
        SetNotifier(found->second);
    } else {
        // A player with no entry yet starts with a stored 0.
        saved[_notifierUid] = 0;
        CheckForStatusUpdate();
    }
}

void POIUnlockedNotifier::UpdateStatus(int status) {
    if (!_notifierUid.empty() && _playerManager && _playerManager->HasPlayer()) {
        _playerManager->Player().PlayerDO().NotificationsDictionary[_notifierUid] = InternalStatus();
    }
    BaseNotifier::UpdateStatus(status);
}

void POIUnlockedNotifier::OnLockItemUnlocked(const LockItemUnlockedEvent& event) {
    // The remembered screen starts as None, so unlocks that arrive before the first screen change
    // are counted.
    if (_lastScreenType == ScreenType::POIScreen || event.Data.LockItemType != LockItemType::POI) return;
    IncrementNotifier();
}

void POIUnlockedNotifier::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    _lastScreenType = screenType;
}

}  // namespace QFN
