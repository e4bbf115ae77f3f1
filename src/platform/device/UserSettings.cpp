/*
 * Reads the player's switches from the stored settings and carries changes to the mixer, the
 * haptics service or the listeners. Setup supplies the config and the lock manager, which decide
 * with the player's choice whether vibrations are on.
 */
#include "platform/device/UserSettings.h"

#include "account/level/ILocationProgress.h"
#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {

// isOn reads the member key, so key must stay declared before it. A stored value other than 1
// reads as off.
UserSettings::Switch::Switch(const char* settingKey, const char* parameter)
    : key(settingKey), mixerParameter(parameter), isOn(System<Settings>().GetInt(key, 1) == 1) {}

void UserSettings::Switch::Store(bool on) {
    isOn = on;
    System<Settings>().SetBool(key, on);
}

// Meant for the three sound switches; the others have a null mixerParameter.
void UserSettings::Switch::ApplyToMixer() const {
    AudioProxy::SetMixerVolume("MasterMixer", mixerParameter, isOn ? 1 : 0);
}

UserSettings::UserSettings(Service<IVibrationsWrapper> vibrations) : _vibrationsWrapper(std::move(vibrations)) {}

void UserSettings::Setup(IContext& context) {
    context.Inject(_config);
    _lockManager = context.TryResolve<ILockManager>();
    if (const auto cities = context.TryResolve<ILocationProgress>()) {
        // A win may open the lock on vibrations.
        cities->LevelPassed.RemoveAll(this);
        cities->LevelPassed.Add(this, &UserSettings::RefreshVibrations);
    }

    RefreshSettingApplication();
}

void UserSettings::RefreshSettingApplication() {
    for (const Switch* sound : {&_music, &_sfx, &_voiceOver}) sound->ApplyToMixer();
    RefreshVibrations();
}

void UserSettings::Save() { System<Settings>().Save(); }

bool UserSettings::VibrationsGlobalyON() const {
    // Without a lock manager nothing is locked, but without a config vibrations stay off.
    if (_lockManager && _lockManager->IsLocked(VIBRATION_LOCK_UID, LockItemType::Other)) return false;

    return _config && _config->TryGetDefaultFromDictionary<FBConfig::SystemConfig>().VibrationsEnabled();
}

void UserSettings::SetVibrationsON(bool on) {
    // The choice is stored even while a lock or the config holds vibrations off.
    _vibrations.Store(on);
    RefreshVibrations();
}

void UserSettings::SetSound(Switch& sound, bool on) {
    sound.Store(on);
    sound.ApplyToMixer();
}

void UserSettings::SetAnnounced(Switch& choice, bool on, const Signal<>& changed) {
    // An unchanged choice is neither written nor announced. A changed one is stored before the
    // signal, so listeners already read the new value.
    if (choice.isOn == on) return;
    choice.Store(on);
    changed();
}

void UserSettings::RefreshVibrations() {
    if (_vibrationsWrapper) _vibrationsWrapper->SetEnabled(VibrationsON());
}

}  // namespace QFN
