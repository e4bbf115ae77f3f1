/*
 * Turns the super boost system's progress into stars that fly to a round bar, and a press on the
 * full meter into a star that flies to a board cell. Progress events launch stars, and a landing
 * star starts the bar's tween; the boost itself is likewise applied on landing, not on the press.
 * InitializeByContext must run before the other calls, and Show and Hide attach and detach the
 * progress events. Update watches AllowedToUse and passes its changes to the animator.
 */
#include "level/views/SuperBoostPanelController.h"

#include "level/ITutorialManager.h"

#include <numbers>

#include "account/level/Level.h"
#include "assets/pools/GoPool.h"
#include "board/render/IGridController.h"
#include "board/render/RendererContainers.h"
#include "board/render/fx/FxRenderer.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IEventDispatcher.h"
#include "core/motion/FlyAnimators.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "level/boosters/ExtraBoostersHelper.h"
#include "level/boosters/SuperBoostEvents.h"
#include "level/boosters/SuperBoostSystem.h"
#include "level/helpinghands/HelpingHandsEvents.h"
#include "log/BDebug.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"

namespace QFN {
namespace {

/// A star that is lost on its way still goes back to its pool.
constexpr float StarLifetime = 12 + SuperBoostPanelController::StarFlightTime;
// Number of stars launched when the meter reaches 1; smaller gains launch one.
constexpr int StepsToFull = 3;

}  // namespace

void SuperBoostPanelController::Describe(TypeBuilder<SuperBoostPanelController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_starFlyStepsDelay, _starFlyMinPrepOffset, _starFlyMaxPrepOffset, _starFlyEaseType,
                _secondsToHideProgressBar, _soundDelay, _startSoundUid, _progressBarImage, _fakeThumbTransform,
                _progressBarAnimator, _useSuperBoostButton, _infoButton, _genericSpeechBubble, _lockedHolder,
                _unlockedHolder);
    type.NeedsTriggers("_progressBarAnimator", {"PlayRecieve", "Activate", "Deactivate"});
    type.SoundNames({"_startSoundUid"});
    type.NeedsSounds({"StarLanding"});
}

void SuperBoostPanelController::InitializeByContext(IContext& context) {
    _prevAllowedToUse = false;
    _currentPbTweener.Kill();
    // The lock manager is still null on the first pass only, so the boost button's handler is
    // attached once, while the services below are injected anew for each context.
    if (!_lockManager) {
        context.Inject(_lockManager);
        ReplaceOnClick(_useSuperBoostButton, this, &SuperBoostPanelController::UseSuperBoostButtonHandler);
    }
    context.Inject(_vibrations, _fxRenderer, _rendererContainers, _gridController, _superBoostSystem, _eventDispatcher,
                   _extraBoostersHelper, _gameController, _starFlyAnimator);
    // Optional: the result may be null, and UseSuperBoostButtonHandler checks it before use.
    _tutorialManager = context.TryResolve<ITutorialManager>();
    // Removing before adding keeps one listener if the panel is initialised again with the same
    // dispatcher.
    _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(
        this, &SuperBoostPanelController::OnHelpingHandsAnimateGrid);
    _eventDispatcher->AddListener<HelpingHandsAnimateGridEvent>(this,
                                                                &SuperBoostPanelController::OnHelpingHandsAnimateGrid);
    // The lock is read once per initialisation, so a boost unlocked during a level shows up at the
    // next InitializeByContext.
    _boostLocked = _lockManager->IsLocked("superboost", LockItemType::Booster);
    _lockedHolder->SetActive(_boostLocked);
    _unlockedHolder->SetActive(!_boostLocked);
    _infoButton->SetActive(!_boostLocked);
    ReplaceOnClick(_infoButton, this, &SuperBoostPanelController::OnInfoButtonHandler);
    _infoButton->SetInteractable(true);
    InstantSetProgressBarFillingTo(0);
    _progressBarAnimator->Rebind();
}

void SuperBoostPanelController::Show() {
    // Each handler is removed before it is added, so repeated calls to Show do not launch stars
    // twice for one gain.
    _superBoostSystem->OnProgressIncreasedEvent.Remove(this, &SuperBoostPanelController::OnProgressIncreasedHandler);
    _superBoostSystem->OnProgressIncreasedEvent.Add(this, &SuperBoostPanelController::OnProgressIncreasedHandler);
    _superBoostSystem->OnProgressResetEvent.Remove(this, &SuperBoostPanelController::OnProgressResetHandler);
    _superBoostSystem->OnProgressResetEvent.Add(this, &SuperBoostPanelController::OnProgressResetHandler);
}

void SuperBoostPanelController::Hide() {
    // The system is null until the first InitializeByContext, and Hide may come earlier than that.
    if (_superBoostSystem) {
        _superBoostSystem->OnProgressIncreasedEvent.Remove(this,
                                                           &SuperBoostPanelController::OnProgressIncreasedHandler);
        _superBoostSystem->OnProgressResetEvent.Remove(this, &SuperBoostPanelController::OnProgressResetHandler);
    }
    _progressBarAnimator->SetTrigger("Deactivate");
    // Forgetting the last seen value makes Update send Activate again if the boost is still
    // allowed.
    _prevAllowedToUse = false;
}

void SuperBoostPanelController::ResetOnRetry(const Level&) {
    InstantSetProgressBarFillingTo(0);
    _progressBarAnimator->Rebind();
}

float SuperBoostPanelController::Fill() const { return _progressBarImage->fillAmount; }

void SuperBoostPanelController::OnProgressIncreasedHandler() {
    const float progress = _superBoostSystem->CurrentProgress();
    // For example, a progress of 0.6 sends one star, and a progress of 1 sends three.
    LaunchStarFillingTo(progress, progress < 1 ? 1 : StepsToFull);
}

Node* SuperBoostPanelController::SpawnStar() const {
    Node* star = _rendererContainers->SpawnFx(Match3::FxType::DoFlyStar);
    // Without an effect node there is no star; the caller gets null.
    if (!star) return nullptr;
    // The lifetime is 12 + 0.65 = 12.65 seconds, far longer than a single flight, so the timer
    // does not cut a normal flight short.
    if (auto* release = star->Get<AutoReleaseEffect>()) release->SetTime(StarLifetime);
    return star;
}

void SuperBoostPanelController::LaunchStarFillingTo(float progress, int stepsCount) {
    // The target is the bar's tip at launch, before the new progress is drawn. The callback keeps
    // this point, so the explosions appear where the stars were sent even if the bar moves
    // meanwhile.
    const Vec2 target = GetProgressBarThumbnailPos();
    LaunchStars(_superBoostSystem->LastVec, target, stepsCount, [this, target, progress](int index) {
        AudioProxy::PlaySound("StarLanding");
        _fxRenderer->SpawnStarExplosion(target);
        // Of several stars, just the one with index 0 moves the bar; the others would restart the
        // same tween. With three stars there are three sounds and explosions but one fill.
        if (index == 0) LaunchProgressBarFillingTo(progress);
    });
}

void SuperBoostPanelController::LaunchStars(Vec2 from, Vec2 to, int stepsCount, std::function<void(int)> onLanded) {
    DoFlySettings fly;
    fly.owner = this;
    fly.fromPos = from;
    fly.toPos = to;
    fly.stepsCount = stepsCount;
    fly.startDelay = 0;
    fly.stepDelay = _starFlyStepsDelay;
    fly.flightDuration = StarFlightTime;
    fly.minPrepOffset = _starFlyMinPrepOffset;
    fly.maxPrepOffset = _starFlyMaxPrepOffset;
    fly.easeType = _starFlyEaseType;
    fly.startSoundUid = _startSoundUid;
    fly.startSoundDelay = _soundDelay;
    fly.factoryMethod = [this] { return SpawnStar(); };
    fly.releaseMethod = [](Node& star) { RenderPoolExtensions::Release(&star); };
    fly.onTargetReachedCallback = std::move(onLanded);
    _starFlyAnimator->Launch(std::move(fly), [](const std::string& sound) { AudioProxy::PlaySound(sound); });
}

void SuperBoostPanelController::LaunchProgressBarFillingTo(float progress) {
    _currentPbTweener.Kill();
    const float from = Fill();
    // The time follows the distance, so small and large gains move at the same average speed: from
    // 0.25 to 0.75 takes 0.5 / FillSpeed seconds. Starting from the drawn fill avoids a jump when
    // an earlier tween was stopped halfway.
    const float duration = std::abs(from - progress) / SuperBoostSystem::FillSpeed;
    _currentPbTweener = Tweens::Value(this, from, progress, duration, [this](float fill) {
                            _progressBarImage->fillAmount = fill;
                        }).SetEase(Ease::OutCubic);
    // The haptic waits for the bar to look full, not for the star that started it.
    if (progress >= 1)
        _currentPbTweener.OnComplete(this, [this] { _vibrations->PlayHaptic(ImpactPreset::LightImpact); });
    _progressBarAnimator->SetTrigger("PlayRecieve");
}

void SuperBoostPanelController::InstantSetProgressBarFillingTo(float progress) {
    // A running fill tween would overwrite the value set below.
    _currentPbTweener.Kill();
    _progressBarImage->fillAmount = progress;
}

Vec2 SuperBoostPanelController::GetProgressBarThumbnailPos() const {
    const float radius = _fakeThumbTransform->LocalPosition().x * _progressBarImage->GetNode().WorldScale().x;
    // The tip starts straight below the centre and runs clockwise. With radius r, a fill of 0
    // gives -π/2 and the offset (0, -r); 0.25 gives -π and (-r, 0), the left side; 0.5 gives -3π/2
    // and (0, r), the top.
    const float angle = -2 * std::numbers::pi_v<float> * Fill() - std::numbers::pi_v<float> / 2;
    const Vec3 centre = _progressBarImage->GetNode().WorldPosition();
    return Vec2(centre) + radius * Vec2(std::cos(angle), std::sin(angle));
}

void SuperBoostPanelController::OnProgressResetHandler() {
    _fadeTweener.Kill();
    // The bar fades out at its old fill and is emptied while invisible. Opacity returns last,
    // otherwise the old fill would flash up again.
    _fadeTweener = Tweens::Fade(*_progressBarImage, 0, _secondsToHideProgressBar).OnComplete(this, [this] {
        InstantSetProgressBarFillingTo(0);
        _progressBarImage->color.a = 1;
    });
}

void SuperBoostPanelController::Update() {
    if (!_superBoostSystem) return;
    const bool allowed = _superBoostSystem->AllowedToUse;
    // Triggers are sent on a change only; sending them each frame would keep restarting the
    // animation.
    if (allowed == _prevAllowedToUse) return;
    // Clears an opposite trigger that the animator has not consumed yet, so it cannot fire after
    // the new one.
    _progressBarAnimator->ResetTrigger(allowed ? "Deactivate" : "Activate");
    _progressBarAnimator->SetTrigger(allowed ? "Activate" : "Deactivate");
    _prevAllowedToUse = allowed;
}

void SuperBoostPanelController::OnHelpingHandsAnimateGrid() {
    // The button stays disabled until the next InitializeByContext enables it.
    _infoButton->SetInteractable(false);
    _genericSpeechBubble->HideSpeechBubble();
}

void SuperBoostPanelController::OnInfoButtonHandler() { _genericSpeechBubble->ToggleSpeechBubble(); }

std::optional<Match3::Coords> SuperBoostPanelController::GetTargetCellPosForPlacingBolt() const {
    return _extraBoostersHelper->GetCellPosForBooster({LightningStrikeBooster}, _gameController->Level().TurnsLimit);
}

// A refused press, with the meter not ready or the board busy, toggles the speech bubble instead.
// A lesson overrides a busy board but not a game that has ended.
void SuperBoostPanelController::UseSuperBoostButtonHandler() {
    if (_boostLocked) return;
    // A full meter locks the board until the player fires it, so it is a move under way, or the end, that refuses.
    // A lesson of this level that waits for the super boost holds the board, and lets the boost through.
    const Level& level = _gameController->Level();
    const bool isLesson = _tutorialManager &&
                          _tutorialManager->IsLevelBusyWithTutorial(level.LevelUid(), static_cast<int>(level.Stage()));
    const bool isBusy = (_gameController->IsBoardBusy() && !isLesson) || _gameController->GameEnded();
    if (!_superBoostSystem->AllowedToUse || isBusy) return OnInfoButtonHandler();
    // The cell is looked up before anything changes, so a board without room leaves the meter
    // usable and the input as it was.
    const auto cell = GetTargetCellPosForPlacingBolt();
    if (!cell) return BDebug::LogError(LogCat::Match3, "Cannot use superboost now (no room for a color-bomb)");
    _useSuperBoostButton->SetInteractable(false);
    _gameController->LockInput(true);
    // The event goes out at launch, with the attempt's random values as they stand before the
    // boost is applied on landing.
    _eventDispatcher->TriggerEvent(
        SuperBoostInvokedEvent(_gameController->Attempt().Random.GetRandomGenerationValues(), *cell));
    // Cleared before the star flies, so another request during the flight is refused, and the next
    // Update sends Deactivate.
    _superBoostSystem->AllowedToUse = false;
    LaunchStarFromHudButtonToCell(*cell, [this] {
        _useSuperBoostButton->SetInteractable(true);
        _gameController->LockInput(false);
    });
}

void SuperBoostPanelController::UseColorBombAsSuperBoost(std::optional<Match3::Coords> position,
                                                         std::function<void()> onComplete) {
    // Each early exit calls onComplete directly, so the caller must pass a callable and can rely
    // on being told, even when nothing was launched.
    if (_boostLocked || !_superBoostSystem->AllowedToUse) return onComplete();
    // A given position is used as it is; the helper is asked for a cell only when there is none.
    const auto cell = position ? position : GetTargetCellPosForPlacingBolt();
    if (!cell) {
        BDebug::LogError(LogCat::Match3, "Cannot use superboost now (no room for a color-bomb)");
        return onComplete();
    }
    _eventDispatcher->TriggerEvent(
        SuperBoostInvokedEvent(_gameController->Attempt().Random.GetRandomGenerationValues(), *cell));
    LaunchStarFromHudButtonToCell(*cell, std::move(onComplete));
}

void SuperBoostPanelController::LaunchStarFromHudButtonToCell(Match3::Coords cell, std::function<void()> onComplete) {
    const Vec2 from = GetProgressBarThumbnailPos();
    _fxRenderer->SpawnStarExplosion(from);
    const Vec2 to = _gridController->ToDisplacedWorldPosition(cell.ToVector2());
    LaunchStars(from, to, 1, [this, cell, onComplete = std::move(onComplete)](int) {
        AudioProxy::PlaySound("StarLanding");
        _vibrations->PlayHaptic(ImpactPreset::MediumImpact);
        // The boost acts on the cell chosen at launch, and onComplete runs after it has been
        // applied and input released.
        _superBoostSystem->UseSuperBoost({.Name = LightningStrikeBooster, .CellPos = cell});
        _gameController->LockInput(false);
        if (onComplete) onComplete();
    });
}

}  // namespace QFN
