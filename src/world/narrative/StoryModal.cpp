#include "world/narrative/StoryModal.h"

#include "account/level/ILocation.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "assets/loadable/AsyncLoadable.h"
#include "assets/pools/GoPool.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/SmallAnimators.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/ui/CurrenciesAnimator.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "platform/ads/IVideoAdConditionValidator.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/widgets/currency/UIPriceComponent.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/progress/UIProgressBarComponent.h"
#include "ui/widgets/timers/UITimerComponent.h"
#include "world/cities/LevelSelection.h"
#include "world/globe/EarthScreenParams.h"
#include "world/map/screen/MapFlow.h"
#include "world/narrative/StoryPlaceableView.h"
#include "world/wonders/FakeWonder.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

using enum MapPlaceableState;

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes)
        if (node) node->SetActive(active);
}

}  // namespace

StoryViewPresenter::StoryViewPresenter() = default;
StoryViewPresenter::~StoryViewPresenter() = default;

void StoryViewPresenter::Describe(TypeBuilder<StoryViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_bronzeStarsNumber, _silverStarsNumber, _goldStarsNumber, _bronzePathHolder, _silverPathHolder,
                _goldPathHolder, _bronzeRestoreAnimationDelay, _silverRestoreAnimationDelay, _goldRestoreAnimationDelay,
                _restoreStarsSettings, _inputLocker, _balanceUpdateAnimationLength, _delayBeforeBalanceUpdateAnimation,
                _restoreAnimationLength, _baseCurrencyPrefab, _poolRoot);
    QFN_MEMBERS(_locationName, _thumbnail, _vipProgressBarFill, _progressText, _storeButtons, _progressBarFillingTime,
                _placeablesRoot, _placeableViewPrefab, _hasAvailableToRestorePlaceablesHolder,
                _hasNotAvailableToRestorePlaceablesHolder, _completedHolder, _scrollRootToResetCoords, _scrollRect,
                _collectStarsButton, _restoreButton, _instantFinishButton);
    QFN_MEMBERS(_watchAdButton, _collectRewardButton, _goToOtherCitiesButton, _unlockNextWonderButton,
                _collectStarsButtonHolder, _goToOtherCitiesButtonHolder, _instantFinishPriceComponent,
                _constructionTimer, _constructionProgressBar, _underConstructionWatchAdHolder, _collectStarsHolders,
                _restoreHolder, _restoringHolder, _collectRewardHolder, _cityCompletedHolder,
                _notAvailableWonderHolder);
    QFN_MEMBERS(_infoButton, _infoOverlayButton, _infoHolder, _infoAnimator, _rewardSpeechBubbleButton, _rewardHolder,
                _rewardAnimator, _rewardSpeechBubble, _vipBalanceWidget, _giftedRestoreHolder);
    type.Optional({"_storeButtons", "_vipBalanceWidget", "_giftedRestoreHolder"});
    type.NeedsTriggers("_infoAnimator", {"Hide"});
    type.NeedsTriggers("_rewardAnimator", {"Show", "Hide"});
    type.NeedsSounds({"GenericButtonTap"});
}

void StoryViewPresenter::OnContextInitialized(IContext& context) {
    _context = &context;
    context.Inject(_playerManager, _eventDispatcher, _mapPlaceableManager, _screensBuilder, _currencyIconsLoader,
                   _levelByFlowProvider, _timeManager);
    context.Inject(_vibrationsWrapper);
    _effectRenderer = context.TryResolve<OverlayEffectRenderer>();
    _videoAdConditionValidator = context.Link<IVideoAdConditionValidator>();
    _currencyItemsPool = std::make_shared<GoPool>(_baseCurrencyPrefab, _poolRoot, 30);
    _instantFinishPriceComponent->Init(context);
    _rewardSpeechBubble->Init(context);
    if (_vipBalanceWidget) _vipBalanceWidget->Init(context);
    for (const Ref<Button>& store : _storeButtons) {
        store->onClick.Clear();
        store->onClick.Add(this, &StoryViewPresenter::ShowStoreModal);
    }
    const std::pair<Ref<Button>, void (StoryViewPresenter::*)()> footer[] = {
        {_collectStarsButton, &StoryViewPresenter::CollectStars},
        {_restoreButton, &StoryViewPresenter::RestoreButtonClickedHandler},
        {_instantFinishButton, &StoryViewPresenter::InstantFinish},
        {_watchAdButton, &StoryViewPresenter::WatchAd},
        {_collectRewardButton, &StoryViewPresenter::CollectReward},
        {_goToOtherCitiesButton, &StoryViewPresenter::GoToOtherCities},
        {_unlockNextWonderButton, &StoryViewPresenter::UnlockNextWonder},
        {_infoButton, &StoryViewPresenter::EnableInfo},
        {_infoOverlayButton, &StoryViewPresenter::HideInfo},
        {_rewardSpeechBubbleButton, &StoryViewPresenter::HideRewardInfo},
    };
    for (const auto& [button, handler] : footer) {
        button->onClick.Clear();
        button->onClick.Add(this, handler);
    }
    _infoHolder->SetActive(false);
    _infoOverlayButton->SetInteractable(false);
}

void StoryViewPresenter::OnShow() {
    LockInput(false);
    _scrollRect->velocity = Vec2(0);
    _scrollRootToResetCoords->SetPosition(Vec2(0));
}

void StoryViewPresenter::OnHide() {
    _constructionTimer->Tick.RemoveAll(this);
    _constructionTimer->TimerExpired.RemoveAll(this);
    _lastPrice.reset();
    _currentView = nullptr;
    HideRewardInfo();
}

void StoryViewPresenter::OnCloseButton() {
    if (_inputLocker && _inputLocker->IsActive()) return;
    ModalsViewPresenter::OnCloseButton();
}

void StoryViewPresenter::LockInput(bool locked) { _inputLocker->SetActive(locked); }

void StoryViewPresenter::SetupStarsBalance(const PBGame::PBTiersProgression& balance) {
    _tiersBalance = balance;
    _bronzeStarsNumber->SetText(std::to_string(balance.Classic));
    _silverStarsNumber->SetText(std::to_string(balance.Medium));
    _goldStarsNumber->SetText(std::to_string(balance.Difficult));
}

void StoryViewPresenter::SetupLocation(const ILocation& location) {
    _locationName->SetText(location.LocalizedName());
    _thumbnail->Show(location.StickerThumbnail());
}

void StoryViewPresenter::SetupPlaceables(std::vector<std::shared_ptr<MapPlaceable>> placeables) {
    _mapPlaceables = std::move(placeables);
    DefineLocationProgressState();
    SwitchObjectsBasedOnLocationProgressState();
    RefreshProgressBar();
    RefreshPlaceablesView();
    RefreshFooter();
}

void StoryViewPresenter::DefineLocationProgressState() {
    const auto current =
        std::ranges::find_if(_mapPlaceables, [](const auto& wonder) { return wonder->State != Inaugurated; });
    _currentPlaceable = current == _mapPlaceables.end() ? nullptr : *current;
    if (!_currentPlaceable) {
        _locationProgressState = LocationProgressState::Completed;
    } else if (_currentPlaceable->State == LockedByLevel) {
        _locationProgressState = LocationProgressState::HasNotAvailableToRestorePlaceables;
    } else {
        if (_currentPlaceable->State == WaitingForPreviousPlaceable)
            BDebug::LogError(LogCat::General, "Unexpected state, wonder {} is locked by wonder {}",
                             _currentPlaceable->Uid(),
                             _currentPlaceable->PreviousPlaceable ? _currentPlaceable->PreviousPlaceable->Uid() : "");
        _locationProgressState = LocationProgressState::HasAvailableToRestorePlaceables;
    }
}

void StoryViewPresenter::SwitchObjectsBasedOnLocationProgressState() {
    using enum LocationProgressState;
    // The lesson's placeholder costs nothing to restore: the header says so rather than ask for stars.
    const bool gifted = _currentPlaceable && FakeWonder::IsFakePlaceable(*_currentPlaceable) && _giftedRestoreHolder;
    _hasAvailableToRestorePlaceablesHolder->SetActive(_locationProgressState == HasAvailableToRestorePlaceables &&
                                                      !gifted);
    if (_giftedRestoreHolder)
        _giftedRestoreHolder->SetActive(_locationProgressState == HasAvailableToRestorePlaceables && gifted);
    _hasNotAvailableToRestorePlaceablesHolder->SetActive(_locationProgressState == HasNotAvailableToRestorePlaceables);
    _completedHolder->SetActive(_locationProgressState == Completed);
}

void StoryViewPresenter::RefreshProgressBar() {
    const auto& counted = _countedPlaceables.empty() ? _mapPlaceables : _countedPlaceables;
    const int total = static_cast<int>(counted.size());
    const int done = static_cast<int>(std::ranges::count(counted, Inaugurated, &MapPlaceable::State));
    const auto show = [this, total](float value) {
        _vipProgressBarFill->fillAmount = value;
        _progressText->SetText(fmt::format("{}/{}", static_cast<int>(std::nearbyint(total * value)), total));
    };
    if (total == 0) return show(0);
    const float now = static_cast<float>(done) / total;
    if (!_justCompleted) return show(now);
    _tweens.push_back(
        Tweens::Value(this, now - 1.0f / total, now, _progressBarFillingTime, show).SetEase(Ease::Linear));
}

void StoryViewPresenter::RefreshPlaceablesView() {
    _placeablesRoot->DestroyChildren();
    _currentView = nullptr;
    for (const auto& wonder : _mapPlaceables) {
        if (wonder->State == LockedByLevel || wonder->State == Inaugurated) continue;
        auto& card = _placeableViewPrefab->Instantiate<StoryPlaceableView>(_placeablesRoot);
        card.Setup(wonder, [this](const MapPlaceable& placeable, Vec3 position) {
            ShowHideRewardButtonPressed(placeable, position);
        });
        wonder->State == WaitingForPreviousPlaceable ? card.SetAsLocked() : card.SetAsUnlocked();
        if (wonder == _currentPlaceable) _currentView = &card;
    }
    _focusToWonderOnMapBeforeLevel = false;
    if (!_justCompleted) return;
    if (_locationProgressState != LocationProgressState::HasAvailableToRestorePlaceables) {
        return BDebug::LogWarning(LogCat::General,
                                  _locationProgressState == LocationProgressState::HasNotAvailableToRestorePlaceables
                                      ? "There is no next wonder available so what should we show for just completed?"
                                      : "Not clear what exactly should happen when wonder is the last on location");
    }
    auto& leaving = _placeableViewPrefab->Instantiate<StoryPlaceableView>(_placeablesRoot);
    leaving.Setup(_justCompleted, {});
    leaving.SetAsUnlocked();
    leaving.GetNode().SetSiblingIndex(0);
    LockInput(true);
    leaving.StartDisappearing([this, node = Ref(&leaving.GetNode())] {
        if (node) node->Destroy();
        _scrollRect->SetEnabled(true);
        LockInput(false);
    });
    if (_currentView) {
        _currentView->SetAsLocked();
        _currentView->StartGrayscaleToColoredTransition();
    }
    _scrollRect->SetEnabled(false);
    _focusToWonderOnMapBeforeLevel = true;
}

void StoryViewPresenter::RefreshFooter() {
    SetAllActive(_collectStarsHolders, false);
    for (const Ref<Node>& holder :
         {_restoreHolder, _restoringHolder, _collectRewardHolder, _cityCompletedHolder, _notAvailableWonderHolder})
        holder->SetActive(false);
    _collectStarsButtonHolder->SetActive(true);
    _goToOtherCitiesButtonHolder->SetActive(false);
    using enum LocationProgressState;
    if (_locationProgressState == HasNotAvailableToRestorePlaceables) return _notAvailableWonderHolder->SetActive(true);
    if (_locationProgressState == Completed) return _cityCompletedHolder->SetActive(true);
    switch (_currentPlaceable->State) {
        case ReadyForConstruction:
            if (_currentPlaceable->IsEnoughToStartConstruction(_playerManager->Player())) {
                _restoreHolder->SetActive(true);
                if (_currentView) {
                    const auto& points = _currentView->GetStarsWayPoints();
                    const std::array<StoryModalTransformDrivenPathHolder*, 3> paths{
                        _bronzePathHolder.Get(), _silverPathHolder.Get(), _goldPathHolder.Get()};
                    for (size_t i = 0; i < paths.size() && i < points.size(); ++i)
                        paths[i]->SetAsLastWayPoint(points[i]);
                }
                return;
            }
            SetAllActive(_collectStarsHolders, true);
            if (_currentView) _currentView->AnimateStarsHighlight();
            if (!_levelByFlowProvider->GetNextLevelInStoryFlow(*_playerManager->CurrentLocation(),
                                                               _currentPlaceable.get())) {
                _collectStarsButtonHolder->SetActive(false);
                _goToOtherCitiesButtonHolder->SetActive(true);
            }
            return;
        case UnderConstruction: {
            _restoringHolder->SetActive(true);
            _constructionTimer->Tick.RemoveAll(this);
            _constructionTimer->TimerExpired.RemoveAll(this);
            _constructionTimer->Tick.Add(this, &StoryViewPresenter::RefreshRestorationProgressBar);
            _constructionTimer->TimerExpired.Add(this, &StoryViewPresenter::RestorationFinishedHandler);
            const int now = static_cast<int>(_timeManager->CurrentTimeStamp());
            _constructionTimer->SetupTime(*_timeManager, _currentPlaceable->GetRemainingTime(now) + 1);
            RefreshRestorationProgressBar();
            _underConstructionWatchAdHolder->SetActive(
                _videoAdConditionValidator &&
                _videoAdConditionValidator->IsPlaceableConstructionBoostAvailable(_currentPlaceable->Uid()));
            return;
        }
        case WaitingForInauguration: return _collectRewardHolder->SetActive(true);
        case LockedByLevel:
        case WaitingForPreviousPlaceable:
        case Inaugurated:
            return BDebug::LogError(LogCat::General, "Not expected state of wonder: {}: {}", _currentPlaceable->Uid(),
                                    _currentPlaceable->State);
    }
    throw std::invalid_argument("state");
}

void StoryViewPresenter::RefreshRestorationProgressBar() {
    if (!_currentPlaceable)
        return BDebug::LogError(LogCat::General, "Attempt to call RefreshRestorationProgressBar, missing unsubscribe?");
    if (_currentPlaceable->State != UnderConstruction) {
        if (_currentView) _currentView->SetAsUnlocked();
        return RefreshFooter();
    }
    const int now = static_cast<int>(_timeManager->CurrentTimeStamp());
    CurrencyDictionary price = _currentPlaceable->GetRemainingInstantPrice(now);
    if (!_lastPrice || *_lastPrice != price) {
        _instantFinishPriceComponent->SetupPrice(price);
        _lastPrice = std::move(price);
    }
    const int total = static_cast<int>(_currentPlaceable->ConstructionTime());
    _constructionProgressBar->SetupProgressBar(total - _currentPlaceable->GetRemainingTime(now), total);
}

void StoryViewPresenter::RestorationFinishedHandler() {
    _constructionTimer->Tick.RemoveAll(this);
    _constructionTimer->TimerExpired.RemoveAll(this);
    if (_currentView) _currentView->SetAsUnlocked();
    RefreshFooter();
}

void StoryViewPresenter::ShowStoreModal() {
    ShopButtonClicked();
    TriggerOnCloseClicked();
}

void StoryViewPresenter::RestoreButtonClickedHandler() {
    if (!_currentView || !_currentPlaceable) return;
    LockInput(true);
    _currentView->SetupCurrencyImpactController(*this);
    _scrollRect->StopMovement();
    const Vec2 from = _scrollRootToResetCoords->Position();
    _tweens.push_back(
        Tweens::Value(this, 0.0f, 1.0f, 0.2f,
                      [this, from](float t) { _scrollRootToResetCoords->SetPosition(from + (Vec2(0) - from) * t); })
            .SetEase(Ease::InOutSine)
            .OnComplete(this, [this] {
                if (!_currentView || !_currentPlaceable) return;
                // Only what the restoring spends leaves the balance: the lesson's stand-in wonder is a gift, so no
                // star flies and none is counted off.
                const PBGame::PBTiersProgression price = FakeWonder::IsFakePlaceable(*_currentPlaceable)
                                                             ? PBGame::PBTiersProgression{}
                                                             : _currentPlaceable->TiersCurrenciesPrice;
                const PBGame::PBTiersProgression balance = _tiersBalance;
                _currentView->AnimateRestoredHighlight();
                if (price.Classic > 0) {
                    FlyStars("classic", price.Classic, "restore_bronze", _bronzeRestoreAnimationDelay);
                    _currentView->AnimateStarProgress(0, _bronzeRestoreAnimationDelay);
                    StartBalanceDecreasingAnimation(*_bronzeStarsNumber, balance.Classic,
                                                    balance.Classic - price.Classic, _bronzeRestoreAnimationDelay);
                }
                if (price.Medium > 0) {
                    FlyStars("medium", price.Medium, "restore_silver", _silverRestoreAnimationDelay);
                    _currentView->AnimateStarProgress(1, _silverRestoreAnimationDelay);
                    StartBalanceDecreasingAnimation(*_silverStarsNumber, balance.Medium, balance.Medium - price.Medium,
                                                    _silverRestoreAnimationDelay);
                }
                if (price.Difficult > 0) {
                    FlyStars("hard", price.Difficult, "restore_gold", _goldRestoreAnimationDelay);
                    _currentView->AnimateStarProgress(2, _goldRestoreAnimationDelay);
                    StartBalanceDecreasingAnimation(*_goldStarsNumber, balance.Difficult,
                                                    balance.Difficult - price.Difficult, _goldRestoreAnimationDelay);
                }
                const bool bronzeOnly = price.Medium <= 0 && price.Difficult <= 0;
                const float length = _restoreAnimationLength - (bronzeOnly ? _goldRestoreAnimationDelay : 0);
                CallAfter(this, length, [this, uid = _currentPlaceable->Uid()] {
                    LockInput(false);
                    _mapPlaceableManager->StartConstruction(uid, _shouldFocus);
                    TriggerOnCloseClicked();
                });
            }));
}

void StoryViewPresenter::FlyStars(const std::string& currency, int count, const std::string& path, float delay) {
    if (count <= 0) return;
    auto flight = std::make_shared<SpecifiedTransformPathAnimateCurrencyCommand>();
    flight->Init(
        currency, this, _vibrationsWrapper, _restoreStarsSettings.Shared(), count, {},
        [this](const std::string& pathUid, int coinIndex, int renderCount, Vec3 position) {
            CurrencyCoinHit(pathUid, coinIndex, renderCount, position);
        },
        _poolRoot, _effectRenderer);
    flight->SetupSpecificPath(path);
    CallAfter(this, delay, [this, flight] { _flights.push_back(flight); });
}

void StoryViewPresenter::Update() {
    if (!_context) return;
    std::erase_if(_flights, [this](const auto& flight) {
        if (!flight->IsFinished()) flight->Execute(*_context);
        return flight->IsFinished() && flight->Completed();
    });
}

void StoryViewPresenter::StartBalanceDecreasingAnimation(Text& label, int from, int to, float delay) {
    label.SetText(std::to_string(from));
    _tweens.push_back(
        Tweens::Value(this, 0.0f, 1.0f, _balanceUpdateAnimationLength, [label = Ref(&label), from, to](float value) {
            if (label) label->SetText(std::to_string(static_cast<int>(std::nearbyint(from + (to - from) * value))));
        }).SetDelay(_delayBeforeBalanceUpdateAnimation + delay));
}

Node* StoryViewPresenter::GetCurrencyObject(std::string_view currencyUid) {
    const auto sprites = _currencyIconsLoader->GetCurrencySprites(currencyUid);
    if (sprites.size() == 1 && !sprites.front()) {
        BDebug::LogError(LogCat::General, "Couldn't find icons for currency: {}", currencyUid);
        return nullptr;
    }
    auto* item = _currencyItemsPool->Spawn<GenericFlyingCurrencyItem>();
    if (!item) return nullptr;
    item->FrameAnimator().SetupSprites({sprites.begin(), sprites.end()});
    item->DisplayCount("");
    return &item->GetNode();
}

void StoryViewPresenter::AddReceiver(CurrencyImpactReceiver& receiver) {
    _receiversDict[receiver.PathUid()] = &receiver;
}

void StoryViewPresenter::RemoveReceiver(const CurrencyImpactReceiver& receiver) {
    const auto found = _receiversDict.find(receiver.PathUid());
    if (found != _receiversDict.end() && found->second.Get() == &receiver) _receiversDict.erase(found);
}

void StoryViewPresenter::CurrencyCoinHit(const std::string& pathUid, int coinIndex, int renderCount, Vec3 position) {
    if (pathUid.empty()) return;
    const auto found = _receiversDict.find(pathUid);
    if (found != _receiversDict.end() && found->second) found->second->Receive(coinIndex, renderCount, position);
}

void StoryViewPresenter::CollectStars() {
    _eventDispatcher->TriggerEvent(StoryFlowRequestedEvent(
        StoryFlowRequestedEventData{.FocusToWonderBeforeLevel = _focusToWonderOnMapBeforeLevel, .SkipMapFocus = true}));
    TriggerOnCloseClicked();
}

void StoryViewPresenter::InstantFinish() {
    if (_currentPlaceable) _mapPlaceableManager->InstantFinish(_currentPlaceable->Uid());
    TriggerOnCloseClicked();
}

void StoryViewPresenter::WatchAd() {
    if (_currentPlaceable && _mapPlaceableManager->TryToFinishWithAd(_currentPlaceable->Uid())) TriggerOnCloseClicked();
}

void StoryViewPresenter::CollectReward() {
    if (_currentPlaceable) _mapPlaceableManager->Inaugurate(_currentPlaceable->Uid());
    TriggerOnCloseClicked();
}

void StoryViewPresenter::UnlockNextWonder() {
    _eventDispatcher->TriggerEvent(LevelFlowRequestedEvent(false));
    TriggerOnCloseClicked();
}

void StoryViewPresenter::GoToOtherCities() {
    if (_screensBuilder->CurrenScreenType() == ScreenType::MainScreen) return TriggerOnCloseClicked();
    auto cities = _context->Resolve<IConfig>().Get<FBConfig::LocationConfig>().Values();
    std::ranges::stable_sort(cities, {}, [](const auto& city) { return city.CityOrder(); });
    for (const auto& city : cities) {
        const std::string uid(city.Uid());
        if (!_mapPlaceableManager->IsAnyIncompletedPlaceablesOnLocation(uid)) continue;
        _screensBuilder->ShowScreen(ScreenType::MainScreen, EarthScreenLocationSelectionParam(
                                                                _playerManager->CurrentLocationUid(), uid, false));
        return;
    }
    TriggerOnCloseClicked();
}

void StoryViewPresenter::ShowHideRewardButtonPressed(const MapPlaceable& placeable, Vec3 position) {
    const bool hasReward = std::ranges::any_of(placeable.Reward, [](const auto& entry) { return entry.second != 0; });
    if (!_speechBubbleShown && !hasReward) return;
    if (!_speechBubbleShown) {
        _rewardHolder->SetWorldPosition(position);
        _rewardSpeechBubble->SetupReward(CurrencyDictionary(placeable.Reward));
    }
    _rewardAnimator->ResetTrigger("Hide");
    _rewardAnimator->ResetTrigger("Show");
    _rewardAnimator->SetTrigger(_speechBubbleShown ? "Hide" : "Show");
    _speechBubbleShown = !_speechBubbleShown;
    AudioProxy::PlaySound("GenericButtonTap");
}

void StoryViewPresenter::HideRewardInfo() {
    if (!_speechBubbleShown) return;
    _rewardAnimator->ResetTrigger("Hide");
    _rewardAnimator->ResetTrigger("Show");
    _rewardAnimator->SetTrigger("Hide");
    _speechBubbleShown = false;
}

void StoryViewPresenter::EnableInfo() {
    if (_infoHolder->IsActive()) return;
    _infoOverlayButton->SetInteractable(true);
    _infoHolder->SetActive(true);
}

void StoryViewPresenter::HideInfo() {
    if (!_infoHolder->IsActive()) return;
    _infoAnimator->SetTrigger("Hide");
    _infoOverlayButton->SetInteractable(false);
    CallAfter(this, 0.25, [this] { _infoHolder->SetActive(false); });
}

void StoryModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager, _mapPlaceableManager);
}

void StoryModalController::OnShow() {
    View->SetupStarsBalance(_playerManager->Player().GetTiersCurrenciesBalance());
    const auto city = _playerManager->CurrentLocation();
    if (city) View->SetupLocation(*city);
    View->SetupJustCompletedPlaceable(_justCompletedPlaceable);
    View->SetupFocusingOnRestore(_shouldFocus);
    // Until its reveal, a new player's story holds only the tutorial's stand-in wonder.
    if (PlayerProfileLocal::IsTutorialEnabled() && FakeWonder::ShouldShowFakeWonder) {
        View->SetupCountedPlaceables(
            _mapPlaceableManager->GetPlaceablesByLocation(_playerManager->CurrentLocationUid()));
        View->SetupPlaceables({FakeWonder::FakePlaceable()});
    } else {
        View->SetupCountedPlaceables({});
        _mapPlaceableManager->UpdateAllPlaceablesOnCurrentLocations();
        View->SetupPlaceables(_mapPlaceableManager->GetPlaceablesByLocation(_playerManager->CurrentLocationUid()));
    }
    _shop = std::make_shared<Object>();
    View->ShopButtonClicked.Add(_shop, [this] { OpenShop(); });
}

void StoryModalController::OpenShop() {
    const auto store = ModalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store);
    if (!store) return;
    PurchasePath::Start("story_modal");
    store->SetupOnCloseAction(Bind(this, [this] { ShowModal(ShowMode::Delayed, ModalsTags::Iap); }));
    store->Show(StoreCategory::VIP, false, ShowMode::Delayed, ModalsTags::Iap);
}

void StoryModalController::OnHide() {
    _shop = nullptr;
    _justCompletedPlaceable = nullptr;
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
    _shouldFocus = true;
}

void StoryModalController::OnDiscard() {
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
    BaseModalsController::OnDiscard();
}

}  // namespace QFN
