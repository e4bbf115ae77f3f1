#pragma once

#include "core/AppDefinesConverter.h"
#include "engine/runtime/Promise.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

// Buttons by which a developer sets the game up.
namespace QFN {

/// Picks the environment before the game starts: by a button in a debug build, else production as soon as it wakes.
class EnvSelection : public Component {
public:
    static void Describe(TypeBuilder<EnvSelection>& type);

    /// Resolved once the environment is selected, when the main scene is to be loaded.
    Promise<> Selected;

private:
    void OnWake() override;
    void Select(EnvType env);

    Ref<Button> _devButton, _prodButton, _stagingButton;
};

/// Switches the tutorial on and off. It hides itself when it wakes.
class TutorialEnabledController : public Component {
public:
    static void Describe(TypeBuilder<TutorialEnabledController>& type);

    void SetState(bool enable);
    void SwitchTutorialState() { SetState(!_currentState); }

private:
    void OnWake() override;
    void ShowState();

    Ref<Text> _buttonText;
    Ref<Button> _button;
    bool _currentState = true;
};

}  // namespace QFN
