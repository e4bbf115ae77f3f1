/*
 * Runs the passport's city page: it picks the city, listens to the view's buttons and turns each
 * tap into a screen change, an event or a claim. OnShow subscribes to the view and hands it the
 * city; OnHide unsubscribes. The handlers ask PageCity for the city on show and then choose by two
 * questions: is the map open, and is this the player's current city. Restore, preview and complete
 * end in Close, while discover and claim hide the passport without dropping its hide callback. A
 * claim spans a server reply and a later pop-up, with the saved ledger keeping its state in
 * between.
 */
#include "world/passport/PassportTabCityController.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/LanguageHelper.h"
#include "core/screens/IScreensManager.h"
#include "currency/Currencies.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "net/RpcCommands.h"
#include "net/commands/VIPCommands.h"
#include "saved_game/LedgerMark.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/RewardsUtility.h"
#include "world/cities/LocationManager.h"
#include "world/globe/EarthScreenParams.h"
#include "world/globe/SafeMapOpener.h"
#include "world/poi/PoiParameterStack.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

void LogTap(std::string_view item) { Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "passport", item)); }

}  // namespace

void PassportTabCityController::OnContextInitialized(IContext& context) {
    _context = &context;
    context.Inject(_screensManager, _screensBuilder, _playerManager, _walletManager, _modalsBuilder,
                   _genericModalFactory, _eventDispatcher, _mapPlaceableManager, _locationManager, _uiWalletManager,
                   _notifiers);
}

// Without a city set up beforehand the page falls back to the player's current one. The
// explored-city notifier is reset even when there is no view to fill.
void PassportTabCityController::OnShow() {
    if (InternalView) InternalView->EnableLoadingBar(false);
    if (!_location) _location = _playerManager->CurrentLocation();
    if (_notifiers->GetCityExploredQuestNotifier().GetStatus() > 0)
        _notifiers->GetCityExploredQuestNotifier().ResetNotifier();
    if (!InternalView) return;
    PassportTabCityView& view = *InternalView;
    // Removing before adding keeps one subscription per button when OnShow runs twice without an
    // OnHide; otherwise a single tap would run its handler twice.
    view.CompleteButtonClicked.RemoveAll(this);
    view.PreviewButtonClicked.RemoveAll(this);
    view.RestoreButtonClicked.RemoveAll(this);
    view.ClaimButtonClicked.RemoveAll(this);
    view.DiscoverButtonClicked.RemoveAll(this);
    view.CompleteButtonClicked.Add(this, &PassportTabCityController::CompleteButtonClickedHandler);
    view.PreviewButtonClicked.Add(this, &PassportTabCityController::PreviewButtonClickedHandler);
    view.RestoreButtonClicked.Add(this, &PassportTabCityController::RestoreButtonClickedHandler);
    view.ClaimButtonClicked.Add(this, &PassportTabCityController::ClaimButtonClickedHandler);
    view.DiscoverButtonClicked.Add(this, &PassportTabCityController::DiscoverButtonClickedHandler);
    view.SetupLocation(_location);
}

void PassportTabCityController::OnHide() {
    if (InternalView) {
        InternalView->CompleteButtonClicked.RemoveAll(this);
        InternalView->PreviewButtonClicked.RemoveAll(this);
        InternalView->RestoreButtonClicked.RemoveAll(this);
        InternalView->ClaimButtonClicked.RemoveAll(this);
        InternalView->DiscoverButtonClicked.RemoveAll(this);
    }
    // The city is dropped so that the next showing starts from the player's current one. While the
    // tab is inactive or the notifier has something to show, it is kept for the next OnShow.
    if (IsActive() && _notifiers->GetCityExploredQuestNotifier().GetStatus() == 0) _location = nullptr;
}

// The callback is reset before hiding, since afterwards it would be too late to keep it from
// running. The discover and claim paths call HideModal directly because their opener should still
// be told.
void PassportTabCityController::Close() {
    if (ResetHideCallback) ResetHideCallback();
    if (HideModal) HideModal();
}

std::shared_ptr<ILocation> PassportTabCityController::PageCity() const {
    // A page that another city was asked for keeps showing its own until it is shown again; its buttons are for it.
    if (InternalView && InternalView->Location()) return InternalView->Location();
    return _location;
}

bool PassportTabCityController::IsCurrentCity(const ILocation& city) const {
    return city.Uid() == _playerManager->CurrentLocationUid();
}

bool PassportTabCityController::OnMap() const {
    return _screensManager->GetCurrentScreenType() == ScreenType::MapScreen;
}

// Restore passes the story flow and complete the passport flow; preview passes none, which leaves
// the parameter empty.
void PassportTabCityController::ShowGlobe(const ILocation& city, std::optional<FlowType> flow) {
    std::optional<MapScreenControllerFlowParam> param;
    if (flow) param.emplace(*flow);
    _screensBuilder->ShowScreen(
        ScreenType::MainScreen,
        EarthScreenLocationSelectionParam(_playerManager->CurrentLocationUid(), city.Uid(), true, param));
}

// On the map the current city starts its story at once, and another city is reached through the
// globe. Off the map the city's map is opened first, provided that the city is unlocked. A city
// with no current placeable returns early, so the passport stays open; the locked case is logged
// and still closes it.
void PassportTabCityController::RestoreButtonClickedHandler() {
    LogTap("restore_button");
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    const std::string uid = city->Uid();
    if (OnMap()) {
        if (!_mapPlaceableManager->GetCurrentPlaceableOnLocation(uid)) return;
        if (IsCurrentCity(*city))
            _eventDispatcher->TriggerEvent(StoryFlowRequestedEvent(StoryFlowRequestedEventData{}));
        else
            ShowGlobe(*city, FlowType::Story);
    } else if (_locationManager->IsLocationUnlocked(uid)) {
        if (!_mapPlaceableManager->GetCurrentPlaceableOnLocation(uid)) return;
        // The callback holds the screens builder and not this controller, because the passport is
        // closed right after this call and the map may finish opening later.
        Ref<IScreensBuilder> screens = _screensBuilder.Get();
        SafeMapOpener(*_context).OpenMapScreen(uid, [screens] {
            if (screens) screens->ShowScreen(ScreenType::MapScreen, MapScreenControllerFlowParam(FlowType::Story));
        });
    } else {
        BDebug::LogError(LogCat::General, "Attempt to restore wonder on not unlocked yet location: " + uid);
    }
    Close();
}

void PassportTabCityController::PreviewButtonClickedHandler() {
    LogTap("preview_button");
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    const std::string uid = city->Uid();
    if (OnMap()) {
        // A player who travelled to the city open for preview sees its page with the preview button; a tap there
        // only closes the passport, which is no fault of the game's.
        if (IsCurrentCity(*city))
            BDebug::LogWarning(LogCat::General, "Preview somehow invoked within preview location: " + uid);
        else
            ShowGlobe(*city, std::nullopt);
    } else if (_locationManager->IsLocationAvailableForPreview(uid)) {
        Ref<IScreensBuilder> screens = _screensBuilder.Get();
        SafeMapOpener(*_context).OpenMapScreen(uid, [screens] {
            if (screens) screens->ShowScreen(ScreenType::MapScreen);
        });
    } else {
        BDebug::LogError(LogCat::General,
                         "Attempt to preview location on not available for preview yet location: " + uid);
    }
    Close();
}

// The current city is tested first, so its lock state is not asked. For a different city off the
// map, only the map is opened and no passport flow is requested.
void PassportTabCityController::CompleteButtonClickedHandler() {
    LogTap("complete_button");
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    const std::string uid = city->Uid();
    if (IsCurrentCity(*city)) {
        if (OnMap())
            _eventDispatcher->TriggerEvent(PassportFlowRequestedEvent());
        else
            SafeMapOpener(*_context).OpenMapScreen(uid);
    } else if (!_locationManager->IsLocationUnlocked(uid)) {
        BDebug::LogError(LogCat::General, "Attempt to complete not unlocked yet location: " + uid);
    } else if (OnMap()) {
        ShowGlobe(*city, FlowType::Passport);
    } else {
        SafeMapOpener(*_context).OpenMapScreen(uid);
    }
    Close();
}

void PassportTabCityController::DiscoverButtonClickedHandler(const MapPlaceablePtr& wonder) {
    LogTap("discover_button");
    if (!wonder) return;
    // The parameter is pushed before ShowScreen, so that it is already on the stack when the
    // place's screen starts.
    POIScreenParameter parameter;
    parameter.SetLocation(wonder->Location());
    parameter.SetEntity(wonder->POIEntityUid());
    parameter.SetHideEntityTextStatus(true);
    _context->Resolve<PoiParameterStack>().PushTransition(parameter);
    // The page opens again once the player is back from the place.
    _context->Resolve<PassportManager>().SetCityToReopen(wonder->Location());
    _screensBuilder->ShowScreen(ScreenType::POIScreen);
    // Whoever opened the passport still hears of its closing.
    if (HideModal) HideModal();
}

// Sends the claim and, once it is confirmed, queues a reward pop-up whose callback pays into the
// wallet. Nothing is earned before that callback runs, so the ledger entry made here has to
// outlive the wait.
void PassportTabCityController::ClaimButtonClickedHandler() {
    const std::shared_ptr<ILocation> city = PageCity();
    if (!city) return;
    if (InternalView) InternalView->EnableLoadingBar(true);
    // The claim waits in the saved game until its reward is in the wallet, so that a login that counts the server's
    // coins in between leaves the page offering the rest of it.
    std::optional<PBGame::PBLedger>& claims = _playerManager->Player().PlayerDO().Ledger;
    if (!claims) claims.emplace();
    // False means that the claim waits and its coins are not counted yet. try_emplace leaves an
    // existing entry alone, so a second try after a lost connection keeps a true that was set
    // meanwhile and does not save again.
    if (claims->CityClaims.try_emplace(city->Uid(), false).second) _playerManager->SaveSync();
    // The city is captured by shared pointer, so the reply still pays for the right one after the
    // page has been hidden or given another city.
    RpcCommands::Send<ClaimVIPCoinsForLocationCommand>(city->Uid()).Then(this, [this, city](const auto& command) {
        if (InternalView) InternalView->EnableLoadingBar(false);
        // The ledger entry stays and the passport remains open, so the player can claim again.
        if (!command->IsConfirmed())
            return _genericModalFactory->ShowMonetizrNoConnectionModal(
                Bind(this, &PassportTabCityController::NoConnectionClickedHandler));
        const RewardMap reward = city->CompletionReward();
        const auto popup =
            _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
        // These copies go into the pop-up's callback in place of this controller, since the
        // passport is hidden before the pop-up is shown.
        Service<WalletManager> wallet = _walletManager;
        Service<IUIWalletManager> walletView = _uiWalletManager;
        Service<IPlayerManager> players = _playerManager;
        Service<IModalsBuilder> modals = _modalsBuilder;
        const std::string uid = city->Uid();
        popup->SetupInitialParams(
            reward, "ANNOUNCEMENT_REWARD_TITLE", "LEVES_COMPLETED_FLOW_CELEBRATORY_NUMBER_TITLE", true,
            [wallet, walletView, players, modals, reward, uid, entries = command->Dto.Entries,
             records = command->Dto.Records] {
                if (!wallet || !players) return;
                // The ledger is looked up anew, because it may have changed between the tap and
                // this moment.
                std::optional<PBGame::PBLedger>& ledger = players->Player().PlayerDO().Ledger;
                if (!ledger) ledger.emplace();
                // The coins of a claim that a login counted since, with the server's, are in the wallet already.
                RewardMap earned = reward;
                const bool isCounted = ledger->CityClaims.GetOr(uid);
                // Only the VIP coins are left out. With a reward of 50 VIP coins and 100 of
                // another currency, a counted claim earns just the 100, and an uncounted one earns
                // both. The flag has to be read before the entry is erased below.
                if (isCounted || LedgerMark::CountsVIP(ledger, entries)) earned.erase(WalletCurrencies::VIP_CURRENCY);
                ledger->CityClaims.erase(uid);
                wallet->TransactionController().MakeTransaction(
                    Transaction()
                        .SetAnalyticsData("passport", "location_completed", uid)
                        .Earn(earned)
                        .AddTag("VIP_Updated"));
                // The check keeps a city from being listed twice. The view looks in this list to
                // decide whether the claim is still offered.
                if (std::ranges::count(players->Player().ClaimedLocations(), uid) == 0)
                    players->Player().ClaimedLocations().push_back(uid);
                LedgerMark::TakeVIP(ledger, entries, records);
                // The tag must match the one added to the transaction above, or the wallet view
                // would not find it.
                if (walletView) walletView->VisualizeAllTransactionsWithTag("VIP_Updated");
                // Queued, it waits for the flight.
                if (const auto store =
                        modals ? modals->CreateModalView<StoreModalController>(ModalsType::Store) : nullptr) {
                    PurchasePath::Start("passport");
                    PurchasePath::Append("auto_popup");
                    store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
                }
            },
            {city->LocalizedName()});
        // The passport is hidden before the delayed pop-up is queued, so that it does not stand in
        // the pop-up's way.
        if (HideModal) HideModal();
        popup->ShowModal(ShowMode::Delayed);
    });
}

}  // namespace QFN
