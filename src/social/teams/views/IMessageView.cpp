/*
 * Removes a row's node directly, or starts the motion that must end in its removal.
 */
#include "social/teams/views/IMessageView.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"

namespace QFN {

void HideThenDestroy(Animator* animator, Node& node) {
    if (!animator || !node.IsActiveInTree()) return node.Destroy();
    animator->SetTrigger("Hide");
}

}  // namespace QFN
