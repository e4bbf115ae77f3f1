#pragma once

#include "core/context/IContext.h"

namespace PBGame {
struct LevelState;
}

namespace QFN {

class IAccountManager;
class IProfileManager;
class ILocationProgress;
class INotificationsSwitch;

/// Keeps the profile in step with the game: levels started and passed, cities unlocked, the notifications switch. Owned
/// by the account manager.
class ProfileUpdater : public Object {
public:
    ProfileUpdater(IContext& context, IAccountManager& accountManager);

    void MonitorDataUpdated();
    void PushUpdatedProfile();

    void LevelStartedHandler(std::string_view levelUid, int stage);
    void OnLevelPassed(const PBGame::LevelState& levelState, bool nextStageReached, bool isStartedLevelPlay);
    void OnLocationUnlocked(const std::string& locationUid);
    void RefreshHighestPassedLevel();
    void RefreshNotificationsEnabledSettings();

private:
    /// Whether it is the highest passed level of the current city, and no later city has one.
    [[nodiscard]] bool IsPassedLevelHighest(const std::string& levelUid) const;
    void RecordHighestLevel(const std::string& locationUid, const std::string& levelUid);

    Ref<IContext> _context;
    IAccountManager& _account;
    Service<IProfileManager> _profileManager;
    Service<INotificationsSwitch> _notificationsSwitch;
    Service<ILocationProgress> _locationManager;
};

}  // namespace QFN
