/*
 * Keeps a control's interactable and pressed states and shows them on its face, by a grey material
 * and a springy scale. Pointer events only set the pressed flag and start the spring if none runs;
 * the running routine reads the flag at each step until it comes to rest. `_restingScale` holds a
 * value just while a press is being shown, and is what the face returns to.
 */
#include "engine/ui/Control.h"

#include "engine/animation/Pose.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace QFN {

void Control::Describe(TypeBuilder<Control>& type) {
    type.Extends<Component>().Field("interactable", &Control::_interactable);
    QFN_MEMBERS(face, pressedScale, greyWhenOff, sound);
    type.Optional({"face"});
    type.SoundNames({"sound"});
}

void Control::OnWake() {
    HitArea::Ensure(GetNode());
    ShowInteractable();
}

// Unlike a release, which lets the spring swing out, this puts the face back at once.
void Control::OnDisable() {
    _isPressed = false;
    Relax();
}

void Control::OnFieldsChanged() { ShowInteractable(); }

Drawable& Control::Surface() const {
    Drawable* drawable = GetNode().Get<Drawable>();
    return drawable ? *drawable : HitArea::Ensure(GetNode());
}

void Control::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) SetPressed(false);
    ShowInteractable();
}

void Control::ShowInteractable() {
    if (!greyWhenOff) return;
    if (!_interactable) Face().GetOrAdd<MaterialGroup>().material.SetFloat("_Grey", 1);
    // The group is added the first time the control is off, and afterwards only switched.
    if (auto* group = Face().Get<MaterialGroup>()) group->SetEnabled(!_interactable);
}

bool Control::CanInteract() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        const auto* group = node->Get<AlphaGroup>();
        if (!group || !group->IsEnabled()) continue;
        // A group that allows input passes the question up, unless it ignores its parents; the
        // first that forbids it settles the answer.
        if (!group->interactable || group->ignoreParents) return group->interactable;
    }
    return true;
}

void Control::PlaySound() const {
    if (!sound.empty()) System<AudioSystem>().PlayNamed(sound);
}

void Control::OnPointerDown(const PointerEvent&) { SetPressed(CanInteract()); }
void Control::OnPointerEnter(const PointerEvent&) { SetPressed(CanInteract()); }
void Control::OnPointerUp(const PointerEvent&) { SetPressed(false); }
void Control::OnPointerExit(const PointerEvent&) { SetPressed(false); }

void Control::SetPressed(bool pressed) {
    _isPressed = pressed;
    // A second press during the swing must not start another spring, which would take a squeezed
    // scale for the resting one.
    if (!pressed || pressedScale == 1 || _restingScale) return;
    _restingScale = Pose::RestingScale(Face());
    _squeezing = StartRoutine(Squeeze());
}

/// A spring, loose enough to overshoot on release. It starts with a push, so that the shortest tap shows too.
Routine Control::Squeeze() {
    constexpr float Stiffness = 900, Damping = 22, Step = 1.0f / 240;
    float scale = 1, speed = (pressedScale - 1) * 30;
    while (_isPressed || std::abs(scale - 1) > 0.001f || std::abs(speed) > 0.02f) {
        // Short fixed steps keep the spring steady at any frame rate: a frame of 1/60 s takes
        // about four. Longer frames count as 0.1 s.
        for (float left = std::min(Time::RealDelta(), 0.1f); left > 0; left -= Step) {
            const float pull = Stiffness * ((_isPressed ? pressedScale : 1) - scale);
            // Overshoot ends at a damping of 2·√900 = 60, so 22 swings visibly on release and the
            // doubled 44 far less while held.
            speed += (pull - Damping * (_isPressed ? 2 : 1) * speed) * Step;
            scale += speed * Step;
        }
        Face().SetScale(*_restingScale * scale);
        co_await NextFrame();
    }
    Relax();
}

void Control::Relax() {
    _squeezing.Stop();
    // The exchange empties the resting scale, so a repeated call leaves the face alone and the
    // next press can start a spring.
    if (const auto resting = std::exchange(_restingScale, std::nullopt)) Face().SetScale(*resting);
}

}  // namespace QFN
