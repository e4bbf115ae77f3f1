#pragma once

#include <string>
#include <vector>

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "hud/FlowButtons.h"

namespace QFN {

class PassportManager;

class Animator;
class AsyncLoadableImage;
class BaseNotifierWidget;
class Button;
class ClockCountdownText;
class CurrencyDictionary;
class CurrencyIconsLoader;
class EarthLocationFocusNotifier;
class FlagsLoader;
class GenericSpeechBubble;
class IConfig;
class IGameEventManager;
class IContext;
class IController;
class IEventDispatcher;
class ILocalizationManager;
class IModalsBuilder;
class IModalsManager;
class IPlayerManager;
class IScreensBuilder;
class IScreensController;
class PassportHud;
class IScreensManager;
class IUIWalletManager;
class Image;
class LevelsOrderingManager;
class LocalizedTextPro;
class ILocationProgress;
class MapPlaceableManager;
class NotifierAggregator;
struct PlaceableInaugurationEnded;
class Text;
class UIRewardComponent;
struct LevelRewardInterruptionEvent;

/// The wonders' progress on the story button, with a call to the wonder that can be built or opened now and a star that
/// pops when a level's stars fly to the HUD.
class StarsBottomBarWidgetAnimator : public Component {
public:
    static void Describe(TypeBuilder<StarsBottomBarWidgetAnimator>& type);

    void Init(IContext& context);
    void ShowByBottomBar();
    void HideByBottomBar() { _isShown = false; }
    void AnimateCurrencyHighlight(const std::string& starCurrency);
    void AnimateCurrencyHit();
    void RefreshProgressBar();
    void SetupProgressBar(float normalizedProgress, int maxProgress);
    void AnimateWonderItemHit();
    void ShowOnCurrentScreen(bool show);
    void ShowNotifier(bool show);

private:
    void OnDestroy() override;
    void OnLevelRewardInterruption(const LevelRewardInterruptionEvent& event);
    void OnInaugurationEnded(const PlaceableInaugurationEnded& event);
    Routine WaitForStarIconThenHighlight();
    Routine PopStar();

    Ref<Node> _holder;
    Ref<Animator> _hitAnimator;
    float _currencyHitAnimationDelayBeforeHitAnimation = 0.6f;
    std::vector<Ref<Image>> _starCurrencyImages;
    Ref<Image> _progressBar;
    Ref<Text> _progressBarText;
    Ref<Node> _notifier;
    std::vector<Ref<Node>> _highlightObjects;
    Curve _fillingEase;
    float _progressBarAnimationLength = 0.5f;
    float _progressBarAnimationDelay = 0.7f;

    bool _isShown = false, _highlighted = false, _canceled = false;
    RoutineHandle _starPop;
    Tween _filling;

    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<MapPlaceableManager> _mapPlaceableManager;
};

/// The big buttons above the bottom bar on a city's map and the event maps: the next level, the city's story with its
/// wonders, and the city's completion.
class MapScreenFlowButtonsController : public ScreenFlowButtonsBase {
public:
    static void Describe(TypeBuilder<MapScreenFlowButtonsController>& type);

    void Init(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    void LevelFlowButtonHandler();
    void StoryFlowClickHandler();
    void PassportButtonHandler();
    void SpeechBubbleButtonHandler();
    void RankButtonHandler();

private:
    void OnDestroy() override { Unsubscribe(); }
    void Subscribe();
    void Unsubscribe();
    void ShowOnCityMap();
    void ShowOnEventMap();
    [[nodiscard]] std::string LevelTitleFor(const std::string& levelUid) const;
    void OnCurrenciesScheduled(const std::vector<std::pair<std::string, int>>& currencies);
    void OnCurrenciesVisualizationStarted(const CurrencyDictionary& currencies, float timeToFirstLanding);
    void OnModalShown(IController& controller);
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, class ViewPresenter* view);
    /// Runs the action once a level reward still playing on the map is cut short.
    void RunThroughRewardInterruption(std::function<void()> action);

    Ref<Button> _levelFlowButton, _storyFlowButton, _passportButton, _rankButton, _speechBubbleButton;
    Service<PassportManager> _passportManager;
    Ref<Node> _levelFlowButtonHolder, _levelButtonInProgressHolder, _levelButtonBronze100Holder, _storyFlowButtonHolder,
        _cityCompletedHolder, _rankFlowButtonHolder;
    /// The passport button with its label, which belongs to the maps alone: the globe has a passport of its own.
    Ref<Node> _passportButtonHolder;
    Ref<ClockCountdownText> _eventCountdown;
    Ref<Text> _levelProgressPercentage;
    Ref<Image> _levelProgressFilling;
    Ref<LocalizedTextPro> _levelText, _storyText;
    Ref<StarsBottomBarWidgetAnimator> _storyButtonAnimatorController;
    Ref<BaseNotifierWidget> _passportNotifierWidget;
    Ref<PassportHud> _passportHud;
    Ref<UIRewardComponent> _rewardSpeechBubble;
    Ref<GenericSpeechBubble> _speechBubble;

    IContext* _context = nullptr;
    Service<IPlayerManager> _playerManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IModalsManager> _modalsManager;
    Service<IScreensManager> _screensManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IUIWalletManager> _uiWalletManager;
    Service<NotifierAggregator> _notifierAggregator;
    Service<ILocationProgress> _locationManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    Service<ILocalizationManager> _localizationManager;
    Service<IConfig> _config;
    Service<IGameEventManager> _gameEventManager;
};

/// The buttons above the bottom bar on the globe: play the city in focus, with its flag and a look for unlocked,
/// preview and locked cities.
class GlobeScreenFlowButtonsController : public ScreenFlowButtonsBase {
public:
    static void Describe(TypeBuilder<GlobeScreenFlowButtonsController>& type);

    void Init(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void PlayButtonHandler();
    void PassportButtonHandler();

private:
    void OnDestroy() override { OnHide(); }
    void ApplyFocusedCity();

    Ref<Button> _playButton, _passportButton;
    Service<PassportManager> _passportManager;
    Ref<Node> _playButtonHolder, _passportButtonHolder, _playButtonUnlockedHolder, _playButtonPlayHolder,
        _playButtonPreviewHolder, _playButtonLockedHolder;
    std::vector<Ref<AsyncLoadableImage>> _flagImages;
    Ref<Image> _passportProgressBar;
    Ref<Text> _passportProgressText;

    Ref<EarthLocationFocusNotifier> _earthLocationFocusNotifier;
    Service<FlagsLoader> _flagsLoader;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IScreensManager> _screensManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<ILocationProgress> _locationManager;
};

}  // namespace QFN
