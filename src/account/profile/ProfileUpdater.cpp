#include "account/profile/ProfileUpdater.h"

#include "account/login/IAccountManager.h"
#include "account/profile/ProfileManager.h"
#include "config/IConfig.h"
#include "config/fb/LevelTables.h"
#include "platform/analytics/Analytics.h"
#include "platform/device/UserSettings.h"

namespace QFN {

ProfileUpdater::ProfileUpdater(IContext& context, IAccountManager& accountManager)
    : _context(&context), _account(accountManager) {
    context.Inject(_profileManager, _userSettings);
}

void ProfileUpdater::MonitorDataUpdated() {
    // TODO(LocationManager): OnLevelPassed on its LevelPassed, OnLocationUnlocked on LocationUnlocked, and
    // RefreshHighestPassedLevel on LocationsDataUpdated

    // TODO(LevelStarted): LevelStartedHandler with its level and stage

    _userSettings->NotificationsSettingsChanged.RemoveAll(this);
    _userSettings->NotificationsSettingsChanged.Add(this, &ProfileUpdater::RefreshNotificationsEnabledSettings);
    RefreshNotificationsEnabledSettings();
}

void ProfileUpdater::PushUpdatedProfile() { _profileManager->UpdateLocalUserProfileIfNeeded(); }

void ProfileUpdater::RefreshNotificationsEnabledSettings() {
    _account.Profile().SetNotificationsEnabled(_userSettings->NotificationsON());
}

void ProfileUpdater::LevelStartedHandler(std::string_view levelUid, int stage) {
    _account.Profile().SetCurrentLevelId(levelUid);
    _account.Profile().SetCurrentLevelStage(stage);
    PushUpdatedProfile();
}

void ProfileUpdater::OnLocationUnlocked(const std::string& locationUid) {
    if (locationUid == _account.Profile().LastUnlockedLocationId()) return;
    _account.Profile().SetLastUnlockedLocationId(locationUid);
    PushUpdatedProfile();
}

void ProfileUpdater::RefreshHighestPassedLevel() {
    // TODO(LocationManager): set the profile's LastUnlockedLocationId to GetLastUnlockedLocation(), and its
    // HighestPassedLevelId to LevelSelectionHelper's GetHighestPassedLevelUid of that city
}

void ProfileUpdater::OnLevelPassed(const PBGame::LevelState& levelState, bool nextStageReached,
                                   bool isStartedLevelPlay) {
    if (nextStageReached) {
        _account.Profile().AddTrophy();
        _account.Profile().SetLastLevelPassedId(levelState.SourceUid);
        // TODO(LocationManager): RecordHighestLevel, if IsLocationHighestPlayed (the current city's order is at least
        // that of the city of HighestPassedLevelId) and IsPassedLevelHighest (the level is the city's highest passed)

        // TODO(ILeaderboardManager): if isStartedLevelPlay, DecrementFailedAttempt() of its GetEventLeaderBoard();
        // TryAddWeeklyTrophy(2 during that active event's double-score streak, else 1) and, if that gives at least 1,
        // TrySubmitToWeeklyLeaderboard; then UpdateLocalPlayerState(last city, highest level, trophies, submitted)
    }
    PushUpdatedProfile();
}

void ProfileUpdater::RecordHighestLevel(const std::string& locationUid, const std::string& levelUid) {
    _account.Profile().SetLastUnlockedLocationId(locationUid);
    _account.Profile().SetHighestPassedLevelId(levelUid);
    // TODO(LevelHelper): take GetLevelSortOrder, which answers the largest float for a level without an order
    const float sortOrder = _context->Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find(levelUid).SortOrder();
    ProfileManager::SetHighestPassedLevelSortOrder(sortOrder);
    Analytics::SetUserProperty("highest_passed_level", levelUid);
    Analytics::SetUserProperty("highest_passed_level_num", sortOrder);
}

}  // namespace QFN
