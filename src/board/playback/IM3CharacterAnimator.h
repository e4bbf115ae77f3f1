#pragma once

#include "match3/actions/PresentationCues.h"

namespace QFN::Match3 {

/// The level's character, as the board asks it to cheer. Every call does nothing while no character is placed.
class IM3CharacterAnimator {
public:
    virtual ~IM3CharacterAnimator() = default;

    /// Ignored while locked or hidden; a one-shot animation goes back to the idle one when it ends.
    virtual void PlayAnimation(Match3CharacterAnim anim, bool loop = false) = 0;
    virtual void SetCurrentIdleAnim(Match3CharacterAnim anim) = 0;
    /// While locked, play requests are ignored.
    virtual void Lock(bool value) = 0;
    virtual void Freeze(bool value) = 0;
};

}  // namespace QFN::Match3
