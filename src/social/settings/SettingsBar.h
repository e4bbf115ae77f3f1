#pragma once

#include "core/context/Service.h"
#include "engine/scene/Component.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class IHelpDeskManager;

class Button;
class GenericModalFactory;
class IContext;
class INetworkStatusObserver;
class Toggle;
class UserSettings;

/// The player's switches of sounds, music, voices, vibrations, notifications and hints, and the help button, as the
/// settings and the pause menu show them. Any of them may be left out of the template. Owned by a node of its view.
class SettingsBar : public Component {
public:
    static void Describe(TypeBuilder<SettingsBar>& type);

    /// Shows the switches as they stand, and changes them from then on. Each call replaces the earlier handlers.
    void Init(IContext& context);
    /// Shows what the settings hold. Nothing before Init.
    void Refresh();

    [[nodiscard]] Toggle* VibrationToggle() const { return _vibrationToggle.Get(); }

private:
    void OnEnable() override { Refresh(); }

    void SaveDefaultMaterials();
    void Subscribe();
    void RefreshAllTogglesState();
    void CheckForVibrationButton();

    void SoundToggleClickedHandler();
    void MusicToggleClickedHandler();
    void VOToggleClickedHandler();
    void VibrationsToggleClickedHandler();
    void NotificationsToggleClickedHandler();
    void HintsToggleClickedHandler();
    void FAQButtonClickedHandler();

    /// Logs the tap, flips the setting and shows it.
    void Flip(const char* family, void (UserSettings::*flip)(), bool (UserSettings::*shown)() const, Toggle* toggle,
              MaterialSwapper& swapper);

    Ref<Toggle> _soundToggle;
    MaterialSwapper _soundButtonMaterialSwapper;
    Ref<Toggle> _musicToggle;
    MaterialSwapper _musicButtonMaterialSwapper;
    Ref<Toggle> _voToggle;
    MaterialSwapper _voButtonMaterialSwapper;
    Ref<Toggle> _vibrationToggle;
    MaterialSwapper _vibrationButtonMaterialSwapper;
    Ref<Toggle> _notificationsToggle;
    MaterialSwapper _notificationButtonMaterialSwapper;
    Ref<Toggle> _hintsToggle;
    MaterialSwapper _hintsButtonMaterialSwapper;
    Ref<Button> _faqButton;

    Service<UserSettings> _settings;
    Service<IHelpDeskManager> _helpDesk;
    Service<INetworkStatusObserver> _networkObserver;
    Service<GenericModalFactory> _genericModalFactory;
};

/// Counts the taps on the settings' entries.
class SettingsViewTracker {
public:
    int TapOnJoinCommunity = 0;
    int TapOnHelp = 0;
    int TapOnFBIcon = 0;
    int TapOnFBGroupIcon = 0;
    int TapOnInstaIcon = 0;
    int TapOnFAQ = 0;

    void JoinCommunityTapped() { ++TapOnJoinCommunity; }
    void HelpTapped() { ++TapOnHelp; }
    void FBIconTapped() { ++TapOnFBIcon; }
    void FBGroupIconTapped() { ++TapOnFBGroupIcon; }
    void InstaIconTapped() { ++TapOnInstaIcon; }
    void FAQTapped() { ++TapOnFAQ; }
};

}  // namespace QFN
