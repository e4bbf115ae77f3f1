// The event widgets of the HUD's event area: the one for completion and collection events, which also plays the
// milestone rewards as the level's score lands, and the one for competitions.
#pragma once

#include <functional>

#include "economy/ui/UIWalletManager.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/currency/Balance.h"
#include "ui/framework/ScreenType.h"

namespace QFN {

class Animator;
class AlphaGroup;
class BaseNotifierWidget;
class Button;
class ClockCountdownText;
class CurrencyImpactReceiver;
class CurrencyIconsLoader;
class GameEventBase;
class GenericHudManager;
class GenericResourceProvider;
class IContext;
class IEventDispatcher;
class IGameEventManager;
class IGameEventMilestone;
class IGameEventResourceManager;
class IGameEventWithMilestones;
class ILocalizationManager;
class IModalsBuilder;
class INetworkStatusObserver;
class InputField;
class IScreensController;
class IScreensManager;
class IUIWalletManager;
class Image;
class LockManager;
class ProgressBar;
class SimpleIncrementText;
class Text;
class UnifiedGameEventWidget;
class ViewPresenter;
class WalletManager;
struct LevelRewardInterruptionEvent;

/// Adds or sets the score of the widget's event; its button shows only where cheats are built in.
class GameEventDebugPanel : public Component {
public:
    static void Describe(TypeBuilder<GameEventDebugPanel>& type);

    void Init(IContext& context, UnifiedGameEventWidget* unifiedProgressBar = nullptr);
    void Refresh(const std::string& eventUid) { _eventUid = eventUid; }
    void OnAddScoreButton();
    void OnSetScoreButton();
    void OnResetEventButton();
    /// -1 for what is not a whole number.
    [[nodiscard]] int ParseScoreInputField() const;

private:
    Ref<Button> _addScoreButton, _setScoreButton, _resetEventButton;
    Ref<InputField> _scoreInputField;
    Ref<UnifiedGameEventWidget> _unifiedProgressBar;
    Service<IGameEventManager> _gameEventManager;
    std::string _eventUid;
};

/// The milestone's prize on the unified widget, and its showcase when the milestone is reached: a single prize flies
/// across the screen, waits for a tap and opens; a gift box opens in the reward pop-up. Each is paid as one
/// transaction.
class CollectGameEventRewardController : public Component {
public:
    static void Describe(TypeBuilder<CollectGameEventRewardController>& type);

    void Init(IContext& context);
    void Refresh(const IGameEventMilestone& milestone);
    void UpdateIconsAndText(const IGameEventMilestone& milestone);
    void UpdateRewardIconVisibility(bool showSpineGiftBox, bool showRibbon);
    void HideReward();
    void PrepareScrimCanvas();
    void PrepareScrimWithGiftBox();
    void ResetScrimCanvas();
    void ResetImageState();
    void SetAnimationActiveFlag(bool active) { _isAnimationActive = active; }
    [[nodiscard]] bool IsAnimationActive() const { return _isAnimationActive; }
    [[nodiscard]] float DelayBeforeStartGiftBoxFly() const { return _delayBeforeStartGiftBoxFly; }
    [[nodiscard]] bool IsWaitingForTap() const { return _waitingForTap; }

    Routine AnimateReachedSingleGoalShowcase(const IGameEventMilestone& milestone);
    Routine WaitBeforeTap();
    Routine GiveReward(std::string eventUid, int iteratedMilestoneIndex);
    Routine LaunchRewardTransaction(std::string eventUid, CurrencyDictionary rewardDict, int milestoneIndex);
    Routine ShowcaseNextGoal(std::string eventUid, int iteratedMilestoneIndex);
    Routine PlayDelayedClip(float timer, std::string clipId);
    /// Until the animation event clears the flag, or for at most AnimationEventPatience seconds.
    Routine WaitForAnimationEvent(bool& waiting);
    static constexpr double AnimationEventPatience = 3;

    void OnAnimationEvent(const std::string& name);
    void CollectRewardButtonHandler() { _waitingForTap = false; }

private:
    void OnDestroy() override;
    [[nodiscard]] IGameEventWithMilestones* Milestones(const std::string& eventUid) const;
    [[nodiscard]] std::vector<Vec3> PathPoints(const std::vector<Ref<Node>>& path);
    void SetScrimAlpha(float alpha);

    float _reachedGoalFlyDuration = 1, _delayBeforeStartImpact = 0.75f, _delayBeforeStartGiftBoxFly = 0.75f;
    float _scrimTargetAlpha = 0.3f, _showTextDuration = 0.3f, _scrimDisappearDuration = 0.5f, _maxTimeToTap = 5;
    float _openingDuration = 0.5f, _nextGalFlyDuration = 1;
    std::vector<Ref<Node>> _transformsReachedShowcasePath, _transformsNextShowcasePath;
    Curve _reachedShowcaseCurve = Ease::InOutSine, _nextShowcaseCurve = Ease::InOutSine;

    Ref<Button> _collectRewardButton;
    Ref<Node> _scrimCanvas;
    Ref<Image> _scrimImage, _scoreIcon, _rewardIcon;
    Ref<Text> _rewardAmount;
    Ref<Animator> _rewardAnimator, _textAnimator;
    Ref<Node> _rewardImageHolder, _giftboxImageHolder, _rewardRibbonObject;

    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IGameEventManager> _gameEventManager;
    Service<GenericResourceProvider> _genericResources;
    Service<CurrencyIconsLoader> _iconsLoader;

    std::vector<Vec3> CoordsTempList;
    CurrencyDictionary RewardTempDict;
    bool _waitingForTap = false, _waitingForReachedFlyStart = false, _waitingForBackFlyStart = false;
    bool _waitingForFinalImpact = false, _isAnimationActive = false;
    Vec3 _initialHolderPosition{0};
    Ref<Node> _initialHolderParent;
};

/// What the event widgets of the map and mayor screens share: a button that opens the shown event once the level's
/// rewards have landed, its countdown, and the debug panel of cheat builds.
class GameEventHudWidgetBase : public Component {
public:
    static void Describe(TypeBuilder<GameEventHudWidgetBase>& type);

    void OnDebugButtonPressed();

protected:
    /// Resolves the event manager and the screens; shows the debug button only in cheat builds.
    void InitBase(IContext& context, UnifiedGameEventWidget* debugTarget = nullptr);
    [[nodiscard]] bool IsOnEventScreen() const;
    /// Counts the tap, and on the city map cuts the level's rewards short before the event opens.
    void OpenEventOnTap(const std::string& eventUid);
    /// Leaves the button and the countdown unbound.
    void UnbindButton();

    Ref<ClockCountdownText> _countdownText;
    Ref<Button> _button, _debugButton;
    Ref<GameEventDebugPanel> _gameEventDebugPanel;

    Service<IGameEventManager> _gameEventManager;
    Service<IScreensManager> _screensManager;
};

/// Completion and collection events on the map and mayor screens: the event's picture, the way to the current
/// milestone, its prize, the time left and a badge. A tap opens the event once the level's rewards have landed.
class UnifiedGameEventWidget : public GameEventHudWidgetBase {
public:
    static constexpr std::string_view ScoreUid = "game_event_score";

    static void Describe(TypeBuilder<UnifiedGameEventWidget>& type);

    void Init(IContext& context);
    void Refresh();
    [[nodiscard]] bool ShouldBeShown() const;
    void ButtonHandler();
    void ExpirationHandler(GameEventBase& gameEvent);
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view);
    void Dispose();
    /// Flies that many event points from nowhere, as a level's would, which starts the milestone flow.
    void DebugAnimate(const std::string& gameEventUid, int count);

    /// The milestone flow, from the score before the level's to the new one.
    Routine AnimateCollectionEvent(std::string eventUid, std::function<void()> doneCallback);
    Tween AnimProgressBarAndText(int prevScore, int curScore, int goal);
    void SetProgressBarAndText(int score, int goal);
    void CurrenciesScheduledToVisualizeHandler(const CurrencyCounts& currencies);
    void CurrenciesVisualizationStarted(const CurrencyDictionary& currencies, float delay);
    void LevelRewardInterruptionEventHandler(const LevelRewardInterruptionEvent& event);

    [[nodiscard]] GameEventBase* CurrentGameEvent() const;
    [[nodiscard]] CollectGameEventRewardController& RewardController() const { return *_rewardController; }

private:
    void Subscribe();
    void Unsubscribe();
    void FlowDone();
    void ClearFlow();

    Ref<Node> _dailyColletTarget, _otherEventsTarget;
    Ref<Image> _otherEventScoreIcon, _personageIcon;
    Ref<ProgressBar> _progressBar;
    Ref<Text> _progressText;
    Ref<CollectGameEventRewardController> _rewardController;
    Ref<BaseNotifierWidget> _notifierWidget;
    Ref<CurrencyImpactReceiver> _currencyImpactReceiver;
    Ref<SimpleIncrementText> _simpleIncrementText;
    Curve _progressBarEase = Ease::InOutCubic;
    float _progressBarAnimSpeed = 0.5f, _progressBarMinAnimDuration = 0.5f, _progressBarMaxAnimDuration = 1;

    Service<GenericHudManager> _hudManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IGameEventResourceManager> _resourceManager;
    Service<INetworkStatusObserver> _networkObserver;
    Service<LockManager> _lockManager;
    Service<WalletManager> _walletManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IModalsBuilder> _modalsBuilder;
    Service<ILocalizationManager> _localization;

    std::string _currentGameEventUid;
    std::vector<Tween> _cancelableTweens;
    bool _canceled = false;
    std::function<void()> _visualisationCompletedCallback;
    bool _currencyAnimationWillBeDisplayed = false;
};

/// Competitions on the map and mayor screens: title, icon, the way to qualification, the time left and a badge, with
/// a short feedback when competition points land on it.
class CompetitionGameEventHudWidget : public GameEventHudWidgetBase {
public:
    static void Describe(TypeBuilder<CompetitionGameEventHudWidget>& type);

    void Init(IContext& context);
    void Refresh();
    [[nodiscard]] bool ShouldBeShown() const;
    void Show();
    void Hide();
    void Animate();
    void ButtonHandler();
    void ExpirationHandler(GameEventBase& gameEvent);
    void CurrenciesScheduledHandler(const CurrencyCounts& currencies);
    void HandleScheduledToVisualize(const CurrencyCounts& currencies);
    void CurrenciesVisualizationStartedHandler(const CurrencyDictionary& currencies, float timeTillFirstLand);
    void ShowSpeechBubble();
    [[nodiscard]] bool IsFirstMapScreenEnter() const { return FirstShowSinceStart; }
    void OnHiddenAnimComplete();
    void Dispose();

    [[nodiscard]] bool IsShown() const { return _isShown; }
    [[nodiscard]] const std::string& GameEventUid() const { return _gameEventUid; }

    /// Whether no widget has been shown since the app started.
    static inline bool FirstShowSinceStart = true;

private:
    void Subscribe();
    void Unsubscribe();

    Ref<Animator> _animator, _fxAnimator;
    Ref<Text> _eventTitle, _deltaText;
    Ref<Image> _eventIcon, _eventScoreIcon;
    Ref<ProgressBar> _progressBar;
    Ref<Node> _canvas, _completionEventIcon, _competitionEventIcon;
    Ref<AlphaGroup> _canvasGroup;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    Ref<BaseNotifierWidget> _notifierWidget;
    float _progressBarAnimationDuration = 1.6f, _offsetForFX = 0.25f, _delayBeforeHideAfterCollectFx = 2.5f;
    std::string _feedbackAnimationState = "Feedback", _feedbackLockedAnimationState = "FeedbackLocked";

    Service<IUIWalletManager> _uiWalletManager;
    Service<IGameEventResourceManager> _resourceManager;
    Service<INetworkStatusObserver> _networkObserver;
    Service<LockManager> _lockManager;
    Service<ILocalizationManager> _localization;

    std::string _gameEventUid;
    bool _scoreCollectionShouldBeAnimated = false, _lockedView = false, _speechBubbleShown = false, _isShown = false;
};

}  // namespace QFN
