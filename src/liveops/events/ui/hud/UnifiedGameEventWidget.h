#pragma once

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "currency/Balance.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "liveops/events/ui/hud/CollectGameEventRewardController.h"
#include "liveops/events/ui/hud/GameEventHudWidgetBase.h"

namespace QFN {

class BaseNotifierWidget;
class CurrencyImpactReceiver;
class GameEventBase;
class GenericHudManager;
class IContext;
class IEventDispatcher;
class IGameEventResourceManager;
class ILocalizationManager;
class IModalsBuilder;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensController;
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
    void BlockHud(bool block);
    /// Ends a running flow at once and lets the HUD go; with `keepWaiter` what waits for the flow still runs.
    void AbandonFlow(bool keepWaiter);
    /// Quietly credits the milestones that the flow reached and did not pay.
    void CreditUnpaidMilestones();
    void OnDisable() override;
    void OnDestroy() override;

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
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IModalsBuilder> _modalsBuilder;
    Service<ILocalizationManager> _localization;

    std::string _currentGameEventUid;
    std::vector<Tween> _cancelableTweens;
    bool _canceled = false;
    std::function<void()> _visualisationCompletedCallback;
    bool _currencyAnimationWillBeDisplayed = false;
    bool _blockingHud = false;
    RoutineHandle _flow;
};

}  // namespace QFN
