/*
 * Runs the number animations of the top bar and a panel of lives. The two count-ups are routines:
 * `Animate` prepares the texts, then `CountUp` waits and steps the number, and calls `onComplete`
 * when it runs to its end. For scores, `_lastScore` is the shared state, both what is displayed
 * and where the count goes on from. The lives panel holds no count of its own: it redraws from the
 * lives manager on its events and at each show, so `Init` has to come before it can display
 * anything.
 */
#include "economy/ui/topbar/TopBarAnimators.h"

#include "account/player/IPlayerManager.h"
#include "config_records/EventRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/lives/LivesManager.h"
#include "economy/ui/IEventScores.h"
#include "economy/ui/topbar/TopBar.h"
#include "economy/ui/topbar/TopBarWidgets.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

// Stars

void StarsTopBarWidgetAnimator::Describe(TypeBuilder<StarsTopBarWidgetAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _scoresText, _delayBeforeAnimation, _additionalDelayBeforeScoreUpdate,
                _additionalDelayBeforeHiding);
    type.Optional({"_animator"});
    // `CountUp` passes the currency string straight on as the trigger, so these names have to
    // match the currencies given to `Animate`.
    type.NeedsTriggers("_animator", {"classic", "medium", "hard"});
}

void StarsTopBarWidgetAnimator::Init(IContext& context) { context.Inject(_playerManager); }

void StarsTopBarWidgetAnimator::SetScore(int score) {
    for (Text* text : _scoresText)
        if (text) text->SetText(std::to_string(score));
}

void StarsTopBarWidgetAnimator::Animate(std::string currency, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    StartRoutine(CountUp(std::move(currency)));
}

// With 12 stars in the balance and the default delays, it shows 11, fires the trigger after 0.3 s,
// shows 12 at 0.6 s and completes at 1.4 s. The currency is taken by value because the routine
// outlives the call that started it.
Routine StarsTopBarWidgetAnimator::CountUp(std::string currency) {
    // The star that lands is already in the balance: the count steps up to it by one.
    const int stars = _playerManager ? StarsToSpend(*_playerManager) : 0;
    SetScore(stars - 1);
    co_await Seconds(_delayBeforeAnimation);
    if (_animator) _animator->SetTrigger(currency);
    co_await Seconds(_additionalDelayBeforeScoreUpdate);
    SetScore(stars);
    co_await Seconds(_additionalDelayBeforeHiding);
    // The member is emptied before the call, so a callback that starts another `Animate` keeps the
    // new callback it stores.
    if (auto done = std::exchange(_onComplete, {})) done();
}

// Event scores

void ScoreTopBarWidgetAnimator::Describe(TypeBuilder<ScoreTopBarWidgetAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _scoresText, _animationDuration, _soundId, _hapticType, _effectToSpawn, _effectTarget);
    type.Optional({"_animator", "_effectTarget"});
    type.SoundNames({"_soundId"});
    type.NeedsTriggers("_animator", {"Pressed"});
}

void ScoreTopBarWidgetAnimator::Init(IContext& context) {
    context.Inject(_eventScores);
    // These two may be absent, hence the null checks in `PlayEffect`.
    _vibrations = context.TryResolve<IVibrationsWrapper>();
    _effectRenderer = context.TryResolve<OverlayEffectRenderer>();
}

// Text and `_lastScore` change together here; the count-up reads the latter as its position, so
// writing the texts directly would put them out of step.
void ScoreTopBarWidgetAnimator::SetScore(int64_t score) {
    _lastScore = score;
    for (Text* text : _scoresText)
        if (text) text->SetText(std::to_string(score));
}

void ScoreTopBarWidgetAnimator::Animate(std::string currency, int64_t delta, float timeTillFirstLand,
                                        std::function<void()> onComplete) {
    if (currency != "side_map_event_score" && currency != "mayor_event_score") {
        BDebug::LogError(LogCat::Hud, "Can't find event for {} currency", currency);
        return;
    }
    // Without an event nothing runs and onComplete is dropped.
    const auto kind =
        currency == "side_map_event_score" ? GameEventGameplayType::SideMap : GameEventGameplayType::Mayor;
    const std::optional<int> score = _eventScores ? _eventScores->ActiveScore(kind) : std::nullopt;
    // When the score is already displayed there is nothing to count, and `onComplete` is not
    // called in this case either.
    if (!score || _lastScore == *score) return;
    StopRoutines();
    // Steps back to the number before the reward: a score of 120 with a delta of 20 starts at 100.
    // It follows `StopRoutines`, so an older count cannot move the number on from there.
    SetScore(*score - delta);
    _eventScores->ClearScoreToShow(kind);
    StartRoutine(CountUp(kind, *score, delta, timeTillFirstLand, std::move(onComplete)));
}

Routine ScoreTopBarWidgetAnimator::CountUp(GameEventGameplayType kind, int64_t target, int64_t delta,
                                           float timeTillFirstLand, std::function<void()> onComplete) {
    co_await Seconds(timeTillFirstLand);
    // A delta of 4 over 1 s gives 0.25 s a point. A delta of zero or less would make the division
    // meaningless; the start is then at or above the target, and the loop normally has nothing to
    // do.
    const float step = delta > 0 ? _animationDuration / static_cast<float>(delta) : 0;
    // What the event gains while the count runs is counted on to; an event that is gone keeps its last score.
    const auto reached = [&] {
        if (const std::optional<int> now = _eventScores ? _eventScores->ActiveScore(kind) : std::nullopt) target = *now;
        return _lastScore >= target;
    };
    while (!reached()) {
        SetScore(_lastScore + 1);
        PlayEffect();
        // No wait follows the last point, so four points at 0.25 s end 0.75 s after the first.
        // Points gained meanwhile keep the same step and lengthen the count.
        if (!reached()) co_await Seconds(step);
    }
    if (onComplete) onComplete();
}

// Stops a running count in every case, and its `onComplete` is then not called. With
// `sideMapShown` false the number stays where the count had got to; otherwise it jumps to the side
// map's score with a single press, without sound, haptics or effect.
void ScoreTopBarWidgetAnimator::InterruptAnimation(bool sideMapShown) {
    StopRoutines();
    const std::optional<int> score = sideMapShown && _eventScores ? _eventScores->SideMapScore() : std::nullopt;
    if (!score || _lastScore == *score) return;
    if (_animator) _animator->SetTrigger("Pressed");
    SetScore(*score);
    _eventScores->ClearSideMapScoreToShow();
}

void ScoreTopBarWidgetAnimator::PlayEffect() {
    if (_animator) _animator->SetTrigger("Pressed");
    AudioProxy::PlaySound(_soundId);
    if (_vibrations) _vibrations->PlayHaptic(_hapticType);
    if (_effectToSpawn != OverlayEffect::None && _effectRenderer && _effectTarget)
        _effectRenderer->SpawnEffect(_effectToSpawn, _effectTarget->WorldPosition());
}

// The lives panel

void LivesPanel::Describe(TypeBuilder<LivesPanel>& type) {
    type.Extends<Component>();
    type.Extends<ExtraLivesNotice>();
    QFN_MEMBERS(_livesText, _timerComponent, _showFullLivesMessageIfHaveExtraLives);
    type.NeedsTexts({"HUD_LIVES_COUNT_FULL"});
}

void LivesPanel::OnWake() {
    _animator = GetNode().Get<QFN::Animator>();
    if (_animator) _animator->SetEnabled(true);
}

void LivesPanel::Init(IContext& context) {
    // On a repeated `Init` the handlers come off first, while `_livesManager` still points to the
    // manager that holds them.
    if (_livesManager) OnDestroy();
    context.Inject(_livesManager, _timeManager, _localizationManager);
    _livesManager->LifeCountChangeEvent.Add(this, &LivesPanel::OnLivesUpdated);
    _livesManager->LifeRefillScheduledEvent.Add(this, &LivesPanel::RefreshTimer);
    _livesManager->LivesFullyRefilledEvent.Add(this, &LivesPanel::OnFullLivesRefill);
    RefreshLivesTexts();
    RefreshTimer();
}

void LivesPanel::OnDestroy() {
    if (!_livesManager) return;
    _livesManager->LifeCountChangeEvent.Remove(this, &LivesPanel::OnLivesUpdated);
    _livesManager->LifeRefillScheduledEvent.Remove(this, &LivesPanel::RefreshTimer);
    _livesManager->LivesFullyRefilledEvent.Remove(this, &LivesPanel::OnFullLivesRefill);
}

void LivesPanel::OnLivesUpdated() {
    RefreshLivesTexts();
    RefreshTimer();
}

void LivesPanel::OnFullLivesRefill() {
    if (_timerComponent) _timerComponent->SetActive(false);
    RefreshLivesTexts();
}

// With a maximum of 5, 3 lives show "3"; 5 show the full text; 7 show the full text or, with the
// flag off, "5", and pass on a surplus of 2. Below the maximum the surplus is negative, and
// unlimited lives pass 0.
void LivesPanel::RefreshLivesTexts() {
    if (!_livesText) {
        BDebug::LogError(LogCat::Hud, "_livesText field is missing!");
        return;
    }
    if (!_livesManager) return;
    int extra = 0;
    if (_livesManager->IsInfiniteLivesActive()) {
        _livesText->SetText(INF_LIVES_SYMBOL);
    } else {
        const int lives = _livesManager->GetNumberOfLives(), most = _livesManager->MaxLives();
        const bool full = lives == most || (lives > most && _showFullLivesMessageIfHaveExtraLives);
        _livesText->SetText(full && _localizationManager ? _localizationManager->getLocalizedText(HUD_LIVES_COUNT_FULL)
                                                         : std::to_string(std::min(lives, most)));
        extra = lives - most;
    }
    ShowExtraLives(extra);
}

void LivesPanel::RefreshTimer() {
    if (!_livesManager) {
        if (_timerComponent) _timerComponent->SetActive(false);
        return;
    }
    RefreshLivesCountdown(*_livesManager, _timeManager, _timerComponent);
}

void LivesPanel::Show() {
    if (_animator) {
        // Clears a hide still waiting, so that the two opposite triggers are not pending together;
        // `Hide` does the reverse.
        _animator->ResetTrigger("Hide");
        _animator->SetTrigger("Show");
    }
    RefreshLivesTexts();
    RefreshTimer();
}

void LivesPanel::Hide() {
    if (_animator) {
        _animator->ResetTrigger("Show");
        _animator->SetTrigger("Hide");
    }
    if (_additionalLivesInfoPanel && _additionalLivesInfoPanelAnimator && _additionalLivesInfoPanel->IsActiveInTree())
        _additionalLivesInfoPanelAnimator->Play(_additionalLivesInfoPanelDisabledAnimState);
}

void LivesPanel::OnDisable() { CloseInfoPanel(); }

void LivesPanel::CloseInfoPanel() {
    // The state is played before the node is switched off, since the check needs it active in the
    // tree. Unlike `Hide`, this also deactivates the info panel.
    if (_additionalLivesInfoPanelAnimator && _additionalLivesInfoPanel && _additionalLivesInfoPanel->IsActiveInTree())
        _additionalLivesInfoPanelAnimator->Play(_additionalLivesInfoPanelDisabledAnimState);
    if (_additionalLivesInfoPanel) _additionalLivesInfoPanel->SetActive(false);
}

}  // namespace QFN
