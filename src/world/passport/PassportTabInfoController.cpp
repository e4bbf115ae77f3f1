/*
 * Turns the clicks on the player's info page into navigation: to the leaderboard, friends, the
 * daily tour, the name dialog or a city's page. The handlers are subscribed in OnShow and removed
 * in OnHide. Those that leave the passport close it and ask for the next window as a delayed one,
 * mostly under the passport's tag, while the city handlers keep it open and flip to a page. The
 * name dialog is a round trip, and its close handler opens the passport again on the info tab.
 */
#include "world/passport/PassportTabInfoController.h"

#include "account/player/IPlayerManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/quests/ChangeNameModal.h"
#include "net/NetworkStatusManager.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/cities/LocationManager.h"

namespace QFN {

void PassportTabInfoController::OnContextInitialized(IContext& context) {
    _context = &context;
    context.Inject(_locationManager, _modalsBuilder, _genericModalFactory, _playerManager, _screensManager);
    // These four services may be absent, and the handlers check them before use.
    _socialManager = context.Link<ISocialManager>();
    _dailyEventManager = context.Link<DailyEventManager>();
    _leaderboardManager = context.TryResolve<ILeaderboardManager>();
    _networkStatus = context.TryResolve<INetworkStatusObserver>();
}

void PassportTabInfoController::OnShow() {
    if (!InternalView) return;
    // Clears the subscriptions of an earlier showing, so that one click doesn't run a handler
    // twice.
    OnHide();
    PassportTabInfoView& view = *InternalView;
    view.TrophiesClicked.Add(this, &PassportTabInfoController::TrophiesClickedHandler);
    view.CitiesExploredClicked.Add(this, &PassportTabInfoController::CitiesExploredClickedHandler);
    view.CitiesCompletedClicked.Add(this, &PassportTabInfoController::CitiesCompletedClickedHandler);
    view.FriendsClicked.Add(this, &PassportTabInfoController::FriendsClickedHandler);
    view.DailyTourClicked.Add(this, &PassportTabInfoController::DailyTourClickedHandler);
    view.CityItemClicked.Add(this, &PassportTabInfoController::CityItemClickedHandler);
    view.ChangeNameClicked.Add(this, &PassportTabInfoController::ChangeNameClickedHandler);
}

void PassportTabInfoController::OnHide() {
    if (!InternalView) return;
    PassportTabInfoView& view = *InternalView;
    // These signals carry no argument and fit one loop. CityItemClicked passes a uid, which makes
    // it a different type, so it is handled apart.
    for (Signal<>* signal : {&view.TrophiesClicked, &view.CitiesExploredClicked, &view.CitiesCompletedClicked,
                             &view.FriendsClicked, &view.DailyTourClicked, &view.ChangeNameClicked})
        signal->RemoveAll(this);
    view.CityItemClicked.RemoveAll(this);
}

void PassportTabInfoController::TrophiesClickedHandler() {
    // Everything here waits half a second, the closing of the passport included.
    Rx::Invoke(this, 0.5f, [this] {
        if (HideModal) HideModal();
        // With social features locked or no leaderboard at hand, the click just closes the
        // passport.
        if (_socialManager && _socialManager->IsSocialUnlocked() && _leaderboardManager)
            _leaderboardManager->ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Delayed,
                                                 std::string(PassportManager::PassportTag));
    });
}

void PassportTabInfoController::FriendsClickedHandler() {
    if (HideModal) HideModal();
    if (_socialManager) _socialManager->ShowSocialModal({});
}

// An empty tag is passed when the tour opens after a trip to the globe rather than straight from
// the passport.
void PassportTabInfoController::ShowDailyTour(std::string tag) {
    if (_dailyEventManager) _dailyEventManager->ShowDailyEventModal(false, std::move(tag), true, ShowMode::Delayed);
}

void PassportTabInfoController::DailyTourClickedHandler() {
    // Checked before anything closes, so a click below the required level leaves the passport as
    // it is.
    if (!_dailyEventManager || !_dailyEventManager->IsReachedRequiredLevel()) return;
    if (HideModal) HideModal();
    if (_dailyEventManager->IsDailyTourAvailableForVisitFromCurrentLocation())
        return ShowDailyTour(std::string(PassportManager::PassportTag));
    // If the tour can't be opened from here, the player is taken to the globe first, which is done
    // from the map screen alone. From other screens the click ends with the passport closed.
    if (!_screensManager || _screensManager->GetCurrentScreenType() != ScreenType::MapScreen || !_context) return;
    // The tour opens in the continuation, after the screen change has completed; asked for
    // earlier, it would compete with the change.
    ShowScreenAction().Execute(*_context, ActionParams{{"screen", "globe"}}).Then(this, [this] { ShowDailyTour(""); });
}

void PassportTabInfoController::ChangeNameClickedHandler() {
    // Without a network observer the device is taken to be online.
    if (_networkStatus && !_networkStatus->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    const auto dialog = _modalsBuilder->CreateModalView<ChangeNameModalController>(ModalsType::ChangeName);
    if (!dialog) return;
    // Kept so that the close handler can unsubscribe from this dialog.
    _changeNameController = dialog.Get();
    // Guards against a second subscription, in case the same controller is handed out again.
    dialog->OnClose.RemoveAll(this);
    dialog->OnClose.Add(this, &PassportTabInfoController::ChangeNameModalCloseHandler);
    dialog->ShowModal(ShowMode::Delayed, std::string(PassportManager::PassportTag));
    if (HideModal) HideModal();
}

void PassportTabInfoController::ChangeNameModalCloseHandler() {
    // Unsubscribed before the passport comes back, so that one dialog reopens it once.
    if (_changeNameController) _changeNameController->OnClose.RemoveAll(this);
    _changeNameController = nullptr;
    if (!Modal) return;
    // Back to the player's own page.
    Modal->Setup(PassportTab::Info);
    Modal->ShowModal(ShowMode::Delayed);
}

void PassportTabInfoController::CitiesExploredClickedHandler() {
    const auto& unlocked = _locationManager->GetListOfUnlockedLocations();
    // The last entry of the unlocked list is the target; with an empty list the click does
    // nothing.
    if (!unlocked.empty()) Modal->FlipDownToCity(unlocked.back());
}

// Goes to the first unlocked city that is not finished. With A finished and B and C open it picks
// B; with all three finished it falls back to the last, C.
void PassportTabInfoController::CitiesCompletedClickedHandler() {
    const auto unlocked = _locationManager->GetListOfUnlockedLocations();
    if (unlocked.empty()) return;
    const auto open = std::ranges::find_if(unlocked, [this](const std::string& uid) {
        const auto city = _locationManager->GetLocationByUid(uid);
        // A uid that resolves to no city is passed over, not treated as unfinished.
        return city && !city->IsCompleted();
    });
    Modal->FlipDownToCity(open == unlocked.end() ? unlocked.back() : *open);
}

void PassportTabInfoController::CityItemClickedHandler(const std::string& locationUid) {
    Modal->FlipDownToCity(locationUid);
}

}  // namespace QFN
