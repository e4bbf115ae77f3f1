/*
 * Turns the daily event's reveal calls into calls on the HelpingHandsContentController, which
 * holds the pieces, so the shown share and the piece counts are read back from it. The adapter
 * itself adds the reveal sound, the biplane's idle loop and the choice of when the biplane and the
 * coloured copy are seen.
 */
#include "level/helpinghands/DailyEventHelpingHandsAdapter.h"

#include "core/audio/AudioProxy.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "level/helpinghands/HelpingHandsContentController.h"

namespace QFN {

void DailyEventHelpingHandsAdapter::Describe(TypeBuilder<DailyEventHelpingHandsAdapter>& type) {
    type.Extends<DailyEventRevealAdapter>();
    QFN_MEMBERS(_revealSFX, _helpingHandsAnimController, _biplaneSk, _biplaceIdleAnim, PlayRevealSFX);
    type.Optional({"_biplaneSk"});
}

void DailyEventHelpingHandsAdapter::PlayRevealSFX() { AudioProxy::PlaySound(_revealSFX); }

// The picture sets a lower progress by covering every piece; it then takes the share back anew.
void DailyEventHelpingHandsAdapter::SetAtOnce(float progress) {
    _helpingHandsAnimController->InstanSetPuzzleItemsVisualProgressState(progress);
    // With 6 of 12 pieces open and a progress of 0.25, the first call leaves 0 open and this one
    // opens 3.
    if (ShownRatio() < progress) _helpingHandsAnimController->InstanSetPuzzleItemsVisualProgressState(progress);
}

void DailyEventHelpingHandsAdapter::ResetPicture() {
    _helpingHandsAnimController->InstanSetPuzzleItemsVisualProgressState(0);
}

float DailyEventHelpingHandsAdapter::ShownRatio() const {
    return _helpingHandsAnimController->CurrentRevealProgressRatio();
}

int DailyEventHelpingHandsAdapter::TotalPieces() const { return _helpingHandsAnimController->TotalItemsCount(); }

int DailyEventHelpingHandsAdapter::ShownPieces() const { return _helpingHandsAnimController->ActivePuzzleItemsCount(); }

void DailyEventHelpingHandsAdapter::RevealOnePiece() {
    _helpingHandsAnimController->AnimateSingleOnePuzzleItemReveal();
}

void DailyEventHelpingHandsAdapter::FinishPicture() { _helpingHandsAnimController->Finish(); }

void DailyEventHelpingHandsAdapter::ShowWhenEnabled(float progress) {
    // A progress below _lastValue starts from a covered picture; otherwise _currentValue is shown,
    // not the argument.
    SetAtOnce(progress < _lastValue ? 0 : _currentValue);
}

void DailyEventHelpingHandsAdapter::OnRefresh() {
    if (_biplaneSk && !_biplaceIdleAnim.empty()) _biplaneSk->SetAnimation(0, _biplaceIdleAnim, true);
}

// The coloured copy goes back to clear, so the pieces can be seen opening over the plain photo.
void DailyEventHelpingHandsAdapter::OnProgressChanged() {
    _helpingHandsAnimController->ResetBiplanePosition();
    _helpingHandsAnimController->SetColoredImageVisible(false);
}

// Restores the end state without replaying it: at 1 the flight counts as over, so the biplane is
// hidden and the colours are in.
void DailyEventHelpingHandsAdapter::OnProgressReapplied(float progress) {
    if (progress < 1) {
        _helpingHandsAnimController->ResetBiplanePosition();
    } else {
        _helpingHandsAnimController->HideBiplane();
    }
    _helpingHandsAnimController->SetColoredImageVisible(progress >= 1);
}

}  // namespace QFN
