#pragma once

#include "engine/animation/Pose.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/TypeInfo.h"

namespace QFN {

/// What Animator, Rig and Timeline share: a pose, a clock and the sending of clip events. Owned by its node. It plays
/// in the animation phase while it is enabled, seen or not; disabling it freezes the pose.
///
/// Every event that is crossed fires once and in order, however long the frame. It calls the described method of its
/// name on the components of the player's node or, if none has one, of the nearest ancestor that does. A handler may do
/// anything to the player; the rest of the clip's events are then dropped.
class ClipPlayer : public Component {
public:
    static void Describe(TypeBuilder<ClipPlayer>& type);

    /// Plays on by hand. With 0 it only takes what was asked of it and shows the pose.
    void Advance(float seconds);

    /// Whether it has the state, trigger, parameter, animation, skin or event that a component needs.
    [[nodiscard]] virtual bool Provides(Need::Kind kind, std::string_view name) const;
    /// What its clips name in vain: nodes, fields, methods, states, sprites and sounds.
    [[nodiscard]] virtual std::vector<std::string> FindFaults();
    /// All that it can play, by name.
    [[nodiscard]] virtual ClipMap Clips() const = 0;
    /// Starts one of those, whatever the player was doing.
    virtual void Preview(std::string_view name) = 0;

    float speed = 1;
    /// Plays on the real clock, so also while the game's stands still; a player enabled below one that does, does too.
    bool realTime = false;
    bool fireEvents = true;
    Signal<const ClipEvent&> eventFired;

protected:
    void OnEnable() override;

    virtual void PlayFor(float seconds) = 0;
    virtual void SamplePose() = 0;

    /// Has the pose shown before this frame is drawn, even if the animation phase is over.
    void Invalidate() { _isStale = true; }
    /// Drops what a PlayFor further up the stack was about to do.
    void Interrupt();
    /// Whether a PlayFor that began at that epoch may go on.
    [[nodiscard]] bool MayGoOn(uint64_t epoch) const { return epoch == _epoch && IsAlive(); }
    [[nodiscard]] uint64_t Epoch() const { return _epoch; }
    void WritePose();
    /// Shows the pose of that moment first.
    void Fire(const ClipEvent& event);
    /// Whether the pose changes with time.
    [[nodiscard]] static bool IsMoving(const Clip& clip, const Playhead& playhead);
    void OnDisable() override { Interrupt(); }

    Pose _pose;

private:
    friend class AnimationSystem;

    uint64_t _epoch = 0;
    /// Takes the real clock from a player above it, at its first frame, once it stands where it was made to.
    void TakeClock();

    bool _isStale = true, _isListed = false, _clockTaken = false;
};

}  // namespace QFN
