/*
 * Ties a row of switches to the stored user settings, which hold the truth while the switches
 * merely mirror it. Init fetches the services, stores the swappers' materials, connects the
 * handlers and shows the current values. After that each tap goes through Flip, which changes the
 * setting, saves it and reads it back for display. Enabling the component refreshes the switches,
 * so changes made elsewhere appear as well.
 */
#include "social/settings/SettingsBar.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkStatusManager.h"
#include "platform/device/UserSettings.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

namespace Tap = DauInteractions::TapOnSettings;

void SettingsBar::Describe(TypeBuilder<SettingsBar>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_soundToggle, _soundButtonMaterialSwapper, _musicToggle, _musicButtonMaterialSwapper, _voToggle,
                _voButtonMaterialSwapper, _vibrationToggle, _vibrationButtonMaterialSwapper, _notificationsToggle,
                _notificationButtonMaterialSwapper, _hintsToggle, _hintsButtonMaterialSwapper, _faqButton);
    // Since a template may lack any of these, the code tests the toggles and the help button
    // before it connects or shows them.
    type.AllOptional();
}

void SettingsBar::Init(IContext& context) {
    context.Inject(_settings, _networkObserver, _genericModalFactory);
    // Must come before Subscribe, which hides the help button when there is no help desk.
    _helpDesk = context.Link<IHelpDeskManager>();
    // The originals are stored before Refresh first makes the swappers show a value.
    SaveDefaultMaterials();
    Subscribe();
    Refresh();
}

void SettingsBar::SaveDefaultMaterials() {
    for (MaterialSwapper* swapper :
         {&_soundButtonMaterialSwapper, &_musicButtonMaterialSwapper, &_voButtonMaterialSwapper,
          &_vibrationButtonMaterialSwapper, &_notificationButtonMaterialSwapper, &_hintsButtonMaterialSwapper})
        swapper->StoreOriginalValues();
}

void SettingsBar::Subscribe() {
    // The new value that the toggle reports is ignored: the handler flips the stored setting and
    // then shows the result. Removing this object's handlers first keeps a repeated Init from
    // flipping the setting twice for one tap, which would leave it unchanged.
    const auto bind = [this](const Ref<Toggle>& toggle, void (SettingsBar::*handler)()) {
        if (!toggle) return;
        toggle->onValueChanged.RemoveAll(this);
        toggle->onValueChanged.Add(this, [this, handler](bool) { (this->*handler)(); });
    };
    bind(_soundToggle, &SettingsBar::SoundToggleClickedHandler);
    bind(_musicToggle, &SettingsBar::MusicToggleClickedHandler);
    bind(_voToggle, &SettingsBar::VOToggleClickedHandler);
    bind(_vibrationToggle, &SettingsBar::VibrationsToggleClickedHandler);
    bind(_notificationsToggle, &SettingsBar::NotificationsToggleClickedHandler);
    bind(_hintsToggle, &SettingsBar::HintsToggleClickedHandler);
    if (_faqButton) {
        ReplaceOnClick(_faqButton.Get(), this, &SettingsBar::FAQButtonClickedHandler);
        // This keeps FAQButtonClickedHandler from being tapped without a help desk, which it uses
        // unchecked.
        _faqButton->SetActive(_helpDesk != nullptr);
    }
}

void SettingsBar::Refresh() {
    // OnEnable can run before Init has supplied the settings.
    if (!_settings) return;
    RefreshAllTogglesState();
    CheckForVibrationButton();
}

void SettingsBar::RefreshAllTogglesState() {
    const auto show = [](const Ref<Toggle>& toggle, MaterialSwapper& swapper, bool on) {
        if (!toggle) return;
        // Set silently, because a change event would reach Flip and turn the setting over merely
        // for being shown.
        toggle->SetOnSilently(on);
        swapper.SetOriginalValue(on);
    };
    show(_soundToggle, _soundButtonMaterialSwapper, _settings->SFXOn());
    show(_musicToggle, _musicButtonMaterialSwapper, _settings->MusicOn());
    show(_voToggle, _voButtonMaterialSwapper, _settings->VOOn());
    show(_vibrationToggle, _vibrationButtonMaterialSwapper, _settings->VibrationsON());
    show(_notificationsToggle, _notificationButtonMaterialSwapper, _settings->NotificationsON());
    show(_hintsToggle, _hintsButtonMaterialSwapper, _settings->HintsOn());
}

// This platform's haptics layer always takes vibrations, so only the configs and the lock decide.
void SettingsBar::CheckForVibrationButton() {
    // This decides whether the switch is there at all; its position comes from VibrationsON.
    if (_vibrationToggle) _vibrationToggle->GetNode().SetActive(_settings->VibrationsGlobalyON());
}

// The toggle must not be null. The handlers ensure this, as Subscribe connects them only to
// toggles that exist. Both member pointers must belong to the same setting, or the switch would
// show another one's value.
void SettingsBar::Flip(const char* family, void (UserSettings::*flip)(), bool (UserSettings::*shown)() const,
                       Toggle* toggle, MaterialSwapper& swapper) {
    Analytics::LogEvent(DauInteractionsEvent(Tap::Name, family, ""));
    ((*_settings).*flip)();
    // Kept at once, so that a quit without closing the menu loses nothing.
    _settings->Save();
    // Read back instead of taken from the toggle, so the switch ends up showing what is stored:
    // with sounds on, a tap runs ToggleSFX, SFXOn then answers false, and both toggle and swapper
    // go to off.
    const bool on = ((*_settings).*shown)();
    toggle->SetOnSilently(on);
    swapper.SetOriginalValue(on);
    AudioProxy::PlaySound("GenericButtonTap");
}

void SettingsBar::SoundToggleClickedHandler() {
    Flip(Tap::Sfx, &UserSettings::ToggleSFX, &UserSettings::SFXOn, _soundToggle.Get(), _soundButtonMaterialSwapper);
}

void SettingsBar::MusicToggleClickedHandler() {
    Flip(Tap::Bgm, &UserSettings::ToggleMusic, &UserSettings::MusicOn, _musicToggle.Get(), _musicButtonMaterialSwapper);
}

void SettingsBar::VOToggleClickedHandler() {
    Flip(Tap::Vo, &UserSettings::ToggleVO, &UserSettings::VOOn, _voToggle.Get(), _voButtonMaterialSwapper);
}

void SettingsBar::VibrationsToggleClickedHandler() {
    Flip(Tap::Vibration, &UserSettings::ToggleVibrations, &UserSettings::VibrationsON, _vibrationToggle.Get(),
         _vibrationButtonMaterialSwapper);
}

void SettingsBar::NotificationsToggleClickedHandler() {
    Flip(Tap::Notifs, &UserSettings::ToggleNotifications, &UserSettings::NotificationsON, _notificationsToggle.Get(),
         _notificationButtonMaterialSwapper);
}

void SettingsBar::HintsToggleClickedHandler() {
    Flip(Tap::Hints, &UserSettings::ToggleHints, &UserSettings::HintsOn, _hintsToggle.Get(),
         _hintsButtonMaterialSwapper);
}

// The tap is logged and sounded before the network check, so taps made offline are counted too.
void SettingsBar::FAQButtonClickedHandler() {
    Analytics::LogEvent(DauInteractionsEvent(Tap::Name, Tap::Faq, ""));
    AudioProxy::PlaySound("GenericButtonTap");
    if (!_networkObserver->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    _helpDesk->ShowHelpCenter();
}

}  // namespace QFN
