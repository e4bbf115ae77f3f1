/*
 * Keeps one competition at a time, by uid, and shows it on the HUD. Refresh picks the event and
 * fills the view, Show and Hide play the animator, and the wallet's events tell when score is on
 * its way and when it lands. Init has to come first, since it finds the services and subscribes;
 * Dispose takes the subscriptions back.
 */
#pragma once

#include "core/context/Service.h"
#include "currency/Balance.h"
#include "economy/ui/UIWalletManager.h"
#include "liveops/events/ui/hud/GameEventHudWidgetBase.h"

namespace QFN {

class Animator;
class AlphaGroup;
class BaseNotifierWidget;
class CurrencyImpactReceiver;
class GameEventBase;
class IContext;
class IGameEventResourceManager;
class ILocalizationManager;
class INetworkStatusObserver;
class IUIWalletManager;
class Image;
class LockManager;
class ProgressBar;
class Text;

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
    // The flag is shared by all widgets of this class and falls with the first Show that passes
    // ShouldBeShown, so ask before that.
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
    // _offsetForFX is how far the hit effect runs ahead of the landing score;
    // _delayBeforeHideAfterCollectFx is the wait before the speech bubble.
    float _progressBarAnimationDuration = 1.6f, _offsetForFX = 0.25f, _delayBeforeHideAfterCollectFx = 2.5f;
    std::string _feedbackAnimationState = "Feedback", _feedbackLockedAnimationState = "FeedbackLocked";

    Service<IUIWalletManager> _uiWalletManager;
    Service<IGameEventResourceManager> _resourceManager;
    Service<INetworkStatusObserver> _networkObserver;
    Service<LockManager> _lockManager;
    Service<ILocalizationManager> _localization;

    // Empty while there is no event to show; a locked view may be shown even so.
    std::string _gameEventUid;
    // While _scoreCollectionShouldBeAnimated is set, Refresh leaves the bar short of the newest
    // points, for Animate to fill.
    bool _scoreCollectionShouldBeAnimated = false, _lockedView = false, _speechBubbleShown = false, _isShown = false;
};

}  // namespace QFN
