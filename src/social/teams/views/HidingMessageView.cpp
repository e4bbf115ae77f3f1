/*
 * Hides a row through its alpha group, and removes it at once or after its motion, as
 * HideThenDestroy decides.
 */
#include "social/teams/views/HidingMessageView.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "social/teams/StreamChatClientManager.h"

namespace QFN {

void HidingMessageView::Describe(TypeBuilder<HidingMessageView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_hideAnimator, _rootCanvas, _root, HideAnimationEnded);
    type.Optional({"_hideAnimator"});
    type.NeedsTriggers("_hideAnimator", {"Hide"});
}

void HidingMessageView::SetVisible(bool visible) {
    _rootCanvas->alpha = visible ? 1 : 0;
    // Neither line switches the node off, so an unseen row keeps its place in the layout.
    _rootCanvas->interactable = visible;
}

void HidingMessageView::Destroy() { HideThenDestroy(_hideAnimator.Get(), GetNode()); }

}  // namespace QFN
