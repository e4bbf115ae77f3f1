#pragma once

// The count-ups that the top bar runs itself, of the stars and of an event's score, and a panel of the lives that any
// view may host.

#include <functional>
#include <string>
#include <vector>

#include "base/ImpactPreset.h"
#include "core/context/IContext.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/topbar/ExtraLives.h"
#include "engine/scene/Component.h"

namespace PBConfig {
enum class GameEventGameplayType : int;
}

namespace QFN {

class Animator;
class IEventScores;
class ILocalizationManager;
class IPlayerManager;
class ITimeController;
class IVibrationsWrapper;
class LivesManager;
class Text;
class UITimerComponent;

/// Steps the stars to spend by one when a level earned a star.
class StarsTopBarWidgetAnimator : public Component {
public:
    static void Describe(TypeBuilder<StarsTopBarWidgetAnimator>& type);

    void Init(IContext& context);
    void Animate(std::string currency, std::function<void()> onComplete);
    void SetScore(int score);

private:
    Routine CountUp(std::string currency);

    Ref<QFN::Animator> _animator;
    std::vector<Ref<Text>> _scoresText;
    float _delayBeforeAnimation = 0.3f, _additionalDelayBeforeScoreUpdate = 0.3f, _additionalDelayBeforeHiding = 0.8f;
    Service<IPlayerManager> _playerManager;
    std::function<void()> _onComplete;
};

/// Counts an event's score up point by point as its icons land.
class ScoreTopBarWidgetAnimator : public Component {
public:
    static void Describe(TypeBuilder<ScoreTopBarWidgetAnimator>& type);

    void Init(IContext& context);
    void Animate(std::string currency, int64_t delta, float timeTillFirstLand, std::function<void()> onComplete);
    /// Shows the score of the side map's or the mayor's event at once, while one of their screens shows.
    void InterruptAnimation(bool sideMapShown);
    void SetScore(int64_t score);
    void PlayEffect();

private:
    Ref<QFN::Animator> _animator;
    std::vector<Ref<Text>> _scoresText;
    float _animationDuration = 1;
    std::string _soundId = "CurrencyFlyEnd";
    ImpactPreset _hapticType = ImpactPreset::LightImpact;
    OverlayEffect _effectToSpawn = OverlayEffect::CurrencyHit;
    Ref<Node> _effectTarget;
    int64_t _lastScore = 0;

    /// One point a step from what is shown up to the event's score, `target` when it is gone.
    Routine CountUp(PBConfig::GameEventGameplayType kind, int64_t target, int64_t delta, float timeTillFirstLand,
                    std::function<void()> onComplete);

    Service<IVibrationsWrapper> _vibrations;
    Service<OverlayEffectRenderer> _effectRenderer;
    Service<IEventScores> _eventScores;
};

/// The player's lives, their surplus and the countdown, following the lives service. Hosts call Init, Show and Hide.
class LivesPanel : public Component, public ExtraLivesNotice {
public:
    static constexpr std::string_view HUD_LIVES_COUNT_FULL = "HUD_LIVES_COUNT_FULL";
    static constexpr std::string_view INF_LIVES_SYMBOL = "∞";

    static void Describe(TypeBuilder<LivesPanel>& type);

    void Init(IContext& context);
    void Show();
    void Hide();
    void RefreshLivesTexts();
    void RefreshTimer();

private:
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLivesUpdated();
    void OnFullLivesRefill();
    void CloseInfoPanel();

    Ref<Text> _livesText;
    Ref<UITimerComponent> _timerComponent;
    bool _showFullLivesMessageIfHaveExtraLives = true;
    Ref<QFN::Animator> _animator;

    Service<LivesManager> _livesManager;
    Service<ITimeController> _timeManager;
    Service<ILocalizationManager> _localizationManager;
};

}  // namespace QFN
