/*
 * Moves a progress bar smoothly towards the progress that the loader reports. The controller
 * passes each report to the view, which stores it as a target, and Update brings the shown value
 * closer frame by frame. The shown value never goes back.
 */
#include "ui/framework/screens/LoadingScreen.h"

#include "core/commands/CommandQueues.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "ui/framework/screens/TipsViews.h"

namespace QFN {

void LoadingViewPresenter::Describe(TypeBuilder<LoadingViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_progressBar, _percentageText, _textTips, _imageTips, _animTimer);
    type.NeedsTexts({"LOADING_PROGRESS_TEXT"});
}

void LoadingViewPresenter::OnContextInitialized(IContext& context) {
    _textTips->Init(context);
    _imageTips->Init(context);
}

void LoadingViewPresenter::OnShow() {
    _textTips->SetTipsVisibility(true);
    _imageTips->SetTipsVisibility(true);
}

void LoadingViewPresenter::UpdateProgress(float progress) {
    // The start-up reports in every frame, and a bar that began anew each time would never get going.
    if (_currentProgress >= _progress - 0.01f && progress > _progress) _moveTimer = 0;
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

void LoadingViewPresenter::Update() {
    // A target below the shown value leaves the bar waiting until progress passes it again.
    if (!Localization || _currentProgress > _progress) return;
    _moveTimer += Time::Delta();
    // Starts from the shown value each frame while the share grows. With _animTimer at 2, frames
    // of 0.5 and a target of 1, the bar goes 0.25, 0.625, about 0.91, then 1.
    _currentProgress = Lerp(_currentProgress, _progress, std::min(_moveTimer / _animTimer, 1.0f));
    _progressBar->SetValue(_currentProgress);
    const int percentage = std::lrint(_currentProgress * 100);
    // The text is looked up and set only when the rounded number changes: 0.126 and 0.131 both
    // give 13.
    if (std::exchange(_shownPercentage, percentage) != percentage)
        _percentageText->SetText(Localization->getLocalizedTextWithArgs("LOADING_PROGRESS_TEXT", percentage));
}

void LoadingViewPresenter::SetTransparency(float transparency) {
    GetNode().GetOrAdd<AlphaGroup>().alpha = transparency;
}

void LoadingScreenController::OnContextInitialized() { Context->Inject(_progressLoader); }

void LoadingScreenController::OnShow() {
    _progressLoader->OnProgressEvent.Add(this, &LoadingScreenController::OnProgress);
    // Events tell only of later changes, so the progress made before this screen was shown is
    // fetched once.
    OnProgress(_progressLoader->GetProgress());
}

void LoadingScreenController::OnHide() {
    if (_progressLoader) _progressLoader->OnProgressEvent.RemoveAll(this);
}

void LoadingScreenController::OnProgress(float progress) { View->UpdateProgress(progress); }

}  // namespace QFN
