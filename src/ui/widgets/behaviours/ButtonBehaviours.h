#pragma once

// Companions of the button on their node.

#include <optional>
#include <string>
#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/text/Text.h"

namespace QFN {

class Button;
class IVibrationsWrapper;
class Image;
class Timeline;

/// The sound and the vibration of a tap. A button that names a sound of its own keeps that.
class ButtonSound : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ButtonSound>& type);

    /// Listens to the button, once. Replacing the button's click listeners does not undo that.
    void Refresh();
    void OnButtonTap();

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

    std::string _soundIdToPlayOnClick = "GenericButtonTap";
    bool _haptic = true;
    Ref<Button> _button;
    Service<IVibrationsWrapper> _vibrations;
};

/// Fades a second, inactive look in over a button that cannot be tapped.
class ButtonActiveStateSwitcher : public Component {
public:
    struct VisualState {
        static void Describe(TypeBuilder<VisualState>& type);

        std::vector<Ref<Image>> Images;
        Ref<QFN::Text> Text;
        /// Shown while the button can be tapped.
        Ref<Node> ObjectToDisableWhenActive;
    };

    static void Describe(TypeBuilder<ButtonActiveStateSwitcher>& type);

    /// Touches pass through the button during the fade.
    void SetButtonInteractableAnimated(bool interactable);
    void RefreshVisualState(float duration);
    void DebugSetActive() { SetButtonInteractableAnimated(true); }
    void DebugSetInactive() { SetButtonInteractableAnimated(false); }

private:
    static constexpr float _fadingDuration = 0.3f;

    void OnEnable() override { RefreshVisualState(0); }
    [[nodiscard]] Button& GetButton() const;
    Routine Fade(bool interactable, float duration);

    VisualState _inactiveState;
    Ref<Button> _button;
    std::optional<bool> _lastInteractableState;
};

class TriggerAnimationPlayOnButtonClick : public Component {
public:
    static void Describe(TypeBuilder<TriggerAnimationPlayOnButtonClick>& type);

    void PlayClip();

    Ref<Timeline> Target;

private:
    void OnWake() override;
};

/// All of these skip a button that is missing.
inline namespace ButtonExtensions {

/// Fades the button in or out of reach through its ButtonActiveStateSwitcher, where it has one.
void SetInteractableAnimated(Button* button, bool interactable);

}  // namespace ButtonExtensions

}  // namespace QFN
