/*
 * Drives the large buttons over the maps and the globe. Each controller takes its services and
 * click handlers in Init, so Init has to come before OnShow, which picks the visible holders from
 * the current screen type. The map controller also steers the star widget: it shows and hides it
 * and passes on the wallet's star events, while the widget itself listens for interrupted level
 * rewards and ended inaugurations. The globe controller follows the city in focus through a
 * notifier that it takes in OnShow and drops in OnHide.
 */
#include "world/ScreenFlowButtons.h"

#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"

#include <cmath>

#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "assets/loadable/AsyncLoadable.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "assets/resources/GenericResourceProvider.h"
#include "config/IConfig.h"
#include "config_records/SocialRecords.h"
#include "config_records/TravelRecords.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "currency/Balance.h"
#include "currency/Currencies.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/MapFlowRequests.h"
#include "hud/Notifiers.h"
#include "hud/RewardInterruption.h"
#include "log/BDebug.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "ui/widgets/timers/ClockCountdownText.h"
#include "world/cities/LevelSelection.h"
#include "world/globe/EarthScreenController.h"
#include "world/narrative/StoryModal.h"
#include "world/passport/PassportHud.h"
#include "world/passport/PassportManager.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

namespace Family = DauInteractions::TapOnHud;

void StarsBottomBarWidgetAnimator::Describe(TypeBuilder<StarsBottomBarWidgetAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_holder, _hitAnimator, _currencyHitAnimationDelayBeforeHitAnimation, _starCurrencyImages, _progressBar,
                _progressBarText, _notifier, _highlightObjects, _fillingEase, _progressBarAnimationLength,
                _progressBarAnimationDelay);
    type.Optional({"_starCurrencyImages", "_highlightObjects"});
    // PopStar sets the first trigger and OnLevelRewardInterruption the second, so a renamed
    // trigger has to change there as well.
    type.NeedsTriggers("_hitAnimator", {"StarIncrement", "Hide"});
}

void StarsBottomBarWidgetAnimator::Init(IContext& context) {
    context.Inject(_currencyIconsLoader, _eventDispatcher, _playerManager, _mapPlaceableManager);
    // Each listener is removed before it is added, so that a second Init on the same widget does
    // not leave a handler registered twice.
    _eventDispatcher->RemoveListener(this, &StarsBottomBarWidgetAnimator::OnLevelRewardInterruption);
    _eventDispatcher->AddListener(this, &StarsBottomBarWidgetAnimator::OnLevelRewardInterruption);
    _eventDispatcher->RemoveListener(this, &StarsBottomBarWidgetAnimator::OnInaugurationEnded);
    _eventDispatcher->AddListener(this, &StarsBottomBarWidgetAnimator::OnInaugurationEnded);
}

void StarsBottomBarWidgetAnimator::OnDestroy() {
    // The dispatcher is still null when the widget goes away before Init, and then no listener was
    // added.
    if (!_eventDispatcher) return;
    _eventDispatcher->RemoveListener(this, &StarsBottomBarWidgetAnimator::OnLevelRewardInterruption);
    _eventDispatcher->RemoveListener(this, &StarsBottomBarWidgetAnimator::OnInaugurationEnded);
}

void StarsBottomBarWidgetAnimator::RefreshProgressBar() {
    const auto wonders = _mapPlaceableManager->GetPlaceablesByLocation(_playerManager->CurrentLocationUid());
    // With 2 of 5 wonders inaugurated the bar gets 0.4 and the text reads 2/5.
    const auto inaugurated = std::ranges::count_if(wonders, [](const auto& wonder) { return wonder->IsInaugurated(); });
    const int total = static_cast<int>(wonders.size());
    // A city without wonders shows an empty bar.
    SetupProgressBar(total == 0 ? 0 : static_cast<float>(inaugurated) / total, total);
}

void StarsBottomBarWidgetAnimator::SetupProgressBar(float normalizedProgress, int maxProgress) {
    _progressBar->fillAmount = normalizedProgress;
    // Rounds to the nearest whole because the filling tween passes values between two steps: with
    // 5 wonders, 0.48 gives 2.4 and reads 2/5, while 0.52 gives 2.6 and reads 3/5. It also absorbs
    // the small error of a fraction such as 1/3 multiplied back by 3.
    const auto done = static_cast<int>(std::nearbyint(maxProgress * normalizedProgress));
    _progressBarText->SetText(fmt::format("{}/{}", done, maxProgress));
}

// Clears the call to action, then decides from the first wonder in the list that is not
// inaugurated whether to raise it again. Setting _isShown also lets AnimateCurrencyHit play until
// HideByBottomBar clears it.
void StarsBottomBarWidgetAnimator::ShowByBottomBar() {
    _isShown = true;
    ShowNotifier(false);
    RefreshProgressBar();
    for (const auto& object : _highlightObjects)
        if (object) object->SetActive(false);
    // Has to be cleared along with the objects: AnimateWonderItemHit returns at once while the
    // flag is set, and the highlight just hidden would not come back.
    _highlighted = false;

    // Comes before the loop, so that the switch reads the states as they are after the update.
    _mapPlaceableManager->UpdateAllPlaceablesOnCurrentLocations();
    auto& player = _playerManager->Player();
    for (const auto& wonder : _mapPlaceableManager->GetPlaceablesByLocation(_playerManager->CurrentLocationUid())) {
        if (wonder->State == MapPlaceableState::Inaugurated) continue;
        switch (wonder->State) {
            case MapPlaceableState::ReadyForConstruction:
                // A wonder that the player cannot afford yet gets no highlight, and the search
                // still ends with it.
                if (wonder->IsEnoughToStartConstruction(player)) AnimateWonderItemHit();
                break;
            case MapPlaceableState::WaitingForInauguration: AnimateWonderItemHit(); break;
            // All wonders ahead of this one in the list are inaugurated, so waiting for a previous
            // one contradicts the list. That is logged and nothing is highlighted.
            case MapPlaceableState::WaitingForPreviousPlaceable:
                BDebug::LogError(LogCat::City, "Unexpected placeable state: {}, {}", wonder->Uid(),
                                 ToString(wonder->State));
                break;
            default: break;
        }
        // Stops at the first unfinished wonder. With the states Inaugurated, ReadyForConstruction
        // and WaitingForPreviousPlaceable only the second is judged, and the third, which is
        // normal there, does not reach the error above.
        return;
    }
}

void StarsBottomBarWidgetAnimator::AnimateWonderItemHit() {
    // Does nothing when the highlight is already up, or when the widget is inactive or disabled
    // and so in no state to run a routine.
    if (_highlighted || !IsActiveAndEnabled()) return;
    StartRoutine(WaitForStarIconThenHighlight());
}

// Checks once a frame until the animator's node and its parents are active, and only then reveals
// the highlight and the notifier. _highlighted is set after the wait, so it means that the
// highlight is on display, not that it was asked for.
Routine StarsBottomBarWidgetAnimator::WaitForStarIconThenHighlight() {
    while (!_hitAnimator->GetNode().IsActiveInTree()) co_await NextFrame();
    for (const auto& object : _highlightObjects)
        if (object) object->SetActive(true);
    _highlighted = true;
    ShowNotifier(true);
}

void StarsBottomBarWidgetAnimator::OnInaugurationEnded(const PlaceableInaugurationEnded&) {
    const auto wonders = _mapPlaceableManager->GetPlaceablesByLocation(_playerManager->CurrentLocationUid());
    const int total = static_cast<int>(wonders.size());
    // Without wonders the fractions below would divide by zero.
    if (total == 0) return;
    const auto done = std::ranges::count_if(wonders, [](const auto& wonder) { return wonder->IsInaugurated(); });
    // Counts on the wonder just opened being among the inaugurated ones already, so the bar starts
    // one step back: with 2 of 4 done it fills from 0.25 to 0.5.
    const float from = static_cast<float>(done - 1) / total, to = static_cast<float>(done) / total;
    // Ends a filling still under way, as two tweens would both write the bar and its text.
    _filling.Kill();
    _filling = Tweens::Value(this, from, to, _progressBarAnimationLength,
                             [this, total](float value) { SetupProgressBar(value, total); })
                   .SetDelay(_progressBarAnimationDelay)
                   .SetEase(_fillingEase);
}

// First step of a star's arrival, taken when the currencies are scheduled: it lifts an earlier
// cancellation and sets the icon that AnimateCurrencyHit pops later.
void StarsBottomBarWidgetAnimator::AnimateCurrencyHighlight(const std::string& starCurrency) {
    // Stands before the test of the loader, so the pop is allowed again even when no icon can be
    // fetched.
    _canceled = false;
    if (!_currencyIconsLoader) return;
    for (const auto& image : _starCurrencyImages)
        if (image) image->sprite = _currencyIconsLoader->GetCurrencySprite(starCurrency);
}

void StarsBottomBarWidgetAnimator::AnimateCurrencyHit() {
    // After an interrupted level reward the pop is left out until the next
    // AnimateCurrencyHighlight clears _canceled.
    if (_canceled || !_isShown || !IsActiveAndEnabled()) return;
    // The handle is kept so that an interruption during the delay can stop the routine before it
    // sets its trigger.
    _starPop = StartRoutine(PopStar());
}

Routine StarsBottomBarWidgetAnimator::PopStar() {
    // Waits 0.6 seconds unless the field is set to another value.
    co_await Seconds(_currencyHitAnimationDelayBeforeHitAnimation);
    _hitAnimator->SetTrigger("StarIncrement");
    _canceled = false;
    // Forgets the finished routine, so that a later interruption finds none to stop.
    _starPop = {};
}

void StarsBottomBarWidgetAnimator::OnLevelRewardInterruption(const LevelRewardInterruptionEvent&) {
    // The flag holds back a hit that is reported after the interruption, while stopping the
    // routine holds back one that is already waiting out its delay. Both are needed, since the two
    // events may come in either order.
    _canceled = true;
    _starPop.Stop();
    _starPop = {};
    _hitAnimator->SetTrigger("Hide");
}

void StarsBottomBarWidgetAnimator::ShowOnCurrentScreen(bool show) { _holder->SetActive(show); }

void StarsBottomBarWidgetAnimator::ShowNotifier(bool show) {
    if (_notifier) _notifier->SetActive(show);
}

void MapScreenFlowButtonsController::Describe(TypeBuilder<MapScreenFlowButtonsController>& type) {
    type.Extends<ScreenFlowButtonsBase>();
    QFN_MEMBERS(_levelFlowButton, _storyFlowButton, _passportButton, _rankButton, _speechBubbleButton,
                _levelFlowButtonHolder, _levelButtonInProgressHolder, _levelButtonBronze100Holder,
                _storyFlowButtonHolder, _cityCompletedHolder, _rankFlowButtonHolder, _eventCountdown,
                _levelProgressPercentage, _levelProgressFilling, _levelText, _storyText, _storyButtonAnimatorController,
                _passportNotifierWidget, _rewardSpeechBubble, _speechBubble, _passportHud, _passportButtonHolder);
    // A field moved into this list needs a null check at each use, as the ones already in it have.
    type.Optional({"_passportButton", "_rankButton", "_rankFlowButtonHolder", "_eventCountdown",
                   "_passportNotifierWidget", "_passportHud", "_passportButtonHolder"});
    type.NeedsSounds({"GenericButtonTap"});
    type.NeedsTexts({"LEVEL_FLOW_BUTTON_TITLE", "LEVEL_FLOW_BUTTON_TITLE_VIP"});
}

void MapScreenFlowButtonsController::Init(IContext& context) {
    _context = &context;
    context.Inject(_playerManager, _modalsBuilder, _modalsManager, _screensManager, _eventDispatcher,
                   _notifierAggregator, _locationManager, _levelsOrderingManager, _localizationManager, _config);
    context.Inject(_passportManager);
    // These two services may be absent: the wallet events are then not subscribed, and the event
    // map and the rank button do nothing.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _storyButtonAnimatorController->Init(context);
    ReplaceOnClick(_levelFlowButton.Get(), this, &MapScreenFlowButtonsController::LevelFlowButtonHandler);
    ReplaceOnClick(_storyFlowButton.Get(), this, &MapScreenFlowButtonsController::StoryFlowClickHandler);
    if (_passportButton)
        ReplaceOnClick(_passportButton.Get(), this, &MapScreenFlowButtonsController::PassportButtonHandler);
    ReplaceOnClick(_speechBubbleButton.Get(), this, &MapScreenFlowButtonsController::SpeechBubbleButtonHandler);
    if (_rankButton) ReplaceOnClick(_rankButton.Get(), this, &MapScreenFlowButtonsController::RankButtonHandler);
    if (_passportNotifierWidget)
        _passportNotifierWidget->Init(_notifierAggregator->GetNotifierByType(NotifierType::PassportNotifier));
    if (_passportHud) _passportHud->Init(context);
    _rewardSpeechBubble->Init(context);
    // Comes last, because the wallet handlers call the star widget, which has been through its own
    // Init by now.
    Subscribe();
}

void MapScreenFlowButtonsController::Subscribe() {
    // Clears the handlers of an earlier Init first, so that one event does not run a handler
    // twice.
    Unsubscribe();
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.Add(
            this, &MapScreenFlowButtonsController::OnCurrenciesScheduled);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.Add(
            this, &MapScreenFlowButtonsController::OnCurrenciesVisualizationStarted);
    }
    _modalsManager->ModalShown.Add(this, &MapScreenFlowButtonsController::OnModalShown);
    _screensManager->OnScreenChanged.Add(this, &MapScreenFlowButtonsController::OnScreenChanged);
}

// Also runs from OnDestroy, perhaps before any Init, so it tests the modals and screens managers,
// which Subscribe uses without a test.
void MapScreenFlowButtonsController::Unsubscribe() {
    if (_uiWalletManager) {
        _uiWalletManager->CurrenciesScheduledToVisualizeEvent.RemoveAll(this);
        _uiWalletManager->CurrenciesVisualizationStartedEvent.RemoveAll(this);
    }
    if (_modalsManager) _modalsManager->ModalShown.RemoveAll(this);
    if (_screensManager) _screensManager->OnScreenChanged.RemoveAll(this);
}

void MapScreenFlowButtonsController::OnShow() {
    // Starts from a state with everything hidden. The methods called below switch holders on but
    // not off, so whenever one of them returns early, the holders it did not reach stay hidden.
    for (const auto& holder : {_levelFlowButtonHolder, _storyFlowButtonHolder, _cityCompletedHolder,
                               _rankFlowButtonHolder, _levelButtonBronze100Holder, _levelButtonInProgressHolder})
        if (holder) holder->SetActive(false);
    if (_eventCountdown) {
        // Undoes the Init of an earlier event map before the countdown may be set up for another
        // event.
        _eventCountdown->Uninit();
        _eventCountdown->SetActive(false);
    }
    const ScreenType screen = _screensManager->GetCurrentScreenType();
    // HasAny reads the screen type as a set of flags, so Map can stand for several screens, while
    // the switch below compares whole values.
    if (_passportButtonHolder) _passportButtonHolder->SetActive(HasAny(screen, ScreenType::Map));
    switch (screen) {
        case ScreenType::MapScreen: return ShowOnCityMap();
        case ScreenType::SideMapScreen:
        case ScreenType::MayorScreen: return ShowOnEventMap();
        default: return;
    }
}

// Chooses one of three looks by the city's stages: completed, progress with the completion reward,
// or the next level to play. A city with good at 100 and best at 40 gets the second one.
void MapScreenFlowButtonsController::ShowOnCityMap() {
    const auto city = _playerManager->CurrentLocation();
    if (!city) return;
    const ILocation::StagesProgress progress = city->GetStagesProgress();
    // Tested before good: a city with both at 100 would otherwise take the progress look and never
    // show as completed.
    if (progress.best >= 100) return _cityCompletedHolder->SetActive(true);

    if (progress.good >= 100) {
        _levelProgressPercentage->SetText(fmt::format("{}%", progress.Percent()));
        _levelProgressFilling->fillAmount = progress.Fraction();
        CurrencyDictionary reward;
        for (const auto& [uid, amount] : city->CompletionReward()) reward[uid] = amount;
        _rewardSpeechBubble->SetupReward(reward);
        _levelButtonBronze100Holder->SetActive(true);
    } else {
        const std::string level = LevelSelectionHelper::GetHighestNonPassedLevel(*city);
        // A city that is only previewed has no level to play yet.
        if (level.empty()) return;
        _levelText->SetTextId(_levelsOrderingManager->VipHashset().contains(level) ? "LEVEL_FLOW_BUTTON_TITLE_VIP"
                                                                                   : "LEVEL_FLOW_BUTTON_TITLE",
                              {LevelTitleFor(level)});
        _levelButtonInProgressHolder->SetActive(true);
    }
    // Shared by the progress and next-level looks. A completed city, and one without a level to
    // play, have returned above and show neither the level button nor the story button.
    _levelFlowButtonHolder->SetActive(true);
    _storyText->FormatSetArgs({std::to_string(city->CityOrder())});
    _storyFlowButtonHolder->SetActive(true);
    // Called after the holder is switched on: a widget beneath a hidden holder does not count as
    // active, and AnimateWonderItemHit would then skip the highlight.
    _storyButtonAnimatorController->ShowByBottomBar();
}

// Joins two tables for a VIP level: the trading card with this LevelUid gives a uid, and the
// HelpingHandsConfig record under the same uid gives the text id of the name.
std::string MapScreenFlowButtonsController::LevelTitleFor(const std::string& levelUid) const {
    if (!_levelsOrderingManager->VipHashset().contains(levelUid)) return _levelsOrderingManager->GetLevelName(levelUid);
    // A card level without its records shows the level's own name.
    for (const auto& [uid, card] : _config->Get<PBConfig::TradingCardConfig>()) {
        if (card->LevelUid != levelUid) continue;
        if (const auto hands = _config->GetFromDictionary<PBConfig::HelpingHandsConfig>(uid))
            return _localizationManager->getLocalizedText(hands->NameTextId);
        // The first card with this level decides; later cards are not tried when its record is
        // missing.
        break;
    }
    return _levelsOrderingManager->GetLevelName(levelUid);
}

void MapScreenFlowButtonsController::ShowOnEventMap() {
    auto* sideMap =
        _gameEventManager ? dynamic_cast<SideMapGameEvent*>(_gameEventManager->GetCurrentSideMapEvent()) : nullptr;
    // The cast gives null for no event as well as for one of another kind. The buttons then stay
    // hidden, as OnShow left them.
    if (!sideMap) return;
    // The round is shown one higher than it is stored, so a CurrentRound of 0 reads as 1.
    _levelText->SetTextId("GAMEEVENT_ENDGAMEEVENT_ROUND", {Data(sideMap->CurrentRound() + 1)});
    // Once the event has ended there is no level button, but the countdown and the rank button
    // below are still set up.
    if (!sideMap->IsEnded()) {
        _levelFlowButtonHolder->SetActive(true);
        _levelButtonInProgressHolder->SetActive(true);
    }
    if (sideMap->GameplayType() == GameEventGameplayType::Mayor && _eventCountdown) {
        // The countdown receives a callback that holds the bare event pointer, so it must not be
        // asked after the event is gone. OnHide and the next OnShow both call Uninit on it.
        _eventCountdown->Init(*_localizationManager, sideMap,
                              [sideMap](const std::string& argument) { return sideMap->GetTimeLeft(argument); });
        _eventCountdown->GetNode().SetActive(true);
    }
    if (_rankFlowButtonHolder) _rankFlowButtonHolder->SetActive(true);
}

void MapScreenFlowButtonsController::OnHide() {
    // Only clears the widget's _isShown, which makes it ignore later star hits. The holders keep
    // their state until the next OnShow resets them.
    _storyButtonAnimatorController->HideByBottomBar();
    _speechBubble->HideSpeechBubble();
    if (_eventCountdown) _eventCountdown->Uninit();
}

void MapScreenFlowButtonsController::RunThroughRewardInterruption(std::function<void()> action) {
    RunAfterLevelReward(*_screensManager, this, std::move(action));
}

// The sound and the analytics belong to the tap itself and come at once; only the request goes
// through the reward interruption. The level is not started here: the event leaves that to its
// listeners.
void MapScreenFlowButtonsController::LevelFlowButtonHandler() {
    AudioProxy::PlaySound("GenericButtonTap");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Level, ""));
    RunThroughRewardInterruption([this] { _eventDispatcher->TriggerEvent(LevelFlowRequestedEvent(false)); });
}

void MapScreenFlowButtonsController::StoryFlowClickHandler() {
    AudioProxy::PlaySound("GenericButtonTap");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Story, ""));
    Analytics::LogEvent(StoryEngagementEvent());
    // Opening the story goes the same way as a level request, so the modal is not created while a
    // level reward still has to be cut short.
    RunThroughRewardInterruption([this] {
        _modalsBuilder->CreateModalView<StoryModalController>(ModalsType::Story)
            ->ShowModal(ShowMode::Delayed, ModalsTags::Quest);
    });
}

void MapScreenFlowButtonsController::PassportButtonHandler() {
    // The passport HUD, when the layout has one, takes over the whole tap; otherwise the passport
    // opens on the tab of the current city.
    if (_passportHud) return _passportHud->ButtonHandler();
    if (_passportManager) _passportManager->ShowCityTab(_playerManager->CurrentLocationUid());
}

void MapScreenFlowButtonsController::SpeechBubbleButtonHandler() { _speechBubble->ToggleSpeechBubble(); }

void MapScreenFlowButtonsController::RankButtonHandler() {
    if (!_gameEventManager) return;
    // Only a side map event that is also a competition has a leaderboard to open; for another kind
    // the tap has no effect.
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(_gameEventManager->GetCurrentSideMapEvent()))
        _gameEventManager->ShowLeaderboardModal(*competition, ShowMode::Delayed);
}

void MapScreenFlowButtonsController::OnCurrenciesScheduled(const std::vector<std::pair<std::string, int>>& currencies) {
    // The first star currency with an amount of at least 1 supplies the icon, so entries of 0 or
    // below and other currencies are passed over.
    const auto star = std::ranges::find_if(currencies, [](const auto& entry) {
        return entry.second >= 1 && WalletResources::IsStarCurrency(entry.first);
    });
    if (star != currencies.end() && _storyButtonAnimatorController)
        _storyButtonAnimatorController->AnimateCurrencyHighlight(star->first);
}

// Second step of a star's arrival, after OnCurrenciesScheduled has set the icon. The time to the
// first landing is ignored here: the pop is timed by the widget's own delay field.
void MapScreenFlowButtonsController::OnCurrenciesVisualizationStarted(const CurrencyDictionary& currencies, float) {
    const bool hasStar = std::ranges::any_of(currencies, [](const auto& entry) {
        return entry.second >= 1 && WalletResources::IsStarCurrency(entry.first);
    });
    if (hasStar && _storyButtonAnimatorController) _storyButtonAnimatorController->AnimateCurrencyHit();
}

// Together with OnScreenChanged and OnHide this closes a bubble that the player opened and left
// open.
void MapScreenFlowButtonsController::OnModalShown(IController&) { _speechBubble->HideSpeechBubble(); }

void MapScreenFlowButtonsController::OnScreenChanged(ScreenType, IScreensController*, ViewPresenter*) {
    _speechBubble->HideSpeechBubble();
}

void GlobeScreenFlowButtonsController::Describe(TypeBuilder<GlobeScreenFlowButtonsController>& type) {
    type.Extends<ScreenFlowButtonsBase>();
    QFN_MEMBERS(_playButton, _passportButton, _playButtonHolder, _passportButtonHolder, _playButtonUnlockedHolder,
                _playButtonPlayHolder, _playButtonPreviewHolder, _playButtonLockedHolder, _flagImages,
                _passportProgressBar, _passportProgressText);
    type.Optional({"_passportButton", "_passportButtonHolder", "_passportProgressBar", "_passportProgressText"});
    type.NeedsSounds({"GenericButtonTap"});
}

void GlobeScreenFlowButtonsController::Init(IContext& context) {
    // Unlike the map's controller, this one subscribes to nothing in Init: the notifier it listens
    // to belongs to the globe's screen controller and is reached only in OnShow.
    context.Inject(_modalsBuilder, _screensManager, _screensBuilder, _locationManager, _flagsLoader, _passportManager);
    ReplaceOnClick(_playButton.Get(), this, &GlobeScreenFlowButtonsController::PlayButtonHandler);
    if (_passportButton)
        ReplaceOnClick(_passportButton.Get(), this, &GlobeScreenFlowButtonsController::PassportButtonHandler);
}

void GlobeScreenFlowButtonsController::OnShow() {
    const bool onGlobe = _screensManager->GetCurrentScreenType() == ScreenType::MainScreen;
    _playButtonHolder->SetActive(onGlobe);
    if (_passportButtonHolder) _passportButtonHolder->SetActive(onGlobe && _passportManager);
    if (onGlobe && _passportManager) {
        int start = 0, current = 0, most = 0;
        _passportManager->GetRankQuestProgress(start, current, most);
        // The bar measures the way from start to most, while the text shows the plain numbers:
        // start 10, current 14 and most 20 fill 0.4 and read 14/20. When most equals start the bar
        // stays empty, which avoids a division by zero, and the clamp holds values outside the
        // range at the ends.
        if (_passportProgressBar)
            _passportProgressBar->fillAmount =
                most == start ? 0 : std::clamp(static_cast<float>(current - start) / (most - start), 0.f, 1.f);
        if (_passportProgressText) _passportProgressText->SetText(fmt::format("{}/{}", current, most));
    }
    if (!onGlobe) return;
    if (auto* globe = dynamic_cast<EarthScreenController*>(_screensManager->GetCurrentController())) {
        // Drops the subscription of an earlier show while the old notifier is still known; after
        // the next line it could no longer be removed.
        OnHide();
        _earthLocationFocusNotifier = &globe->EarthLocationFocusNotifier;
        _earthLocationFocusNotifier->LocationFocused.Add(this, &GlobeScreenFlowButtonsController::ApplyFocusedCity);
        // Draws the city that is in focus right now, which would otherwise wait for the next focus
        // event.
        ApplyFocusedCity();
    }
}

void GlobeScreenFlowButtonsController::ApplyFocusedCity() {
    std::string city = _earthLocationFocusNotifier ? _earthLocationFocusNotifier->CurrentlyFocusedLocation : "";
    // With no city in focus the flag and the look are those of "paris". This is for display alone:
    // PlayButtonHandler leaves the choice of city to the notifier.
    if (city.empty()) city = "paris";
    // The city's flag, as every other view of the city shows it.
    if (const auto flag = _flagsLoader ? _flagsLoader->GetFlagByLocationUid(city) : nullptr)
        for (const auto& image : _flagImages)
            if (image) image->Show(flag);
    // Hides all four looks first, since the branches below only switch on. When the focus moves
    // from a locked city to an unlocked one, the locked look would otherwise stay visible.
    for (const auto& look :
         {_playButtonUnlockedHolder, _playButtonPlayHolder, _playButtonPreviewHolder, _playButtonLockedHolder})
        look->SetActive(false);
    // Unlocked and preview cities share one outer holder and differ in the one shown with it; a
    // locked city uses its own holder alone. Unlocked is asked first and so wins when both answers
    // are yes.
    if (_locationManager->IsLocationUnlocked(city)) {
        _playButtonPlayHolder->SetActive(true);
        _playButtonUnlockedHolder->SetActive(true);
    } else if (_locationManager->IsLocationAvailableForPreview(city)) {
        _playButtonPreviewHolder->SetActive(true);
        _playButtonUnlockedHolder->SetActive(true);
    } else {
        _playButtonLockedHolder->SetActive(true);
    }
}

// Runs on hiding, on destruction and at the start of each new subscription, so it has to bear
// repeated calls: a null reference means that nothing is subscribed.
void GlobeScreenFlowButtonsController::OnHide() {
    if (_earthLocationFocusNotifier) _earthLocationFocusNotifier->LocationFocused.RemoveAll(this);
    _earthLocationFocusNotifier = nullptr;
}

void GlobeScreenFlowButtonsController::PlayButtonHandler() {
    // A tap that arrives when the builder reports another screen is dropped whole, without sound
    // or analytics.
    if (_screensBuilder->CurrenScreenType() != ScreenType::MainScreen) return;
    AudioProxy::PlaySound("GenericButtonTap");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Play, ""));
    // The tap is passed on whichever look the button has, so it is up to the notifier what happens
    // for a locked city.
    if (_earthLocationFocusNotifier) _earthLocationFocusNotifier->TryToEnterFocusedCity();
}

void GlobeScreenFlowButtonsController::PassportButtonHandler() {
    if (_screensBuilder->CurrenScreenType() != ScreenType::MainScreen || !_passportManager) return;
    AudioProxy::PlaySound("GenericButtonTap");
    Analytics::LogEvent(DauInteractionsEvent(Family::Name, Family::Globe, Family::Passport));
    // Opens the Info tab, whereas the map's passport button without a HUD goes to the tab of the
    // current city.
    _passportManager->ShowPassportModal(PassportTab::Info, nullptr, std::string(PassportManager::PassportTag),
                                        ShowMode::Delayed);
}

}  // namespace QFN
