/*
 * Raises the flag in two delayed steps, the landing and the end of the highlight, which share one
 * list of tweens. PlayFlag forces the button on screen and books both; the second step lifts the
 * force and empties the list. An interruption completes the booked steps, or, if the list is
 * empty, makes the next flight run with delays of 0.
 */
#include "hud/ScoreFlagHud.h"

#include "core/routines/Rx.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "hud/GenericHudManager.h"

namespace QFN {

void ScoreFlagHudComponent::Describe(TypeBuilder<ScoreFlagHudComponent>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_fxAnimator, _impactReceiver, _deltaText);
    type.NeedsTriggers("_fxAnimator", {"Highlight"});
}

void ScoreFlagHudComponent::InitImpactReceiver(IContext& context) {
    if (_impactReceiver) _impactReceiver->Init(context);
}

void ScoreFlagHudComponent::PlayFlag(int amount, float timeTillFirstLand, float highlightSeconds) {
    ForceShow = true;
    _cancelableTweeners.push_back(Rx::Invoke(this, _canceled ? 0.f : timeTillFirstLand, [this, amount] {
        _deltaText->SetText(fmt::format("+{}", amount));
        _fxAnimator->SetTrigger("Highlight");
    }));
    _cancelableTweeners.push_back(Rx::Invoke(this, _canceled ? 0.f : highlightSeconds, [this] { OnHighlightEnded(); }));
    TryToShow();
}

// Resetting _canceled limits an early interruption to one flight. The button hides only if the HUD
// itself is not visible.
void ScoreFlagHudComponent::OnHighlightEnded() {
    ForceShow = false;
    _canceled = false;
    if (!_genericHudManager || !_genericHudManager->IsHudVisible()) TryToHide();
    _cancelableTweeners.clear();
}

void ScoreFlagHudComponent::OnLevelRewardInterruption(const LevelRewardInterruptionEvent&) {
    if (_cancelableTweeners.empty()) {
        _canceled = true;
        return;
    }
    // Ending the highlight empties the list.
    for (const Tween& tween : std::vector(_cancelableTweeners)) tween.Complete();
}

}  // namespace QFN
