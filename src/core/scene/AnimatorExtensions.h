#pragma once

#include "engine/animation/Animator.h"

namespace QFN::inline AnimatorExtensions {

inline void PlayMain(Animator& animator) { animator.Play("Main"); }
inline void ResetAllParameters(Animator& animator) { animator.ResetParameters(); }

/// Back to the state Main or, where there is none, to the animator's beginning.
inline void PlayMainOrRebind(Animator& animator, bool resetParameters) {
    if (!animator.HasState("Main")) return animator.Rebind();
    if (resetParameters) animator.ResetParameters();
    PlayMain(animator);
}

/// These three skip an animator that is missing, disabled or hidden.
inline void SafeRebind(Animator* animator) {
    if (animator && animator->IsActiveAndEnabled()) animator->Rebind();
}
inline void SafeSetTrigger(Animator* animator, std::string_view trigger) {
    if (animator && animator->IsActiveAndEnabled()) animator->SetTrigger(trigger);
}
inline void SafeResetTrigger(Animator* animator, std::string_view trigger) {
    if (animator && animator->IsActiveAndEnabled()) animator->ResetTrigger(trigger);
}

}  // namespace QFN::inline AnimatorExtensions
