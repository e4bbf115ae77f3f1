/*
 * Plays a covering picture in and out, with the animator's events marking when it fully covers and
 * when it is gone.
 */
#include "ui/framework/screens/TransitionPrefab.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void TransitionPrefab::Describe(TypeBuilder<TransitionPrefab>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(OnShown, OnHidden);
    type.NeedsStates("", {"Intro", "Outro"});
    type.NeedsEvents("", {"OnShown", "OnHidden"});
}

void TransitionPrefab::Show() {
    OnHidden();
    SetActive(true);
    GetNode().SetAsLastSibling();
    GetNode().Require<Animator>().Play("Intro");
}

void TransitionPrefab::Hide(bool immediately) {
    // On an inactive node no outro could report its end, so the state is cleared directly.
    if (immediately || !GetNode().IsActive()) return OnHidden();
    auto& animator = GetNode().Require<Animator>();
    // A repeated call lets a running outro finish.
    if (animator.CurrentState() != "Outro") animator.Play("Outro");
}

void TransitionPrefab::OnHidden() {
    _isShown = false;
    SetActive(false);
}

}  // namespace QFN
