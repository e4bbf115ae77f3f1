/*
 * Connects developer buttons to an environment choice and to stored switches. EnvSelection settles
 * a promise once a choice is made, which whoever starts the game can await. StoredSwitchButton
 * goes through the read and write functions given by its subclass and keeps a copy of the value
 * for its text and the next tap.
 */
#include "core/ui/SettingButtons.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void EnvSelection::Describe(TypeBuilder<EnvSelection>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_devButton, _prodButton, _stagingButton);
}

void EnvSelection::OnWake() {
    // Outside debug builds the choice is made at once and the buttons get no handlers.
    if (!AppDefinesConverter::QfnDebug) return Select(EnvType::Prod);
    ReplaceOnClick(_devButton, this, [this] { Select(EnvType::Dev); });
    ReplaceOnClick(_prodButton, this, [this] { Select(EnvType::Prod); });
    ReplaceOnClick(_stagingButton, this, [this] { Select(EnvType::Staging); });
}

void EnvSelection::Select(EnvType env) {
    // The first choice stands: a second tap finds the promise settled and changes nothing.
    if (!Selected.IsPending()) return;
    // The environment has to be in place before the promise resolves, because those who wait for
    // it go on to load with it.
    AppDefinesConverter::SelectEnvType(env);
    Selected.Resolve();
}

void StoredSwitchButton::Describe(TypeBuilder<StoredSwitchButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_buttonText, _button);
}

void StoredSwitchButton::OnWake() {
    // The stored value replaces the field's initial true before the text is shown and before a tap
    // can invert it.
    _currentState = _setting.read();
    ShowState();
    ReplaceOnClick(_button, this, &StoredSwitchButton::Switch);
    SetActive(false);
}

void StoredSwitchButton::SetState(bool enable) {
    _setting.write(enable);
    _currentState = enable;
    ShowState();
}

void StoredSwitchButton::ShowState() {
    _buttonText->SetText(_currentState ? _setting.disableText : _setting.enableText);
}

}  // namespace QFN
