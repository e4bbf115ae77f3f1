#pragma once

#include "engine/input/Pointer.h"
#include "engine/render/Drawable.h"

namespace QFN {

/// What buttons, toggles, sliders and fields share: the node catches touches, can be switched off, and squeezes under
/// the finger.
class Control : public Component, public IPressHandler {
public:
    static void Describe(TypeBuilder<Control>& type);

    /// A control that is not interactable still stops touches, and does not answer them.
    [[nodiscard]] bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable, enabled, and not inside a group that forbids it.
    [[nodiscard]] bool CanInteract() const;
    [[nodiscard]] bool IsPressed() const { return _isPressed; }

    /// What catches its touches.
    [[nodiscard]] Drawable& Surface() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnFieldsChanged() override;

    /// What squeezes and turns grey; the control's own node if there is none. A node of its own leaves the control's
    /// free for clips and tweens.
    Ref<Node> face;
    float pressedScale = 0.92f;
    bool greyWhenOff = false;
    /// Played when the player uses it.
    std::string sound;

protected:
    void OnWake() override;
    void OnDisable() override;
    void PlaySound() const;

private:
    [[nodiscard]] Node& Face() const { return face ? *face : GetNode(); }
    void SetPressed(bool pressed);
    Routine Squeeze();
    void Relax();
    void ShowInteractable();

    bool _interactable = true, _isPressed = false;
    RoutineHandle _squeezing;
    std::optional<Vec3> _restingScale;  // While the face is being squeezed.
};

}  // namespace QFN
