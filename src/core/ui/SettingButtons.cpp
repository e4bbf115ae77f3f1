#include "core/ui/SettingButtons.h"

#include "account/player/PlayerProfileLocal.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void EnvSelection::Describe(TypeBuilder<EnvSelection>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_devButton, _prodButton, _stagingButton);
}

void EnvSelection::OnWake() {
    if (!AppDefinesConverter::QfnDebug) return Select(EnvType::Prod);
    ReplaceOnClick(_devButton, this, [this] { Select(EnvType::Dev); });
    ReplaceOnClick(_prodButton, this, [this] { Select(EnvType::Prod); });
    ReplaceOnClick(_stagingButton, this, [this] { Select(EnvType::Staging); });
}

void EnvSelection::Select(EnvType env) {
    if (!Selected.IsPending()) return;
    AppDefinesConverter::SelectEnvType(env);
    Selected.Resolve();
}

void TutorialEnabledController::Describe(TypeBuilder<TutorialEnabledController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_buttonText, _button);
}

void TutorialEnabledController::OnWake() {
    _currentState = PlayerProfileLocal::IsTutorialEnabled();
    ShowState();
    ReplaceOnClick(_button, this, &TutorialEnabledController::SwitchTutorialState);
    SetActive(false);
}

void TutorialEnabledController::SetState(bool enable) {
    PlayerProfileLocal::SetTutorialEnabled(enable);
    _currentState = enable;
    ShowState();
}

void TutorialEnabledController::ShowState() {
    _buttonText->SetText(_currentState ? "Disable tutorial" : "Enable tutorial");
}

}  // namespace QFN
