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

/// Switches a stored setting on and off, its text telling what a tap will do. It hides itself when it wakes, until a
/// debug view shows it.
class StoredSwitchButton : public Component {
public:
    static void Describe(TypeBuilder<StoredSwitchButton>& type);

    void SetState(bool enable);

protected:
    struct Setting {
        bool (*read)();
        void (*write)(bool);
        std::string_view disableText, enableText;
    };
    explicit StoredSwitchButton(Setting setting) : _setting(setting) {}

    void Switch() { SetState(!_currentState); }

private:
    void OnWake() override;
    void ShowState();

    Setting _setting;
    Ref<Text> _buttonText;
    Ref<Button> _button;
    bool _currentState = true;
};

}  // namespace QFN
