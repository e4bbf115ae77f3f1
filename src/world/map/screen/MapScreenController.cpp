/*
 * Runs the city map as a screen: it sets up the map's context and city, and ties wonders, markers,
 * pop-ups and the HUD together through subscriptions. A visit begins in OnShow, which makes the
 * `_visit` object that the subscriptions are tied to, and ends in OnHide, which lets it go. In
 * between, requests move the camera to a level and open its pop-up, while a wonder's opening leads
 * on through its reward, the next destination, a preview and the story. `_openingPending`, the
 * pop-up blocks and SetShowRunning keep other things from cutting into that chain.
 */
#include "world/map/screen/MapScreenController.h"

#include "ui/framework/ITutorialPlaybackController.h"

#include "account/player/PlayerProfileLocal.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/notifications/INotificationManager.h"
#include "core/routines/Rx.h"
#include "economy/gifts/AdminGiftsManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/IapManager.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "hud/GenericHudManager.h"
#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/quests/IQuestAccessor.h"
#include "liveops/races/IRaceEventManager.h"
#include "log/BDebug.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/modals/QueueableActions.h"
#include "world/ModalPriorityFilters.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/popups/ILevelStart.h"
#include "world/map/popups/LocalsModal.h"
#include "world/map/popups/NoMoreLivesModal.h"
#include "world/narrative/QuestModals.h"
#include "world/narrative/StoryModal.h"
#include "world/pals/FurryPalsManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/map/MapPoiPopupController.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

constexpr float LevelFXTimeLimit = 40;
/// How long the camera has to show the next wonder's site.
constexpr float WonderPreviewTime = 2;
/// Pop-ups wait while a wonder's opening plays: the restore that the player asked for comes before what was queued.
constexpr std::string_view OpeningBlock = "WonderOpening";
constexpr float OpeningTimeLimit = 20;
/// The first wonder of the tutorial's city, whose pop-up leads on to its levels.
constexpr std::string_view TutorialNextWonder = "paris_notredame";
/// Where the city's picture starts, in map pixels.
constexpr Vec3 CityOrigin{4000, 0, 0};

}  // namespace

void MapScreenController::Init(IContext& previousContext) {
    // The context lasts over repeated calls until DisposeContext lets it go. The city objects
    // manager and the priority filter are added before the context is registered on top of the
    // previous one.
    if (!_mapScreenContext) {
        _mapScreenContext = std::make_shared<MapContext>();
        _mapScreenContext->AddServiceToRegister<ICityObjectsManager>(&_cityManager.GetCityObjectsManager());
        _mapScreenContext->Add<MapModalPriorityFilter>();
        _mapScreenContext->RegisterContext(&previousContext);
    }
    // The base class gets the map's own context, not the previous one, so the services added above
    // are within its reach.
    BaseScreensController::Init(*_mapScreenContext);
    const auto city = previousContext.Resolve<IPlayerManager>().CurrentLocation();
    // With no current city, or the same one as last time, the city manager is left as it is; only
    // a move to another city sets it up again.
    if (city && city->Uid() != _lastLocation) {
        _cityManager.Init(*_mapScreenContext, city, CityOrigin);
        _lastLocation = city->Uid();
    }
}

void MapScreenController::DisposeContext() {
    BaseScreensController::DisposeContext();
    // The member is emptied before the release, so code that runs during the release finds no
    // context here, and the next Init builds a new one.
    if (_mapScreenContext) std::exchange(_mapScreenContext, nullptr)->ReleaseContext();
}

void MapScreenController::OnInitializeByContext(ScreenContext& context) {
    context.AddServiceToRegister<MapScreenController>(this);
}

void MapScreenController::OnContextInitialized() {
    Context->Inject(_playerManager, _mapPlaceableManager, _modalsManager, _screensManager, _eventDispatcher,
                    _genericModalsBlocker);
}

void MapScreenController::OnScreenCreated() {
    // The services in this method are optional: where the context has none, that step is skipped.
    if (const auto hud = Context->TryResolve<GenericHudManager>()) hud->TriggerTemporaryConditionForSecondaryHud(false);
    if (const auto events = Context->TryResolve<IGameEventManager>()) events->Process();
    if (const auto races = Context->TryResolve<IRaceEventManager>()) {
        races->ProcessEventStates();
        races->FetchRemoteData();
    }
    if (const auto stealing = Context->TryResolve<StealingManager>()) stealing->ProcessOnMapOpen();
}

void MapScreenController::OnShow() {
    // Not earlier: a change of screen that fails would leave the pop-ups blocked.
    _genericModalsBlocker->StartBlocking(BlockingReason::LevelFX, LevelFXTimeLimit);
    _levelFXFlowEnded = false;
    Context->Resolve<AdminGiftsManager>().VisualizeTransactions();
    CrashLoggerService::Log("Loading City: {}", _playerManager->CurrentLocationUid());
    // Listeners are in place before the location is loaded at the end, so events raised by the
    // loading are not missed.
    Subscribe();
    View->ShowWondersUI(false);
    // With a pop-up waiting, the markers stay as they are; OnModalHidden brings them in once the
    // pop-ups are done.
    if (!_modalsManager->HasModalInQueue()) View->ShowMarkers(true);
    if (const auto effects = Context->TryResolve<OverlayEffectRenderer>()) effects->Refresh();
    _mapPlaceableManager->ValidateFailedWonders();
    if (const auto notifications = Context->TryResolve<INotificationManager>()) {
        // The request to open the store is taken over into this controller and cleared at its
        // source, so it counts for one visit only.
        _openStoreOnLevel = notifications->OpenStoreFlag();
        notifications->SetOpenStoreFlag(false);
    }
    View->LoadLocation();
    View->ApplyFocusing();
}

void MapScreenController::OnHide() {
    // `_visit` also tells whether a visit is on: a hide without a show before it, or a second
    // hide, ends here.
    if (!std::exchange(_visit, nullptr)) return;
    // The queue and both blocks are cleared before the check for a view, so they don't outlast the
    // visit when the view is already gone.
    Context->Resolve<IQueueableActionsExecutor>().ResetQueue();
    _genericModalsBlocker->StopBlocking(BlockingReason::LevelFX);
    _genericModalsBlocker->StopBlocking(OpeningBlock);
    _openingPending = false;
    if (!View) return;
    View->ShowHud(true);
    ShowMapItems(false);
    View->ShowLevelsFirework(false);
    View->ShowWonderFirework(false);
    View->GetClickableOverlay().Disable();
}

void MapScreenController::OnTransitionStarted() { PlayerProfileLocal::GetLastLevelPlayedData().MarkAsUsed(); }

void MapScreenController::OnTransitionCompleted() {
    // A city without music of its own plays "Main".
    const std::string music = _playerManager->CurrentLocation()->Config().BgMusicId();
    AudioProxy::PlayMusic(music.empty() ? "Main" : music);
    // The opening voice line is left out when the player comes back from a lost level.
    if (!PlayerProfileLocal::GetLastLevelPlayedData().Lose()) AudioProxy::PlayRandomSound("VO_Opening_");
    Context->Resolve<FurryPalsManager>().ProcessFurryPals();
    Context->Resolve<AdminGiftsManager>().ApplyPendingGifts();
    Context->Resolve<IapManager>().CreditOwedOrders();
}

void MapScreenController::Subscribe() {
    // Each visit gets a new object, and everything below is tied to it rather than to the
    // controller, which lives on between visits. Tied to the controller, the listeners would pile
    // up with every OnShow.
    _visit = std::make_shared<Object>();
    IEventDispatcher& events = *_eventDispatcher;
    events.AddListener<LevelFXChainCompleted>(_visit, [this] { OnLevelFXChainCompleted(); });
    events.AddListener<LevelFlowRequestedEvent>(_visit, [this] { StartFlow(FlowType::Level); });
    events.AddListener<FlowContinueRequestedEvent>(_visit, [this] { ApplyFlowBasedOnFlowController(false); });
    events.AddListener<StoryFlowRequestedEvent>(
        _visit, [this](const StoryFlowRequestedEvent& event) { StartFlow(FlowType::Story, event.Data.SkipMapFocus); });
    events.AddListener<PassportFlowRequestedEvent>(_visit, [this] { StartFlow(FlowType::Passport); });
    events.AddListener<EventFlowRequestedEvent>(_visit, [this] { StartFlow(FlowType::Event); });
    // The manual flow is only recorded in the flow controller; unlike the requests around it, it
    // does not go through StartFlow.
    events.AddListener<ManualFlowRequestedEvent>(_visit, [this] { _flowController.StartManualFlow(); });
    events.AddListener<PlaceableInauguratedEvent>(_visit, [this] { OnInaugurated(); });

    MapPlaceableManager& wonders = *_mapPlaceableManager;
    wonders.FocusingRequired.Add(_visit, [this](const std::string& levelUid) { FocusOnPlaceable(levelUid); });
    wonders.WaitingForPreviousPlaceableAction.Add(_visit, [this] { ShowStoryModal(); });
    wonders.NotEnoughToStartConstructionAction.Add(_visit, [this] { ShowStoryModal(); });
    // The shop is shown immediately, where the other pop-ups of this class are shown as delayed.
    wonders.NotEnoughToInstantFinish.Add(_visit, [this](const Transaction&) {
        if (const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
            store->Show(StoreCategory::Premium, false, ShowMode::Immediate, ModalsTags::Iap);
    });
    wonders.PlaceableInauguratedActionWithPOIUid.Add(_visit,
                                                     [this](const std::string& poiUid) { ShowMapPoiModal(poiUid); });
    View->PoiMarkerClicked.Add(_visit, [this](const std::string& poiUid) { ShowMapPoiModal(poiUid); });
    wonders.PlaceableInaugurationStarted.Add(_visit, [this] { OnInaugurationStarted(); });
    wonders.PlaceableInaugurationEnded.Add(_visit,
                                           [this](const MapPlaceablePtr& wonder) { OnInaugurationEnded(wonder); });

    _modalsManager->ModalShown.Add(_visit, [this] { ShowMapItems(false); });
    // A pop-up that is merely queued hides the items too, except while an opening is pending: it
    // then waits behind the opening, which needs the wonders' views on screen. One that is really
    // shown hides them in any case, through the listener above.
    _modalsManager->ModalPushed.Add(_visit, [this] {
        if (!_openingPending) ShowMapItems(false);
    });
    _modalsManager->ModalHidden.Add(_visit, [this](IController& modal) { OnModalHidden(modal); });
}

void MapScreenController::ShowPOIModalUnlocked(const POILevelData& poiData) {
    if (!poiData.POIEntity) return;
    if (const auto popup = ModalsBuilder->CreateModalView<MapPoiPopupController>(ModalsType::MapPoiPopup)) {
        popup->Setup(poiData.POIEntity, true);
        popup->ShowModal(ShowMode::Delayed);
    }
}

void MapScreenController::ShowMapPoiModal(const std::string& poiEntityUid) {
    // An unknown uid opens nothing.
    const auto entity = Context->Resolve<POIManager>().GetEntity(poiEntityUid);
    if (!entity) return;
    if (const auto popup = ModalsBuilder->CreateModalView<MapPoiPopupController>(ModalsType::MapPoiPopup)) {
        popup->Setup(entity, false);
        popup->ShowModal(ShowMode::Delayed);
    }
}

bool MapScreenController::IsBlockedByTutorial() const {
    // Without a context or a tutorial controller, nothing counts as blocked.
    const auto tutorial = Context ? Context->TryResolve<ITutorialPlaybackController>() : nullptr;
    return tutorial && tutorial->IsTutorialShouldBlockNonImmediatePopupsDisplay().Value();
}

bool MapScreenController::IsCurrentScreen() const {
    return _screensManager->GetCurrentScreenType() == ScreenType::MapScreen;
}

LevelMarkerManager& MapScreenController::Markers() const {
    return *View->GetLocationController().GetManager<LevelMarkerManager>();
}

MapPlaceablePtr MapScreenController::CurrentWonder() const {
    const std::string city = _playerManager->CurrentLocationUid();
    // Null stands for a city with no wonder left to complete; OnWonderRewardClosed then goes
    // straight to the story.
    if (!_mapPlaceableManager->IsAnyIncompletedPlaceablesOnLocation(city)) return nullptr;
    return _mapPlaceableManager->GetCurrentPlaceableOnLocation(city);
}

bool MapScreenController::MoveToLevel(const MoveToLevelSettings& settings) {
    // A refusal moves nothing and will not call the settings' callback, so the caller has to undo
    // what it prepared. True means that the move was handed over, not that the camera has arrived.
    if (IsBlockedByTutorial() || !IsCurrentScreen() || !_visit) return false;
    View->GetLocationController().MoveToLevel(settings);
    return true;
}

bool MapScreenController::MoveToLevelAndOpenStartLevelModal(MoveToLevelSettings settings, std::string tag) {
    // Replaces a callback that the caller may have put in the settings. The uid comes from the
    // finished move, so the pop-up opens for the level that the camera really went to.
    settings.OnCompleteCallbackWithLevelUid = Bind(this, [this, tag](const std::string& levelUid) {
        TryToOpenStartLevelModal(levelUid, false, tag);
        View->ShowHud(true);
    });
    // Hidden before the move is asked for: should the move complete at once, its callback shows
    // the HUD again, and hiding it afterwards would leave it hidden.
    View->ShowHud(false);
    if (MoveToLevel(settings)) return true;
    // A refused move never reaches the callback, so the HUD is brought back here.
    View->ShowHud(true);
    return false;
}

void MapScreenController::TryToOpenStartLevelModal(const std::string& levelUid, bool isDailyEvent,
                                                   const std::string& tag) {
    if (levelUid.empty()) return BDebug::LogError(LogCat::General, "Trying to open empty level");
    // This also runs as the callback of a camera move, and the player may have left the map by
    // then.
    if (!IsCurrentScreen()) return;
    const auto city = _playerManager->CurrentLocation();
    // Lives are checked before the card, so a trading card needs a life as well.
    if (!Context->Resolve<ILivesManager>().CanPlayLevel()) {
        const auto noLives = ModalsBuilder->CreateModalView<NoMoreLivesController>(ModalsType::MapNoMoreLives);
        // Both callbacks are left empty, so with a life regained the pop-up falls back to opening
        // this level's start again.
        noLives->Setup(levelUid, city->GetLevelState(levelUid).get(), {}, {});
        noLives->ShowModal(ShowMode::Delayed, tag);
        return;
    }
    // A level with a card opens the card's pop-up instead, and the checks of level state and
    // config below don't apply to it.
    if (const std::string card = city->GetCardForLevel(levelUid); !card.empty()) {
        const auto cardState = city->GetCardState(card);
        if (!cardState) {
            return BDebug::LogError(LogCat::Match3, "Card state for level '{}' not found in current location {}.", card,
                                    city->Uid());
        }
        const auto config = Context->Resolve<IConfig>().Get<FBConfig::TradingCardConfig>().Find(card);
        const bool isLocked = Context->Resolve<ILockManager>().IsLocked(card, LockItemType::VIP);
        // No marker is passed, so no marker is highlighted on closing, whether or not the card is
        // locked.
        return ShowTradingCard(cardState, config, isLocked, tag, nullptr);
    }
    if (!city->GetLevelState(levelUid)) {
        return BDebug::LogError(LogCat::Match3, "Level state for level '{}' not found in current location {}.",
                                levelUid, city->Uid());
    }
    if (const auto levels = Context->Resolve<IConfig>().Get<FBConfig::LevelConfig>(); !levels.contains(levelUid)) {
        return BDebug::LogError(LogCat::Match3, "Level config for level '{}' not found. Configs count = {}", levelUid,
                                levels.size());
    }
    isDailyEvent = Context->Resolve<IDailyEventManager>().IsUnfinishedPartOfCurrentDailyEvent(levelUid);
    const auto startLevel = ModalsBuilder->CreateModalView(ModalsType::LevelStart);
    // A pop-up that is not a start-level form can't be given the level, so it is not shown.
    if (auto* form = startLevel.As<IStartLevelForm>()) {
        form->SetupAsStartLevel(levelUid, isDailyEvent);
        startLevel->ShowModal(ShowMode::Delayed, tag);
    }
}

void MapScreenController::ShowTradingCard(const std::shared_ptr<PBGame::TradingCardState>& state,
                                          const FBConfig::TradingCardConfig& config, bool isLocked,
                                          const std::string& tag, TradingCardController* vipMarker) {
    if (!state || !config) return;
    _localsModalController = ModalsBuilder->CreateModalView<LocalsModalController>(ModalsType::TradingCardStart);
    if (!_localsModalController) return;
    _localsModalController->Setup(state, config);
    // The marker is highlighted on closing only for an unlocked card; null turns the highlighting
    // off.
    _localsModalController->SetupClosingMarkerHighlighting(isLocked ? nullptr : vipMarker);
    _localsModalController->ShowModal(ShowMode::Delayed, tag);
}

void MapScreenController::ShowMapItems(bool show) {
    View->ShowMarkers(show);
    View->ShowWondersUI(show);
}

void MapScreenController::OnModalHidden(IController& modal) {
    // The player has asked to start the level and is leaving the map, so markers and wonders stay
    // hidden instead of flashing up before the change of screen.
    if (const auto* startLevel = dynamic_cast<const IStartLevelForm*>(&modal);
        startLevel && startLevel->IsStartLevelRequested())
        return;
    // The items come back only once no pop-up is left on screen or on its way: one that closes over another, as the
    // purchase's over the shop, leaves the map under the one that stays as it was. The opening plays on the wonder's
    // view, so then the wonders come back as soon as no pop-up covers them, whatever waits behind the opening.
    if (!_modalsManager->IsShowingAModal(!_openingPending)) ShowMapItems(true);
}

// Scroll, HUD and tap overlay change together. After a wonder's opening they are not given back
// when the opening ends but when the story pop-up closes, so the pop-ups in between come up over a
// locked map.
void MapScreenController::SetShowRunning(bool running) {
    _showRunning = running;
    View->LockScroll(running);
    View->ShowHud(!running);
    running ? View->GetClickableOverlay().Enable() : View->GetClickableOverlay().Disable();
}

void MapScreenController::ShowStory(const MapPlaceablePtr& justCompleted, std::function<void()> onClose) {
    const auto story = ModalsBuilder->CreateModalView<StoryModalController>(ModalsType::Story);
    story->SetupJustCompletedPlaceable(justCompleted);
    story->SetupCloseCallback(std::move(onClose));
    story->ShowModal(ShowMode::Delayed, ModalsTags::Quest);
}

void MapScreenController::OnInaugurated() {
    // Set before anything else, since the handlers for pushed and hidden pop-ups read it to decide
    // whether the wonders may be seen.
    _openingPending = true;
    // A repeated event does not start the block anew while it still stands.
    if (!_genericModalsBlocker->IsBlockedBy(OpeningBlock))
        _genericModalsBlocker->StartBlocking(OpeningBlock, OpeningTimeLimit);
    // If a pop-up still covers the map, OnModalHidden brings the items back when it closes.
    if (!_modalsManager->IsShowingAModal()) ShowMapItems(true);
}

void MapScreenController::OnInaugurationStarted() {
    // The wonders' views are needed for the opening itself; the level markers would only stand in
    // front of it.
    View->ShowWondersUI(true);
    View->ShowWonderFirework(true);
    View->ShowMarkers(false);
    SetShowRunning(true);
}

void MapScreenController::OnInaugurationEnded(const MapPlaceablePtr& wonder) {
    View->ShowWonderFirework(false);
    // The flag and the block go before the reward is shown. The reward pop-up is a delayed one and
    // would otherwise wait behind the opening's own block, and its push would not hide the map
    // items.
    _openingPending = false;
    _genericModalsBlocker->StopBlocking(OpeningBlock);
    // The wonder's quest pays its restoration as the opening ends: the pop-up names it with the wonder's own reward,
    // and both fly as it closes.
    RewardMap paid = wonder->Reward;
    // Amounts of the same currency are added up: 100 "regular" from the wonder and 50 from the
    // quest become one entry of 150. A currency that only the quest pays gets its own entry.
    for (const auto& [currency, amount] :
         Context->Resolve<IQuestAccessor>().ClaimRestoration(wonder->Uid(), TransactionTag::WonderReward))
        paid.insert_or_assign(currency, paid.GetOr(currency) + amount);
    const auto reward = Context->Resolve<IModalsBuilder>().CreateModalView<CurrenciesRewardModalController>(
        ModalsType::CurrenciesRewardModal);
    // Without a reward pop-up there is no closing to wait for, so the chain goes on at once
    // instead of stopping here.
    if (!reward) return OnWonderRewardClosed(wonder);
    reward->SetupInitialParams(paid, "WONDER_REWARD_TITLE", "WONDER_REWARD_SUBTITLE", true,
                               Bind(this, [this, wonder] { OnWonderRewardClosed(wonder); }));
    reward->ShowModal(ShowMode::Delayed, ModalsTags::Quest);
}

void MapScreenController::OnWonderRewardClosed(const MapPlaceablePtr& wonder) {
    // ClaimRestoration was given this same tag, so the quest's payment is shown by this call too.
    // It comes after the pop-up has closed, when the wallet is no longer covered.
    if (const auto wallet = Context->TryResolve<IUIWalletManager>())
        wallet->VisualizeAllTransactionsWithTag(TransactionTag::WonderReward);
    // The last step of the chain. The HUD returns before the story opens, but the markers, the
    // scroll and the taps come back only when it closes.
    const auto showStory = [this, wonder] {
        View->ShowHud(true);
        ShowStory(wonder, Bind(_visit, [this] {
                      ShowMapItems(true);
                      SetShowRunning(false);
                      View->ShowLevelsFirework(false);
                  }));
    };
    // Asked for after the opening, so the wonder just completed no longer counts and this is the
    // one that follows it.
    const MapPlaceablePtr nextWonder = CurrentWonder();
    if (!nextWonder) return showStory();

    const auto previewNextWonder = [this, nextWonder, showStory] {
        // The block lasts exactly as long as the preview: both use WonderPreviewTime, so for those
        // 2 units no queued pop-up covers the site, and the story is shown as the time runs out.
        _genericModalsBlocker->StartBlocking(BlockingReason::WonderConstructionStart, WonderPreviewTime);
        View->ShowMarkers(false);
        View->ShowWondersUI(true);
        View->ShowLevelsFirework(true);
        SetShowRunning(true);
        FocusOnPlaceable(nextWonder->FocusLevelUid());
        // Tied to the visit, so a player who leaves during the preview does not get the story on
        // another screen.
        Rx::Invoke(_visit, WonderPreviewTime, showStory);
    };
    const auto nextDestination =
        ModalsBuilder->CreateModalView<NextDestinationModalController>(ModalsType::NextDestinationModal);
    // In the tutorial the first wonder's pop-up leads straight on to its levels, in place of the preview.
    if (PlayerProfileLocal::IsTutorialEnabled() && nextWonder->Uid() == TutorialNextWonder) {
        nextDestination->SetupAsPlay();
        nextDestination->SetupCloseCallback(Bind(_visit, [this] { StartFlow(FlowType::Level, false); }));
    } else {
        // The preview waits for this pop-up to close, since it would hide the site. The order is
        // then next destination, preview, story.
        nextDestination->SetupCloseCallback(Bind(_visit, previewNextWonder));
    }
    nextDestination->ShowModal(ShowMode::Delayed, ModalsTags::Quest);
}

}  // namespace QFN
