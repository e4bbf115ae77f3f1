#pragma once

#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

class IContext;
class Toggle;
class UserSettings;

/// The player's switches of sound, music and hints, as the pause menu shows them. Owned by a node of that menu.
class SettingsBar : public Component {
public:
    static void Describe(TypeBuilder<SettingsBar>& type);

    /// Shows the switches as they stand, and changes them from then on.
    void Init(IContext& context);

private:
    void Refresh();

    Ref<Toggle> _sfxToggle;
    Ref<Toggle> _musicToggle;
    Ref<Toggle> _hintsToggle;
    Service<UserSettings> _settings;
};

}  // namespace QFN
