/*
 * Carries events of the game into the player's profile and has the profile manager send the
 * result. MonitorDataUpdated subscribes to passed levels, unlocked locations, started levels and
 * the notifications switch; until it has run, nothing is followed. Some handlers push the profile
 * at once, while the two Refresh methods only change it and leave the sending to a later push. A
 * won stage also updates the stored level order and the analytics if it is the player's furthest.
 */
#include "account/profile/ProfileUpdater.h"

#include "account/level/ILocationProgress.h"
#include "account/level/LevelPlayEvents.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/IStageWonListener.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/TamSprigProfile.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/analytics/Analytics.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationsSwitch.h"
#include "saved_game/WorldRecords.h"

namespace QFN {

ProfileUpdater::ProfileUpdater(IContext& context, IAccountManager& accountManager)
    : _context(&context), _account(accountManager) {
    context.Inject(_profileManager, _notificationsSwitch, _locationManager);
}

// May be called again: each subscription is removed before it is added. Otherwise a second call
// would leave two handlers, and one won stage would count two trophies.
void ProfileUpdater::MonitorDataUpdated() {
    for (SignalBase* signal :
         std::initializer_list<SignalBase*>{&_locationManager->LevelPassed, &_locationManager->LocationUnlocked,
                                            &_locationManager->LocationsDataUpdated}) {
        signal->RemoveAll(this);
    }
    _locationManager->LevelPassed.Add(this, [this](const LevelStatePtr& state, bool nextStageReached, bool wasStarted) {
        // A signal without a level state is dropped here, since OnLevelPassed takes a reference.
        if (state) OnLevelPassed(*state, nextStageReached, wasStarted);
    });
    _locationManager->LocationUnlocked.Add(this, &ProfileUpdater::OnLocationUnlocked);
    _locationManager->LocationsDataUpdated.Add(this, &ProfileUpdater::RefreshHighestPassedLevel);

    auto& events = _context->Resolve<IEventDispatcher>();
    events.Unsubscribe(this);
    events.AddListener<LevelStarted>(
        this, [this](const LevelStarted& event) { LevelStartedHandler(event.DataA, ToUnderlying(event.DataB)); });

    _notificationsSwitch->NotificationsSettingsChanged.RemoveAll(this);
    _notificationsSwitch->NotificationsSettingsChanged.Add(this, &ProfileUpdater::RefreshNotificationsEnabledSettings);
    // The signal tells of changes, so the present setting has to be read once by hand.
    RefreshNotificationsEnabledSettings();
}

void ProfileUpdater::PushUpdatedProfile() { _profileManager->UpdateLocalUserProfileIfNeeded(); }

void ProfileUpdater::RefreshNotificationsEnabledSettings() {
    _account.Profile().SetNotificationsEnabled(_notificationsSwitch->NotificationsON());
}

void ProfileUpdater::LevelStartedHandler(std::string_view levelUid, int stage) {
    // Level and stage are both set before the push, so that one record carries the matching pair.
    _account.Profile().SetCurrentLevelId(levelUid);
    _account.Profile().SetCurrentLevelStage(stage);
    PushUpdatedProfile();
}

void ProfileUpdater::OnLocationUnlocked(const std::string& locationUid) {
    // A repeated signal for the city already recorded causes no send.
    if (locationUid == _account.Profile().LastUnlockedLocationId()) return;
    _account.Profile().SetLastUnlockedLocationId(locationUid);
    PushUpdatedProfile();
}

void ProfileUpdater::RefreshHighestPassedLevel() {
    const std::string city = _locationManager->GetLastUnlockedLocation();
    // With no city unlocked yet, the profile keeps the values it has.
    if (city.empty()) return;
    _account.Profile().SetLastUnlockedLocationId(city);
    _account.Profile().SetHighestPassedLevelId(_locationManager->GetHighestPassedLevelUid(city));
}

void ProfileUpdater::OnLevelPassed(const PBGame::LevelState& levelState, bool nextStageReached,
                                   bool isStartedLevelPlay) {
    // A win that doesn't reach the next stage earns no trophy and isn't told to the listener, but
    // the push below still sends whatever else is dirty.
    if (nextStageReached) {
        _account.Profile().AddTrophy();
        _account.Profile().SetLastLevelPassedId(levelState.SourceUid);
        // Has to be asked before RecordHighestLevel, which overwrites the level that the check
        // compares with.
        if (IsPassedLevelHighest(levelState.SourceUid)) {
            RecordHighestLevel(_locationManager->GetLastUnlockedLocation(), levelState.SourceUid);
        }

        if (const auto listener = _context->TryResolve<IStageWonListener>())
            listener->OnStageWon(_account.Profile(), isStartedLevelPlay);
    }
    PushUpdatedProfile();
}

// Two conditions: the player's present city comes no earlier than that of the recorded highest
// level, and the level is the highest passed in it. With the record in the city of order 3, a win
// in the city of order 2 fails the first. The second relies on the location manager having counted
// the pass already.
bool ProfileUpdater::IsPassedLevelHighest(const std::string& levelUid) const {
    const std::string city = _context->Resolve<IPlayerManager>().CurrentLocationUid();
    const std::string& highest = _account.Profile().HighestPassedLevelId();
    const std::string highestCity = highest.empty() ? "" : _locationManager->GetLocationUidByLevelUid(highest);
    return _locationManager->GetLocationOrder(city) >= _locationManager->GetLocationOrder(highestCity) &&
           _locationManager->GetHighestPassedLevelUid(city) == levelUid;
}

// The location is the last one unlocked, which may lie beyond the city where the level was played.
void ProfileUpdater::RecordHighestLevel(const std::string& locationUid, const std::string& levelUid) {
    _account.Profile().SetLastUnlockedLocationId(locationUid);
    _account.Profile().SetHighestPassedLevelId(levelUid);
    const float sortOrder = LevelHelper::GetLevelSortOrder(_context->Resolve<IConfig>(), levelUid);
    // The settings and the analytics get the same number, so the stored order matches the reported
    // one.
    ProfileManager::SetHighestPassedLevelSortOrder(sortOrder);
    Analytics::SetUserProperty("highest_passed_level", levelUid);
    Analytics::SetUserProperty("highest_passed_level_num", sortOrder);
}

}  // namespace QFN
