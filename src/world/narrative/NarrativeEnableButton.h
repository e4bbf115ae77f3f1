#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class Button;
class Text;

/// Switches the stored "NarrativeEnabled" setting. It hides itself when it wakes, until a debug view shows it; the
/// dialogs are shown whatever the setting says.
class NarrativeEnableButton : public Component {
public:
    static void Describe(TypeBuilder<NarrativeEnableButton>& type);

    void SwitchButtonState() { SetState(!_currentState); }
    void SetState(bool enable);

private:
    void OnWake() override;
    void UpdateText();

    Ref<Text> _buttonText;
    Ref<Button> _button;
    bool _currentState = true;
};

}  // namespace QFN
