#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class ICoroutineExecutor;
class Node;

/// Builds the routine of a tap-to-continue bubble: it shows the object, plays a sound, waits for the player's tap
/// (with a rule for taps that come too early), plays the object's hide animation and switches it off.
class ObjectSwitcherBuilder {
public:
    static constexpr float TimeOfNonSkippableRangeAfterSkipping = 0.4f;

    /// `waitingCondition` holds while the bubble still waits, typically while the step is not tapped.
    ObjectSwitcherBuilder& Init(Node* objectToSwitch, Animator* animatorToSendHide,
                                std::function<bool()> waitingCondition, ICoroutineExecutor& coroutineExecutor,
                                std::function<void()> resetAction, std::function<void()> tapAction);
    ObjectSwitcherBuilder& AddSound(std::string sound);
    ObjectSwitcherBuilder& AddMinimumDelayBeforeWaitingCondtion(float seconds);
    ObjectSwitcherBuilder& SetupAsSkippableDialog();
    ObjectSwitcherBuilder& TemporaryEnableUICampatibility();
    ObjectSwitcherBuilder& AddCallbackOnStart(std::function<void()> action);
    ObjectSwitcherBuilder& OverrideOutroDelay(float seconds);
    ObjectSwitcherBuilder& PostponeDisablingFor(float seconds);

    /// For a substep's work, or to be awaited by a lesson's own routine.
    [[nodiscard]] std::function<Routine()> GetCoroutine() const;

private:
    struct Settings;
    static Routine Run(std::shared_ptr<const Settings> settings);
    static Routine DisableLater(Ref<Node> object, float delay);

    std::shared_ptr<Settings> _settings;
};

/// Makes the animator of its node show its first pose in the frame that the node is switched on, so that a bubble
/// that opens by its animation is never seen at rest first. Put it after the animator.
class AnimatorForceUpdateOnEnable : public Component {
public:
    static void Describe(TypeBuilder<AnimatorForceUpdateOnEnable>& type);

protected:
    void OnEnable() override;
};

}  // namespace QFN
