/*
 * Runs the two steps of leaving a level: the exit menu, then a panel that shows what leaving
 * costs. Init stores those costs and the callback for leaving, and must come before ShowExitMenu,
 * which connects the buttons. The end button leaves at once when there is nothing to warn about,
 * and otherwise opens the loss panel, whose okay button gives the game up. Both ways disconnect
 * the buttons and end in the leave callback, after an animation when a life is lost.
 */
#include "level/views/LevelExitMenuController.h"

#include "board/playback/Match3SimulationPlayer.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/motion/ModalsSlideDownAnimation.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "economy/lives/LivesManager.h"
#include "engine/animation/Animator.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "level/GameController.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "social/settings/SettingsBar.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "util/StringTimeFormat.h"

namespace QFN {
namespace {

// How long isExitPanelVisible stays true after the exit menu has been hidden.
constexpr float HideVisibleAfter = 3;

}  // namespace

void LevelExitMenuController::Describe(TypeBuilder<LevelExitMenuController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_exitMenuHolder, _exitMenuAnimator, _endGameButton, _settingsBar, _exitMenuCloseButtons,
                _loseLifeMenuHolder, _loseLifePanelRectTransform, _livesLosingAnimator, _livesLosingMainAnimator,
                _levelHeaderText, _okayButton, _loseLifeCloseButtons, _popupStagePaletteApplier, _popupPaletteApplier,
                _livesCount, _losePanelDefaultState, _infLivesTimer, _losePanelInfiniteState, _loseGameEventScoreTexts,
                _eventItem);
    QFN_MEMBERS(_weekendTourStreakIcon, _raceEventStreakIcon, _discoRushLostIcon, _discoRushLostText, _eventLossPanel,
                _doubleScoreStreakItem, _showLifeCount, _delayBeforeLifesTextUpdate,
                _delayBeforeModalBeingHiddenOnHeartLose, _losePanelNoEventScale, _losePanelEventScale,
                OnExitMenuHidden);
    type.Optional({"_popupStagePaletteApplier", "_popupPaletteApplier", "_levelHeaderText"});
    // Hiding the menu needs both of these: the trigger starts the animation, and the animation's
    // event calls OnExitMenuHidden. Without the event the holder would stay on.
    type.NeedsTriggers("_exitMenuAnimator", {"Hide"});
    type.NeedsEvents("_exitMenuAnimator", {"OnExitMenuHidden"});
    type.NeedsTriggers("_livesLosingMainAnimator", {"Lose"});
    type.NeedsSounds({"LevelFailPopupAppearing", "LifeLost"});
}

void LevelExitMenuController::Init(IContext& context, bool shouldShowLifeLose, bool isInfiniteLives,
                                   bool isDailyEventStreakBroken, bool isRaceEventStreakBroken,
                                   bool isDoubleScoreStreakBroken, int discoRushLostScore, Stage stage,
                                   std::function<void()> onLeave) {
    context.Inject(_livesManager, _gameController, _match3SimulationPlayer, _eventDispatcher);
    // These two can be missing, so each use checks them for null; the services injected above are
    // required.
    _gameEventMatch3Manager = context.TryResolve<IGameEventMatch3Manager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _settingsBar->Init(context);
    for (GameEventIcon* icon : _eventItem->GetAllInChildren<GameEventIcon>(true)) icon->CountAttemptInPlayIn(context);
    _shouldShowLifeLose = shouldShowLifeLose;
    _isInfLives = isInfiniteLives;
    _isDailyEventStreakBroken = isDailyEventStreakBroken;
    _isRaceEventStreakBroken = isRaceEventStreakBroken;
    _isDoubleScoreStreakBroken = isDoubleScoreStreakBroken;
    _discoRushLostScore = discoRushLostScore;
    _currentStage = stage;
    _onLeave = std::move(onLeave);

    _livesLosingMainAnimator->ResetParameters();
    _livesLosingMainAnimator->Rebind();
    _exitMenuAnimator->Rebind();
    _exitMenuHolder->SetActive(false);
    // Okay stays disabled until ShowLoseLifePanel enables it.
    _okayButton->SetInteractable(false);
}

void LevelExitMenuController::ShowExitMenu() {
    // Stops the timer of an earlier hide. Otherwise it could clear isExitPanelVisible while the
    // reopened menu is showing.
    _visibleFor.Kill();
    isExitPanelVisible = true;
    Subscribe();
    if (_loseLifeMenuHolder->IsActive()) HideLoseLifePanel();
    _exitMenuHolder->SetActive(true);
    _exitMenuAnimator->Rebind();
    System<Gestures>().uiCompatibility = true;
}

void LevelExitMenuController::Subscribe() {
    // Removes the former listeners first, so that opening the menu again does not register the
    // event listener twice.
    Unsubscribe();
    ReplaceOnClick(_exitMenuCloseButtons, this, &LevelExitMenuController::HideExitMenu);
    _eventDispatcher->AddListener(this, &LevelExitMenuController::OnInfiniteLivesEnded);
    // The choice is made at the click, from the flag that Init stored.
    ReplaceOnClick(_endGameButton, this, [this] { _shouldShowLifeLose ? ShowLoseLifePanel() : ExitWithoutLoss(); });
    ReplaceOnClick(_loseLifeCloseButtons, this, [this] { HideLoseLifePanel(); });
    ReplaceOnClick(_okayButton, this, &LevelExitMenuController::LeaveGame);
}

void LevelExitMenuController::Unsubscribe() {
    RemoveOnClickListeners(_exitMenuCloseButtons);
    RemoveOnClickListeners(_loseLifeCloseButtons);
    RemoveOnClickListeners(_endGameButton.Get());
    RemoveOnClickListeners(_okayButton.Get());
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &LevelExitMenuController::OnInfiniteLivesEnded);
}

// Only starts the animation. The holder is switched off later, in OnExitMenuHidden, and a menu
// that is already off gets no trigger.
void LevelExitMenuController::HideExitMenu() {
    if (_exitMenuHolder->IsActive()) _exitMenuAnimator->SetTrigger("Hide");
}

// Interface mode stays on: the level keeps it on while it plays, so that a tap on its buttons never also reaches the
// board, where it would drop a selected booster.
void LevelExitMenuController::OnExitMenuHidden() {
    _exitMenuHolder->SetActive(false);
    _visibleFor = Rx::Invoke(this, HideVisibleAfter, [this] { isExitPanelVisible = false; });
}

void LevelExitMenuController::ExitWithoutLoss() {
    _match3SimulationPlayer->Complete();
    HideExitMenu();
    Unsubscribe();
    // The callback may be empty, and calling an empty std::function throws.
    if (_onLeave) _onLeave();
}

// A side-map round is always played at the stage Good, in its event's colours when it has some.
void LevelExitMenuController::ApplyPalette() {
    const GameEventBase* gameEvent = _gameEventMatch3Manager ? _gameEventMatch3Manager->ActiveGameEvent() : nullptr;
    // The cast of a null event is null too, so a level without an event also takes the palette of
    // its stage.
    if (!dynamic_cast<const SideMapGameEvent*>(gameEvent)) {
        if (_popupStagePaletteApplier) _popupStagePaletteApplier->Apply(_currentStage);
        return;
    }
    const auto settings =
        _gameEventResourceManager ? _gameEventResourceManager->GetSettings(gameEvent->Uid()) : nullptr;
    // The event's own palette needs the settings, a palette in them and the applier. If one is
    // lacking, the stage Good is applied instead.
    if (settings && settings->Palette && _popupPaletteApplier)
        return _popupPaletteApplier->Apply(settings->Palette.Get());
    if (_popupStagePaletteApplier) _popupStagePaletteApplier->Apply(Stage::Good);
}

void LevelExitMenuController::ShowLoseLifePanel() {
    HideExitMenu();
    _okayButton->SetInteractable(true);
    // All the parts that depend on the kind of loss are switched off first, because the panel may
    // still show those of an earlier opening.
    _eventLossPanel->SetActive(false);
    _losePanelDefaultState->SetActive(false);
    _losePanelInfiniteState->SetActive(false);
    ApplyPalette();
    Vec2 size = _losePanelNoEventScale;
    if (_isInfLives)
        _losePanelInfiniteState->SetActive(true);
    else
        SetupLifeLoss();
    // CheckEventLoss must run before the height is worked out: it switches the event rows on or
    // off, and the height counts only the rows that are on.
    if (CheckEventLoss()) {
        _eventLossPanel->SetActive(true);
        size.y = LosePanelHeightWithEventRows();
    }
    _loseLifePanelRectTransform->SetHeight(size.y);

    _loseLifeMenuHolder->SetActive(true);
    _livesLosingAnimator->Show();
}

void LevelExitMenuController::SetupLifeLoss() {
    System<Gestures>().uiCompatibility = true;
    AudioProxy::PlaySound("LevelFailPopupAppearing");
    // Shows one life more than the manager reports, and LifeLostRoutine later writes the manager's
    // number as it is. If the manager says 4 both times, the player sees 5 drop to 4.
    _livesCount->SetText(_showLifeCount ? std::to_string(_livesManager->GetNumberOfLives() + 1) : "-1");
    _losePanelDefaultState->SetActive(true);
}

// The panel grows by the rows of what leaving loses, up to its height for them all, rather than leaving a short list
// in a window that is made for every row.
float LevelExitMenuController::LosePanelHeightWithEventRows() const {
    // Two active rows of 60 give 60 + 60 + 12 = 132, and with ListSpacing the panel is 152 higher
    // than without events, unless _losePanelEventScale.y is lower than that. The spacing between
    // rows is added only from the second row on.
    constexpr float RowSpacing = 12, ListSpacing = 20;
    float rows = 0;
    for (const Ref<Node>& row :
         {_eventItem, _weekendTourStreakIcon, _raceEventStreakIcon, _discoRushLostIcon, _doubleScoreStreakItem}) {
        if (row && row->IsActive()) rows += row->SizeDelta().y + (rows > 0 ? RowSpacing : 0);
    }
    // Rows that add up to no height say nothing about the size needed, so the full event height is
    // used.
    if (rows <= 0) return _losePanelEventScale.y;
    return std::min(_losePanelEventScale.y, _losePanelNoEventScale.y + ListSpacing + rows);
}

bool LevelExitMenuController::CheckEventLoss() {
    // Without an event manager both stay 0, so goal >= lost holds and scores alone do not count as
    // a loss.
    int lost = 0, goal = 0;
    if (_gameEventMatch3Manager) {
        lost = _gameEventMatch3Manager->ScoresThatWouldBeLost();
        // Without an active event the goal stays 0, so a positive score to lose counts.
        if (const GameEventBase* gameEvent = _gameEventMatch3Manager->ActiveGameEvent())
            goal = gameEvent->GetGoalToNextMilestone();
    }
    // Scores count as lost only when they exceed what is missing to the next milestone: 30 to lose
    // with 20 to go shows the event item, 30 with 50 to go does not. A broken streak or a lost
    // disco rush score is enough by itself to show the panel.
    if (goal >= lost && !_isDailyEventStreakBroken && !_isRaceEventStreakBroken && !_isDoubleScoreStreakBroken &&
        _discoRushLostScore <= 0)
        return false;
    // Each row is set on or off by its own condition, so a row from an earlier opening does not
    // linger when another reason opens the panel.
    _eventItem->SetActive(goal < lost);
    if (goal < lost)
        for (GameEventIcon* icon : _eventItem->GetAllInChildren<GameEventIcon>(true)) icon->Refresh();
    for (Text* text : _loseGameEventScoreTexts) text->SetText(std::to_string(lost));
    _weekendTourStreakIcon->SetActive(_isDailyEventStreakBroken);
    _raceEventStreakIcon->SetActive(_isRaceEventStreakBroken);
    _doubleScoreStreakItem->SetActive(_isDoubleScoreStreakBroken);
    _discoRushLostText->SetText(std::to_string(_discoRushLostScore));
    _discoRushLostIcon->SetActive(_discoRushLostScore > 0);
    return true;
}

void LevelExitMenuController::LeaveGame() {
    // The last move came first: its own end stands.
    if (_gameController->GameEnded()) return HideLoseLifePanel();
    _gameController->GiveUp();
    // From here on a second click on okay does nothing, and the end of infinite lives no longer
    // changes the panel during the animation.
    Unsubscribe();
    // No life is lost, so there is nothing to animate and the level is left at once. Otherwise
    // LifeLostRoutine makes the call when it is through.
    if (_isInfLives) {
        if (_onLeave) _onLeave();
        return;
    }
    _lifeLost = StartRoutine(LifeLostRoutine());
}

Routine LevelExitMenuController::LifeLostRoutine() {
    _okayButton->SetInteractable(false);
    _livesLosingMainAnimator->SetTrigger("Lose");
    AudioProxy::PlaySound("LifeLost");
    co_await Seconds(_delayBeforeLifesTextUpdate);
    // The delay before this lets the animation run for a while before the number changes.
    _livesCount->SetText(std::to_string(_livesManager->GetNumberOfLives()));
    co_await Seconds(_delayBeforeModalBeingHiddenOnHeartLose);
    // This only starts hiding the panel. The leave callback is not passed along as the follow-up,
    // so it runs without waiting for the animation to end.
    HideLoseLifePanel();
    if (_onLeave) _onLeave();
}

void LevelExitMenuController::HideLoseLifePanel(std::function<void()> then) {
    // When the panel is already off, the follow-up is not called either, so callers must not rely
    // on it in that case.
    if (!_loseLifeMenuHolder->IsActive()) return;
    _livesLosingAnimator->Hide(Bind(this, [this, then = std::move(then)] {
        _loseLifeMenuHolder->SetActive(false);
        if (then) then();
    }));
}

void LevelExitMenuController::OnInfiniteLivesEnded(const InfiniteLivesPeriodEndEvent&) {
    _losePanelInfiniteState->SetActive(false);
    // Clearing the flag also changes what okay does: LeaveGame now goes through the loss of a life
    // instead of leaving at once.
    _isInfLives = false;
    SetupLifeLoss();
}

void LevelExitMenuController::Update() {
    // The countdown is written only while it can be seen, and _livesManager is null until Init.
    if (!_losePanelInfiniteState->IsActiveInTree() || !_livesManager) return;
    // The remaining time can fall below zero before the end event arrives; the max then shows zero
    // instead of a negative time.
    _infLivesTimer->SetText(SecondsToHMS(std::max<int64_t>(_livesManager->RemainingTimeForInfiniteLives(), 0)));
}

void LevelExitMenuController::HideBoth() {
    _exitMenuHolder->SetActive(false);
    _loseLifeMenuHolder->SetActive(false);
}

// Hides everything at once, without animations, and clears isExitPanelVisible directly instead of
// waiting for the timer.
void LevelExitMenuController::OnDisable() {
    HideBoth();
    isExitPanelVisible = false;
}

// Puts the exit animator back to its start and hides both panels without animation. The costs and
// the callback stored by Init stay as they are.
void LevelExitMenuController::ResetOnRetry(const Level&) {
    _exitMenuAnimator->Rebind();
    HideBoth();
}

}  // namespace QFN
