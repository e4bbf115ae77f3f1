/*
 * Ties a picture to the common flow of a level. Its controller is made along with the level's
 * context, reveals the picture when the tiles have been revealed, is reset on show and retry, and
 * is emptied on hide. The overrides mostly run the `LevelController` step and add the picture's
 * part, but `OnSuccess` replaces that step with a dialog, and an unlosable level turns running out
 * of moves into a win.
 */
#include "level/HelpingHandsLevelController.h"

#include "account/level/Level.h"
#include "board/render/LevelHolder.h"
#include "board/render/TileRevealer.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/TypeBuilder.h"
#include "level/LevelControllerReferenceProxy.h"
#include "level/helpinghands/HelpingHandsAnimationSettings.h"
#include "level/helpinghands/HelpingHandsController.h"
#include "level/replay/DebugMatch3Settings.h"
#include "log/BDebug.h"
#include "ui/framework/ModalsType.h"
#include "world/narrative/LevelNarrativeController.h"

namespace QFN {

void HelpingHandsLevelController::Describe(TypeBuilder<HelpingHandsLevelController>& type) {
    type.Extends<LevelController>();
}

void HelpingHandsLevelController::AggregateProxyDependencies() {
    LevelController::AggregateProxyDependencies();
    _helpingHandsHolder = _proxy->HelpingHandsHolder;
    // Kept as a bare pointer that owns nothing, so the settings behind the proxy must outlive
    // their use by the picture's controller.
    _helpingHandsAnimationSettings = _proxy->HelpingHandsAnimationSettings.Get();
}

void HelpingHandsLevelController::OnInitiliazeContext(ScopedContext& context, IContext& previousContext) {
    LevelController::OnInitiliazeContext(context, previousContext);
    _levelNarrativeController = previousContext.Link<LevelNarrativeController>();
    // Made once and kept when a later context is initialized, so what belongs to one level has to
    // be cleared through `ResetForLevel` and `ResetContent`.
    if (!_controller)
        _controller = std::make_shared<HelpingHandsController>(_helpingHandsHolder, _helpingHandsAnimationSettings);
    // Without a level the picture's service is not registered in this context, though the
    // controller already exists.
    if (!_levelHolder->level) {
        BDebug::LogError(LogCat::City, "Current level is not selected in the player manager");
        return;
    }
    context.AddServiceToRegisterOverride<IHelpingHandsController>(
        std::static_pointer_cast<IHelpingHandsController>(_controller));
}

// The common listeners start afresh after the level's context is made, so the picture's joins them here.
void HelpingHandsLevelController::Subscribe() {
    LevelController::Subscribe();
    if (!_levelHolder->level) return;
    // Takes off a listener left from an earlier call, so that subscribing again does not make one
    // reveal event open the picture twice.
    Unsubscribe();
    _eventDispatcher->AddListener<Match3::TileRevealFinishedEvent>(this,
                                                                   &HelpingHandsLevelController::OnTileRevealFinished);
}

void HelpingHandsLevelController::MakeWayForSpeaker(bool makeWay) {
    if (_controller) _controller->MakeWayForSpeaker(makeWay);
}

void HelpingHandsLevelController::OnTileRevealFinished() {
    if (_controller) _controller->Reveal();
}

void HelpingHandsLevelController::Unsubscribe() {
    // Disabling or destroying can come before a dispatcher has been set, and then there is nothing
    // to remove.
    if (_eventDispatcher)
        _eventDispatcher->RemoveListener<Match3::TileRevealFinishedEvent>(
            this, &HelpingHandsLevelController::OnTileRevealFinished);
}

void HelpingHandsLevelController::OnDisable() {
    Unsubscribe();
    LevelController::OnDisable();
}

void HelpingHandsLevelController::OnDestroy() {
    Unsubscribe();
    LevelController::OnDestroy();
}

void HelpingHandsLevelController::OnShow() {
    LevelController::OnShow();
    SpawnHelpingHand();
}

void HelpingHandsLevelController::SpawnHelpingHand() {
    if (!_controller) return;
    _controller->Spawn();
    _controller->AdjustPosition();
    _controller->ResetForLevel(Level());
}

void HelpingHandsLevelController::OnHide() {
    LevelController::OnHide();
    if (_controller) _controller->ResetContent();
}

void HelpingHandsLevelController::HideHelpingHands() {
    if (!_controller) return;
    _controller->Hide();
    _controller->RestorePosition();
}

void HelpingHandsLevelController::RetryLevelAfterLose() {
    LevelController::RetryLevelAfterLose();
    // Comes after the common retry, so the picture is reset for the level as that step leaves it.
    if (_controller) _controller->ResetForLevel(Level());
}

bool HelpingHandsLevelController::IsLevelUnlosable() const {
    return std::ranges::find(_unlosableLevels, Level().LevelUid()) != _unlosableLevels.end();
}

void HelpingHandsLevelController::OnLevelEnded(const LevelEndedEvent& event) {
    // Only running out of moves is turned into a win. An expired bomb, a failed shuffle or an exit
    // is still handled as a loss, even on an unlosable level.
    if (event.LevelOutcome == LevelOutcome::OutOfMoves && IsLevelUnlosable()) return SkipToNarrative();
    LevelController::OnLevelEnded(event);
}

void HelpingHandsLevelController::SkipToNarrative() {
    // Keeps the order of a move that wins: first the prediction, then the end. The end goes
    // straight to the base version, past this class's own check.
    OnLevelResultPredicted(LevelResultPredicted(LevelOutcome::Win, DebugMatch3Settings::IsDebugRecording()));
    LevelController::OnLevelEnded({.LevelOutcome = LevelOutcome::Win});
}

void HelpingHandsLevelController::OnSuccess() {
    if (!_controller) return;
    _controller->PreFinish();
    // `Setup` comes before `Show` because it supplies the level, the place of the dialog and the
    // callback that lets the picture go on when the dialog finishes.
    _levelNarrativeController->Setup(Level().LevelUid(), NarrativeDialogsPlaces::VIP_End,
                                     Bind(this, [this] { _controller->NarrativeFinishedAction(); }));
    _levelNarrativeController->Show(ShowMode::Delayed);
}

}  // namespace QFN
