/*
 * Turns the taps that the settings view reports into actions: leaving the pop-up, opening outside
 * links, signing in or out, renaming and switching language. Each showing drops its old
 * subscriptions, adds them afresh and then hands the view the profile, the languages and the
 * sign-in states. Picking a language ends in a settings save and a restart, while renaming hides
 * the pop-up and brings it back when the other modal closes. Four of the link handlers share one
 * routine handle, so a tap on one makes all four ignore taps for a moment.
 */
#include "social/settings/SettingsModalController.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/PlatformManager.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/audio/AudioProxy.h"
#include "core/commands/SmallCommands.h"
#include "core/context/AppInterfaces.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "net/NetworkStatusManager.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "platform/links/IExternalLinksOpener.h"
#include "social/settings/PlatformSignInActions.h"
#include "ui/framework/actions/GenericModal.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

namespace Tap = DauInteractions::TapOnSettings;

void SettingsModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_accountManager, _localizationManager, _restarter, _genericModalFactory, _networkObserver,
                   _urlOpener);
    _externalLinks = context.Link<IExternalLinksOpener>();
    _helpDesk = context.Link<IHelpDeskManager>();
}

// Removing before adding keeps a second showing, with no hide in between, from registering each
// handler twice. A doubled handler would log and sound a single tap two times.
void SettingsModalController::OnShow() {
    Unsubscribe();
    Subscribe();
    Setup();
}

void SettingsModalController::OnHide() { Unsubscribe(); }

void SettingsModalController::Subscribe() {
    View->OnCloseClicked.Add(this, &SettingsModalController::OnCloseClickedHandler);
    View->OnCustomExitButton.Add(this, &SettingsModalController::ViewOnOnCustomExitButton);
    View->OnHelpClicked.Add(this, &SettingsModalController::ViewOnOnHelpClicked);
    View->OnJoinNowClicked.Add(this, &SettingsModalController::ViewOnOnJoinNowClicked);
    View->OnSocialFacebookClicked.Add(this, &SettingsModalController::ViewOnOnSocialFacebookClicked);
    View->OnSocialFacebookGroupClicked.Add(this, &SettingsModalController::SocialFacebookGroupClickedHandler);
    View->OnSocialInstagramClicked.Add(this, &SettingsModalController::ViewOnOnSocialInstagramClicked);
    View->OnPrivacyPolicyClicked.Add(this, &SettingsModalController::ViewOnOnPrivacyPolicyClicked);
    View->OnTermsServiceButton.Add(this, &SettingsModalController::ViewOnTermsServiceClicked);
    View->ChangeNameButtonClicked.Add(this, &SettingsModalController::ShowChangeNameModal);
    View->OnNextLanguage.Add(this, &SettingsModalController::OnLanguageChanged);
    View->OnPlatformLoginClicked.Add(this, &SettingsModalController::LoginThirdPartyPlatform);
    View->OnPlatformLogoutClicked.Add(this, &SettingsModalController::HandleLogoutClicked);
}

// This list has to match Subscribe signal for signal. One that is added there but left out here
// would go on calling the controller after the hide, and twice over after the next show. Going
// through SignalBase lets the signals with and without an argument share one loop. Without a view
// there is nothing to detach from.
void SettingsModalController::Unsubscribe() {
    if (!View) return;
    for (SignalBase* event : std::initializer_list<SignalBase*>{
             &View->OnCloseClicked, &View->OnCustomExitButton, &View->OnHelpClicked, &View->OnJoinNowClicked,
             &View->OnSocialFacebookClicked, &View->OnSocialFacebookGroupClicked, &View->OnSocialInstagramClicked,
             &View->OnPrivacyPolicyClicked, &View->OnTermsServiceButton, &View->ChangeNameButtonClicked,
             &View->OnNextLanguage, &View->OnPlatformLoginClicked, &View->OnPlatformLogoutClicked})
        event->RemoveAll(this);
}

void SettingsModalController::Setup() {
    // A platform without a manager gets no entry at all, which is not the same as an entry of
    // false: InitViews skips it. With two active types and a manager for only one of them, the map
    // holds one entry.
    ISocialLoginViewPresenter::LoggedIns loggedIns;
    for (const AccountType type : AccountTypeExtensions::GetAllActiveTypes())
        if (const PlatformManager* provider = _accountManager->TryGetPlatformManager(type))
            loggedIns[type] = provider->IsLoggedIn();
    // The row names the language that the texts are read in, which follows the device until the player picks one.
    _currentLanguage = LanguageHelper::LanguageOfTexts();

    // Only the language goes into an item, not its code. The items keep the order of
    // GetGameLanguages, which is also the order that OnLanguageChanged steps through.
    std::vector<LanguageItem> languages;
    for (const auto& [language, code] : LanguageHelper::GetGameLanguages())
        languages.push_back(LanguageItem{.Language = language});

    // The work may run after this method has returned, so the lambda owns its copies of the two
    // local collections. The profile and the current language are read through this when it runs.
    DoWhenReady([this, loggedIns, languages = std::move(languages)] {
        // The view's Setup has to come first: InitViews reads the profile and the languages that
        // it stores.
        View->Setup(_accountManager->Profile(), languages);
        View->InitViews(loggedIns, Bind(this, &SettingsModalController::OnSelect), _currentLanguage);
    });
}

void SettingsModalController::OnSelect(SystemLanguage language) {
    _currentLanguage = language;
    // Shown first: the new language's texts are loaded only by the restart.
    View->SetLanguage(language);
    _localizationManager->setCurrentLanguage(language);
    // Saved before the restart, so that the settings do not depend on what the restart does with
    // unsaved ones.
    System<Settings>().Save();
    CrashLoggerService::Log("Restart due to language change in modal");
    _restarter->Restart();
}

void SettingsModalController::OnCloseClickedHandler() { SaveAndClose(); }

void SettingsModalController::ViewOnOnCustomExitButton() { SaveAndClose(); }

void SettingsModalController::LogTap(std::string_view family) {
    Analytics::LogEvent(DauInteractionsEvent(Tap::Name, family, ""));
}

void SettingsModalController::PlayButtonTapSFX() { AudioProxy::PlaySound("GenericButtonTap"); }

void SettingsModalController::ViewOnOnHelpClicked() {
    LogTap(Tap::Faq);
    PlayButtonTapSFX();
    // The tap is logged and sounded before this check, so taps made offline are counted too.
    if (!_networkObserver->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    // A new reply from support takes the player straight to their tickets; otherwise the general
    // help opens.
    if (_helpDesk->HasNewTicketResponse())
        _helpDesk->ShowAllMyTickets();
    else
        _helpDesk->ShowHelpCenter();
}

void SettingsModalController::ViewOnOnJoinNowClicked() {
    LogTap(Tap::Community);
    PlayButtonTapSFX();
    _externalLinks->OpenCommunityPage();
}

void SettingsModalController::ViewOnOnSocialFacebookClicked() {
    LogTap(Tap::Fb);
    PlayButtonTapSFX();
    OpenGuarded([this] { _externalLinks->OpenFacebook(); });
}

void SettingsModalController::SocialFacebookGroupClickedHandler() {
    LogTap(Tap::FbGroup);
    PlayButtonTapSFX();
    OpenGuarded([this] { _externalLinks->OpenFacebookGroup(); });
}

void SettingsModalController::ViewOnOnSocialInstagramClicked() {
    LogTap(Tap::Insta);
    PlayButtonTapSFX();
    OpenGuarded([this] { _urlOpener->OpenUrl(InstagramUrl); });
}

void SettingsModalController::ViewOnOnPrivacyPolicyClicked() {
    LogTap(Tap::Privacy);
    PlayButtonTapSFX();
    OpenGuarded([this] { _urlOpener->OpenUrl(PrivacyPolicyUrl); });
}

void SettingsModalController::ViewOnTermsServiceClicked() {
    LogTap(Tap::Terms);
    PlayButtonTapSFX();
    _externalLinks->OpenTermsOfService();
}

// The tap handlers log and play their sound before they come here, so a second tap within the
// guard's time is still counted and heard, but opens nothing. The guard is common to its callers:
// a tap on Instagram half a second after one on Facebook is dropped as well.
void SettingsModalController::OpenGuarded(const std::function<void()>& open) {
    if (_delayRoutine) return;
    // The handle is set before the link opens, so a tap that arrives while it is opening already
    // finds the guard closed.
    _delayRoutine = StartRoutine(this, DelayRoutine(LinkGuardSeconds));
    open();
}

// Counts down by frame time and waits a frame before each subtraction. From 1.0 with frames of
// 0.25 seconds it runs 0.75, 0.5, 0.25, 0 and ends after the fourth frame; uneven frames may
// overshoot by part of a frame.
Routine SettingsModalController::DelayRoutine(double seconds) {
    while (seconds > 0) {
        co_await NextFrame();
        seconds -= Time::Delta();
    }
    // An empty handle is what OpenGuarded takes as open. Without this reset the links would work
    // only once.
    _delayRoutine = {};
}

void SettingsModalController::ShowChangeNameModal() {
    if (!_networkObserver->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    _changeNameModal = ModalsBuilder->CreateModalView(ModalsType::ChangeName);
    // Removing first keeps a single subscription even if the builder hands back a modal that
    // already has this handler. Unsubscribe does not touch this one, since it covers the view's
    // signals only, so it outlasts the hide below.
    _changeNameModal->OnClose.Remove(this, &SettingsModalController::ChangeNameModalCloseHandler);
    _changeNameModal->OnClose.Add(this, &SettingsModalController::ChangeNameModalCloseHandler);
    _changeNameModal->ShowModal(ShowMode::Delayed);
    HideModal();
}

// Undoes ShowChangeNameModal: it detaches from the modal, lets go of it and brings the settings
// back.
void SettingsModalController::ChangeNameModalCloseHandler() {
    if (_changeNameModal) _changeNameModal->OnClose.Remove(this, &SettingsModalController::ChangeNameModalCloseHandler);
    _changeNameModal = {};
    ShowModal(ShowMode::Delayed);
}

// Steps to the next language in the list and wraps at the end: with three languages, the third is
// followed by the first. Only the field changes here; storing the choice and restarting belong to
// OnSelect.
void SettingsModalController::OnLanguageChanged() {
    const auto& languages = LanguageHelper::GetGameLanguages();
    auto next = languages.find(_currentLanguage);
    // A current language that the game does not offer has no successor, so the stepping starts
    // again from English.
    if (next == languages.end()) {
        _currentLanguage = SystemLanguage::English;
    } else {
        ++next;
        _currentLanguage = next == languages.end() ? languages.begin()->first : next->first;
    }
    PlayButtonTapSFX();
}

}  // namespace QFN
