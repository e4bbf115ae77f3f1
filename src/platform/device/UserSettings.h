#pragma once

#include "core/context/IContext.h"
#include "core/notifications/INotificationsSwitch.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IConfig;
class IVibrationsWrapper;
class LockManager;

/// The player's six switches, kept in the stored settings and applied to the mixer and the haptics. All start on.
/// Owned by the global context.
class UserSettings : public ContextService, public INotificationsSwitch {
public:
    static constexpr auto VIBRATION_LOCK_UID = "vibration";

    explicit UserSettings(Service<IVibrationsWrapper> vibrations);

    /// Takes the app context. Until then vibrations are not allowed.
    void Setup(IContext& context);
    void RefreshSettingApplication();
    /// Waits for the disk.
    void Save();

    [[nodiscard]] bool SFXOn() const { return _sfx.isOn; }
    [[nodiscard]] bool MusicOn() const { return _music.isOn; }
    [[nodiscard]] bool VOOn() const { return _voiceOver.isOn; }
    [[nodiscard]] bool NotificationsON() const override { return _notifications.isOn; }
    [[nodiscard]] bool HintsOn() const { return _hints.isOn; }
    /// The player's choice, as far as the next allows it.
    [[nodiscard]] bool VibrationsON() const { return _vibrations.isOn && VibrationsGlobalyON(); }
    /// Whether the configs and the player's progress allow vibrations.
    [[nodiscard]] bool VibrationsGlobalyON() const;

    void SetSFXOn(bool on) { SetSound(_sfx, on); }
    void SetMusicOn(bool on) { SetSound(_music, on); }
    void SetVOOn(bool on) { SetSound(_voiceOver, on); }
    void SetNotificationsON(bool on) { SetAnnounced(_notifications, on, NotificationsSettingsChanged); }
    void SetHintsOn(bool on) { SetAnnounced(_hints, on, HintsSettingsChanged); }
    void SetVibrationsON(bool on);

    void ToggleSFX() { SetSFXOn(!SFXOn()); }
    void ToggleMusic() { SetMusicOn(!MusicOn()); }
    void ToggleVO() { SetVOOn(!VOOn()); }
    void ToggleNotifications() { SetNotificationsON(!NotificationsON()); }
    void ToggleHints() { SetHintsOn(!HintsOn()); }
    void ToggleVibrations() { SetVibrationsON(!VibrationsON()); }

    Signal<> HintsSettingsChanged;

private:
    struct Switch {
        explicit Switch(const char* settingKey, const char* parameter = nullptr);
        void Store(bool on);
        void ApplyToMixer() const;

        const char* key;
        const char* mixerParameter;
        bool isOn;
    };

    static void SetSound(Switch& sound, bool on);
    static void SetAnnounced(Switch& choice, bool on, const Signal<>& changed);
    void RefreshVibrations();

    Switch _sfx{"SFXOn", "MasterSound"};
    Switch _music{"MusicOn", "MasterMusic"};
    Switch _voiceOver{"VOOn", "MasterVoiceover"};
    Switch _vibrations{"VibrationsON"};
    Switch _notifications{"NotificationsOn"};
    Switch _hints{"HintsOn"};

    Service<IVibrationsWrapper> _vibrationsWrapper;
    Service<IConfig> _config;
    Service<LockManager> _lockManager;
};

}  // namespace QFN
