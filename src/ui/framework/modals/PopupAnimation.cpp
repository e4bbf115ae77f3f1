/*
 * Turns a pop-up's touch input off for its exit clip and back on when it is shown, and reports
 * once when that clip has stopped.
 */
#include "ui/framework/modals/PopupAnimation.h"

#include "engine/render/Groups.h"
#include "engine/scene/Node.h"

namespace QFN {

void PopupAnimation::Show() {
    SetInteractable(true);
    for (ClipPlayer* player : GetNode().GetAllInChildren<ClipPlayer>(true)) player->realTime = true;
}

void PopupAnimation::Hide(std::function<void()> onCompleted) {
    if (IsPlaying()) return;
    SetInteractable(false);
    Play();
    stopped.Add(this, [this, onCompleted = std::move(onCompleted)] {
        // Removed before the call, so a later Hide does not run this callback again.
        stopped.RemoveAll(this);
        onCompleted();
    });
}

void PopupAnimation::SetInteractable(bool interactable) {
    GetNode().GetOrAdd<AlphaGroup>().interactable = interactable;
}

}  // namespace QFN
