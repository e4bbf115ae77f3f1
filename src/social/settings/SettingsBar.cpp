#include "social/settings/SettingsBar.h"

#include "core/context/IContext.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Toggle.h"
#include "platform/device/UserSettings.h"

namespace QFN {

void SettingsBar::Describe(TypeBuilder<SettingsBar>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_sfxToggle, _musicToggle, _hintsToggle);
}

void SettingsBar::Init(IContext& context) {
    context.Inject(_settings);
    Refresh();
    const auto follow = [this](Toggle& toggle, void (UserSettings::*set)(bool)) {
        toggle.onValueChanged.RemoveAll(this);
        toggle.onValueChanged.Add(this, [this, set](bool on) {
            ((*_settings).*set)(on);
            _settings->Save();
        });
    };
    follow(*_sfxToggle, &UserSettings::SetSFXOn);
    follow(*_musicToggle, &UserSettings::SetMusicOn);
    follow(*_hintsToggle, &UserSettings::SetHintsOn);
}

void SettingsBar::Refresh() {
    _sfxToggle->SetOnSilently(_settings->SFXOn());
    _musicToggle->SetOnSilently(_settings->MusicOn());
    _hintsToggle->SetOnSilently(_settings->HintsOn());
}

}  // namespace QFN
