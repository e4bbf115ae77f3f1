#include "world/narrative/NarrativeEnableButton.h"

#include "account/player/PlayerProfileLocal.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace QFN {

void NarrativeEnableButton::Describe(TypeBuilder<NarrativeEnableButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_buttonText, _button);
}

void NarrativeEnableButton::OnWake() {
    _currentState = PlayerProfileLocal::IsNarrativeEnabled();
    UpdateText();
    ReplaceOnClick(_button, this, &NarrativeEnableButton::SwitchButtonState);
    SetActive(false);
}

void NarrativeEnableButton::SetState(bool enable) {
    PlayerProfileLocal::SetNarrativeEnabled(enable);
    _currentState = enable;
    UpdateText();
}

void NarrativeEnableButton::UpdateText() {
    _buttonText->SetText(_currentState ? "Disable Narrative" : "Enable Narrative");
}

}  // namespace QFN
