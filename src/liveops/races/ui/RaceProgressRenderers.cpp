#include "liveops/races/ui/RaceProgressRenderers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/Rig.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "liveops/races/ui/RaceViewModels.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace QFN {
namespace {

/// The share of the goal that a score stands for. A goal of 0 is reached by any score, as the standings count it.
float ShareOfGoal(int score, int scoreGoal) {
    return scoreGoal > 0 ? static_cast<float>(score) / static_cast<float>(scoreGoal) : 1.0f;
}

}  // namespace

void RaceProgressBarRenderer::Describe(TypeBuilder<RaceProgressBarRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_progressBar, _progressBarTextHolder, _progressText, _progressAnimationSpeed, _progressTimeVictoryFirst,
                _progressTimeVictoryStep, _progressAnimationEase, _canvasToShowHide, _image);
    type.Optional({"_image"});
}

void RaceProgressBarRenderer::SetImage(Image* image) { _image = image; }

Image* RaceProgressBarRenderer::GetImage() const { return _image; }

void RaceProgressBarRenderer::SetEnabled(bool enabled) { _canvasToShowHide->SetActive(enabled); }

void RaceProgressBarRenderer::SetScoreText(int score, int scoreGoal) {
    _progressText->SetText(fmt::format("{0}/{1}", score, scoreGoal));
}

void RaceProgressBarRenderer::StopTransition() {
    std::exchange(_transition, {}).Kill();
    _progressBar->Clean();
}

void RaceProgressBarRenderer::Refresh(const PlayerRowViewData& playerItem, int, int scoreGoal, bool displayScores) {
    // Standings drawn again stand as they are drawn: a bar still on its way to the scores before would leave its count.
    StopTransition();
    _progressBarTextHolder->SetActive(displayScores);
    _progressBar->SetProgress(ShareOfGoal(playerItem.LastScore, scoreGoal));
    SetScoreText(playerItem.LastScore, scoreGoal);
}

Tween RaceProgressBarRenderer::StartTransitionToActualState(const PlayerRowViewData& playerItem, int index,
                                                            int scoreGoal, std::function<void()> action) {
    const int last = playerItem.LastScore;
    const int current = playerItem.CurrentScore;
    float target = 1;
    float duration = 0;
    int endScore = scoreGoal;
    bool victory = false;
    if (current < scoreGoal) {
        target = ShareOfGoal(current, scoreGoal);
        duration = std::max(0.0f, ShareOfGoal(current - last, scoreGoal) / _progressAnimationSpeed);
        endScore = current;
    } else if (IsVictoryRow(index)) {
        // The fill is full past 1; a thumb runs on past the end of the bar.
        target = ShareOfGoal(current, scoreGoal) + 1.5f;
        duration = GetVictoryProgressAnimTime(index);
        endScore = current;
        victory = true;
    }
    StopTransition();
    const auto arrive = [this, victory, target, endScore, scoreGoal, action] {
        _transition = {};
        // Its victory run over, a winner's thumb comes to rest at the finish rather than out of the row.
        _progressBar->SetProgress(victory ? 1 : target);
        SetScoreText(endScore, scoreGoal);
        if (action) action();
    };
    // A bar set going out of sight arrives at once.
    if (!_progressBar->GetNode().IsActiveInTree()) {
        arrive();
        return {};
    }
    // One number moves, the bar's progress, and the count is read from it: the score nearest to where the bar has come,
    // never past the score it goes to, so that a winner's count stops at the finish while the runner runs on.
    const int low = std::min(last, endScore), high = std::max(last, endScore);
    _transition = Tweens::Value(this, ShareOfGoal(last, scoreGoal), target, duration,
                                [this, scoreGoal, low, high](float progress) {
                                    _progressBar->SetProgress(progress);
                                    const auto told = static_cast<int>(std::lround(progress * scoreGoal));
                                    SetScoreText(std::clamp(told, low, high), scoreGoal);
                                })
                      .SetEase(_progressAnimationEase);
    _transition.OnComplete(this, arrive);
    return _transition;
}

void RaceProgressBarRenderer::Hide() { StopTransition(); }

void RaceEventRaceProgressBarRenderer::Describe(TypeBuilder<RaceEventRaceProgressBarRenderer>& type) {
    type.Extends<RaceProgressBarRenderer>();
    QFN_MEMBERS(_skeletonGraphic, _ownSkinName, _otherSkinName, _animationPrefix, _particleEffect);
    type.Optional({"_particleEffect"});
}

void RaceEventRaceProgressBarRenderer::Refresh(const PlayerRowViewData& playerItem, int index, int scoreGoal,
                                               bool displayScores) {
    RaceProgressBarRenderer::Refresh(playerItem, index, scoreGoal, displayScores);
    _skeletonGraphic->SetSkin(playerItem.IsOwn ? _ownSkinName : _otherSkinName);
    _skeletonGraphic->SetAnimation(0, fmt::format("{}_{}", _animationPrefix, index + 1), true);
    if (_particleEffect) _particleEffect->SetActive(true);
}

void RaceEventRaceProgressBarRenderer::Hide() {
    if (_particleEffect) _particleEffect->SetActive(false);
    RaceProgressBarRenderer::Hide();
}

void FoodCarnivalRaceProgressBarRenderer::Describe(TypeBuilder<FoodCarnivalRaceProgressBarRenderer>& type) {
    type.Extends<RaceProgressBarRenderer>();
    QFN_MEMBERS(_foodItem);
}

Image* FoodCarnivalRaceProgressBarRenderer::GetImage() const { return _foodItem; }

void FoodCarnivalRaceProgressBarRenderer::SetImage(Image* image) {
    if (image) _foodItem->sprite = image->sprite;
}

}  // namespace QFN
