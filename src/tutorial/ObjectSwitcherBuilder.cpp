/*
 * Chained setters fill one shared settings object, and the function from GetCoroutine runs a
 * coroutine over it from start delay to outro. Init must come first, since it creates the settings
 * that the setters write to. The caller's waiting condition, reset action and tap action carry the
 * tap state; the coroutine only polls and calls them. Switching the object off is handed to a
 * second coroutine, so the first can end before the object disappears.
 */
#include "tutorial/ObjectSwitcherBuilder.h"

#include "core/audio/AudioProxy.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Animator.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

struct ObjectSwitcherBuilder::Settings {
    Ref<Node> objectToSwitch;
    Ref<Animator> animatorToSendHide;
    std::function<bool()> waitingCondition;
    // Not owned: the executor must outlive every run, which uses it only at the very end.
    ICoroutineExecutor* coroutineExecutor = nullptr;
    std::function<void()> resetAction, tapAction, onStart;
    std::optional<std::string> sound;
    // Seconds, like the other delays; a skippable dialog may cut this one short.
    float delayBeforeWaitingCondition = 0;
    bool skippableDialog = false;
    bool shouldEnableUICampatibility = false;
    float delayForAnimation = 0.5f;
    float postponedDisableDelay = 0;
    float startDelay = 0;
};

ObjectSwitcherBuilder& ObjectSwitcherBuilder::Init(Node* objectToSwitch, Animator* animatorToSendHide,
                                                   std::function<bool()> waitingCondition,
                                                   ICoroutineExecutor& coroutineExecutor,
                                                   std::function<void()> resetAction, std::function<void()> tapAction) {
    // A fresh object, not a cleared one: routines taken earlier keep their own settings, and
    // options set before this call are dropped. The waiting condition must be callable, as it is
    // called without a check, while the actions, object and animator may be empty.
    _settings = std::make_shared<Settings>();
    _settings->objectToSwitch = objectToSwitch;
    _settings->animatorToSendHide = animatorToSendHide;
    _settings->waitingCondition = std::move(waitingCondition);
    _settings->coroutineExecutor = &coroutineExecutor;
    _settings->resetAction = std::move(resetAction);
    _settings->tapAction = std::move(tapAction);
    return *this;
}

ObjectSwitcherBuilder& ObjectSwitcherBuilder::AddSound(std::string sound) {
    _settings->sound = std::move(sound);
    return *this;
}
ObjectSwitcherBuilder& ObjectSwitcherBuilder::AddMinimumDelayBeforeWaitingCondtion(float seconds) {
    _settings->delayBeforeWaitingCondition = seconds;
    return *this;
}
ObjectSwitcherBuilder& ObjectSwitcherBuilder::SetupAsSkippableDialog() {
    _settings->skippableDialog = true;
    return *this;
}
ObjectSwitcherBuilder& ObjectSwitcherBuilder::TemporaryEnableUICampatibility() {
    _settings->shouldEnableUICampatibility = true;
    return *this;
}
ObjectSwitcherBuilder& ObjectSwitcherBuilder::AddCallbackOnStart(std::function<void()> action) {
    _settings->onStart = std::move(action);
    return *this;
}
ObjectSwitcherBuilder& ObjectSwitcherBuilder::OverrideOutroDelay(float seconds) {
    _settings->delayForAnimation = seconds;
    return *this;
}
ObjectSwitcherBuilder& ObjectSwitcherBuilder::PostponeDisablingFor(float seconds) {
    _settings->postponedDisableDelay = seconds;
    return *this;
}

std::function<Routine()> ObjectSwitcherBuilder::GetCoroutine() const {
    // The routine shares the settings instead of copying them, so setters called after this still
    // affect it, until the next Init.
    return [settings = std::shared_ptr<const Settings>(_settings)] { return Run(settings); };
}

// The pointer is taken by value so that the coroutine's frame keeps the settings alive across its
// waits, even once the builder is gone.
Routine ObjectSwitcherBuilder::Run(std::shared_ptr<const Settings> settings) {
    const Settings& s = *settings;
    Gestures& gestures = System<Gestures>();
    // Remembered so that the end restores the earlier value; a mode that was already on stays on.
    const bool compatibilityWas = gestures.uiCompatibility;
    if (s.shouldEnableUICampatibility) gestures.uiCompatibility = true;
    co_await Seconds(s.startDelay);

    if (s.onStart) s.onStart();
    if (s.objectToSwitch) s.objectToSwitch->SetActive(true);
    if (s.sound) AudioProxy::PlaySound(*s.sound);

    // Stays true for a skippable dialog, whose early tap must not also count as the one that
    // closes it. With a delay of 2 seconds, a tap at 0.5 ends the entrance, and the wait for a new
    // tap begins at about 0.9.
    bool resetNeeded = true;
    if (s.skippableDialog) {
        const double shown = Time::Now();
        while (Time::Now() - shown < s.delayBeforeWaitingCondition) {
            if (!s.waitingCondition()) {
                // An early tap skips the entrance, and taps are not heard for a moment.
                if (s.animatorToSendHide) s.animatorToSendHide->Play("Idle");
                co_await Seconds(TimeOfNonSkippableRangeAfterSkipping);
                break;
            }
            co_await NextFrame();
        }
    } else {
        // Here an early tap is kept: if the condition has already turned false, the wait below
        // ends at once.
        co_await Seconds(s.delayBeforeWaitingCondition);
        resetNeeded = false;
    }
    if (resetNeeded && s.resetAction) s.resetAction();
    co_await While(s.waitingCondition);

    if (s.tapAction) s.tapAction();
    if (s.animatorToSendHide) {
        // A Show still pending could otherwise bring the object back after Hide.
        s.animatorToSendHide->ResetTrigger("Show");
        s.animatorToSendHide->SetTrigger("Hide");
    }
    co_await Seconds(s.delayForAnimation);
    // With an outro of 0.5 and a postponement of 1, this routine goes on at 0.5 seconds after the
    // tap, and the object goes off two frames and a second later.
    s.coroutineExecutor->StartCoroutine(s.objectToSwitch ? Owner(s.objectToSwitch.Get()) : Owner(),
                                        DisableLater(s.objectToSwitch, s.postponedDisableDelay));
    if (s.shouldEnableUICampatibility) gestures.uiCompatibility = compatibilityWas;
    // Called again so that the tap that ended this wait can be cleared before a next step polls
    // the same state.
    if (s.resetAction) s.resetAction();
}

Routine ObjectSwitcherBuilder::DisableLater(Ref<Node> object, float delay) {
    co_await NextFrame();
    co_await NextFrame();
    co_await Seconds(delay);
    // Checked only after the waits; with no object to switch, the routine just runs out.
    if (object) object->SetActive(false);
}

void AnimatorForceUpdateOnEnable::Describe(TypeBuilder<AnimatorForceUpdateOnEnable>& type) {
    type.Extends<Component>();
}

void AnimatorForceUpdateOnEnable::OnEnable() {
    // Steps the animator by one frame's time at once, instead of leaving the first pose to its
    // next regular update.
    if (auto* animator = GetNode().Get<Animator>(); animator && animator->IsActiveAndEnabled())
        animator->Advance(Time::Delta());
}

}  // namespace QFN
