/*
 * Declares the controller behind the player's info page, with one handler for each thing that can
 * be clicked there. The handlers share no state except for the name dialog, which is remembered
 * from its opening to its closing.
 */
#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"
#include "world/passport/PassportTabInfoView.h"

namespace QFN {

class GenericModalFactory;
class IModalsBuilder;

class PassportTabInfoController : public PassportTabController<PassportTabInfoView> {
public:
    void TrophiesClickedHandler();
    void CitiesExploredClickedHandler();
    void CitiesCompletedClickedHandler();
    void FriendsClickedHandler();
    void DailyTourClickedHandler();
    void CityItemClickedHandler(const std::string& locationUid);
    void ChangeNameClickedHandler();
    void ChangeNameModalCloseHandler();

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    // The last step of both ways to the daily tour, directly or by the globe.
    void ShowDailyTour(std::string tag);

    Ref<IContext> _context;
    // Can be null, as can the daily event, leaderboard and network services below.
    Service<class ISocialManager> _socialManager;
    Service<LocationManager> _locationManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IScreensManager> _screensManager;
    Service<class DailyEventManager> _dailyEventManager;
    Service<IPlayerManager> _playerManager;
    Service<class ILeaderboardManager> _leaderboardManager;
    Service<GenericModalFactory> _genericModalFactory;
    Service<class INetworkStatusObserver> _networkStatus;
    // Set while the name dialog is open, and null otherwise.
    Ref<IController> _changeNameController;
};

}  // namespace QFN
