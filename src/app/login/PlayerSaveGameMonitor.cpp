/*
 * Turns game events into saves by registering listeners under this object's pointer, the key by
 * which both initialisation and release drop them all.
 */
#include "app/login/PlayerSaveGameMonitor.h"

#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/competition/CompetitionEventLeaderboard.h"
#include "liveops/quests/QuestEvents.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/stealing/StealEvents.h"
#include "world/poi/POIEntity.h"

namespace QFN {

// The flag is captured by value, so each listener keeps its own choice of forced or ordinary save.
template <class Event>
void PlayerSaveGameMonitor::SaveOn(bool force) {
    _events->AddListener<Event>(this, [this, force] { _playerManager->Save(force); });
}

void PlayerSaveGameMonitor::InitializeByContext(IContext& context) {
    context.Inject(_playerManager, _events);
    // Without this, a repeated initialisation would save twice for each event.
    _events->Unsubscribe(this);

    SaveOn<PoiEntityUnlockedEvent>(false);

    SaveOn<QuestCompletedEvent>(false);

    SaveOn<DailyEventRewardCollectedEvent>(false);
    SaveOn<DailyEventUpdatedEvent>(false);

    SaveOn<LevelPlayStateChanged>(false);

    SaveOn<TutorialForceSaveEvent>(true);

    _events->AddListener<IapPurchasedEvent>(this, [this](const IapPurchasedEvent& event) {
        // A failed purchase, or one without a product, causes no save.
        if (event.Data.Product && event.Data.Success) _playerManager->Save(true);
    });

    SaveOn<LeaderboardMadeDirty>(true);
    SaveOn<LeagueChangeDone>(true);

    SaveOn<StolenFromMe>(true);
}

void PlayerSaveGameMonitor::ReleaseByContext(IContext& context) {
    // The dispatcher is unset if release comes without an earlier initialisation.
    if (_events) _events->Unsubscribe(this);
}

}  // namespace QFN
