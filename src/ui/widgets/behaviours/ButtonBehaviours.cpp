/*
 * Gives a button's node its tap sound and haptics, a faded inactive look and an animation started
 * by a click. ButtonSound and TriggerAnimationPlayOnButtonClick subscribe to the button's signals,
 * whereas the switcher is driven by calls. SetInteractableAnimated prefers a switcher on the
 * button's node, which changes the button first and then fades towards the state it reads back
 * from it.
 */
#include "ui/widgets/behaviours/ButtonBehaviours.h"

#include "base/ImpactPreset.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/scene/NodeExtensions.h"
#include "engine/animation/Timeline.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QFN {

void ButtonSound::Describe(TypeBuilder<ButtonSound>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_soundIdToPlayOnClick, _haptic, _button);
    type.Optional({"_button"});
    type.SoundNames({"_soundIdToPlayOnClick"});
}

void ButtonSound::InitWithContextInternal(IContext& context) { _vibrations = context.TryResolve<IVibrationsWrapper>(); }

void ButtonSound::OnEnable() {
    LazyInit();
    Refresh();
}

void ButtonSound::OnDisable() {
    if (_button) _button->onTapped.RemoveAll(this);
}

void ButtonSound::Refresh() {
    if (!_button) _button = GetNode().Get<Button>();
    if (!_button) return;
    // Refresh may run repeatedly on one button, so the old subscription goes first; otherwise a
    // tap would call OnButtonTap twice.
    _button->onTapped.RemoveAll(this);
    _button->onTapped.Add(this, &ButtonSound::OnButtonTap);
}

void ButtonSound::OnButtonTap() {
    // The button's own sound replaces only this sound; the haptic still plays.
    const bool hasOwnSound = _button && !_button->sound.empty();
    if (!hasOwnSound && !_soundIdToPlayOnClick.empty()) AudioProxy::PlaySound(_soundIdToPlayOnClick);
    if (_haptic && _vibrations) _vibrations->PlayHaptic(ImpactPreset::MediumImpact);
}

void ButtonActiveStateSwitcher::VisualState::Describe(TypeBuilder<VisualState>& type) {
    QFN_MEMBERS(Images, Text, ObjectToDisableWhenActive);
    type.Optional({"Images", "Text", "ObjectToDisableWhenActive"});
}

void ButtonActiveStateSwitcher::Describe(TypeBuilder<ButtonActiveStateSwitcher>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_inactiveState, _button, SetButtonInteractableAnimated, DebugSetActive, DebugSetInactive);
    type.Optional({"_button"});
}

Button& ButtonActiveStateSwitcher::GetButton() const { return _button ? *_button : GetNode().Require<Button>(); }

void ButtonActiveStateSwitcher::SetButtonInteractableAnimated(bool interactable) {
    GetButton().SetInteractable(interactable);
    // While this component is off, only the button changes; OnEnable later applies the look with a
    // duration of 0.
    if (IsActiveAndEnabled()) RefreshVisualState(_fadingDuration);
}

void ButtonActiveStateSwitcher::RefreshVisualState(float duration) {
    const bool interactable = GetButton().IsInteractable();
    // The first call finds an empty optional, which equals neither bool, and so goes on. A
    // duration of 0 goes on even when the state is unchanged.
    if (std::exchange(_lastInteractableState, interactable) == interactable && duration != 0) return;
    StopRoutines();
    StartRoutine(Fade(interactable, duration));
}

Routine ButtonActiveStateSwitcher::Fade(bool interactable, float duration) {
    std::vector<Ref<Drawable>> look(_inactiveState.Images.begin(), _inactiveState.Images.end());
    look.emplace_back(_inactiveState.Text);
    // At 0.075 s of a 0.3 s fade, progress is 0.25: the inactive look has alpha 0.75 if the button
    // is becoming interactable, 0.25 if not.
    const auto show = [&](float progress) {
        for (Drawable* part : look)
            if (part) part->color.a = interactable ? 1 - progress : progress;
    };
    Enable(look, true);
    SetActiveSafe(_inactiveState.ObjectToDisableWhenActive, interactable);

    GetButton().Surface().blocksInput = false;
    for (float timer = 0; timer < duration; timer += Time::Delta()) {
        show(timer / duration);
        co_await NextFrame();
    }
    // The loop stops short of setting progress 1, so the end state is set here. With a duration of
    // 0 the loop is skipped, which also avoids dividing by 0.
    show(1);
    GetButton().Surface().blocksInput = true;
}

void TriggerAnimationPlayOnButtonClick::Describe(TypeBuilder<TriggerAnimationPlayOnButtonClick>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Target, PlayClip);
}

void TriggerAnimationPlayOnButtonClick::OnWake() {
    GetNode().Require<Button>().onClick.Add(this, &TriggerAnimationPlayOnButtonClick::PlayClip);
}

void TriggerAnimationPlayOnButtonClick::PlayClip() {
    if (Target && Target->GetNode().IsActiveInTree()) Target->Play();
}

void ButtonExtensions::SetInteractableAnimated(Button* button, bool interactable) {
    if (!button) return;
    auto* switcher = button->GetNode().Get<ButtonActiveStateSwitcher>();
    switcher ? switcher->SetButtonInteractableAnimated(interactable) : button->SetInteractable(interactable);
}

}  // namespace QFN
