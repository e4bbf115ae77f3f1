/*
 * Draws the settings pop-up and turns most button clicks into signals for its controller. Waking
 * wires the buttons and gaining the context fills the services; after that Setup stores the
 * profile and the languages, and InitViews draws from them. Saving progress and deleting the
 * account are handled here without the controller, which is why the view has its own network check
 * and modal services.
 */
#include "social/settings/SocialLoginViewPresenter.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/audio/AudioProxy.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "net/NetworkStatusManager.h"
#include "social/settings/SettingsBar.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

void SocialLoginViewPresenter::LanguageData::Describe(TypeBuilder<LanguageData>& type) {
    QFN_MEMBERS(FlagSprite, Language);
}

void SocialLoginViewPresenter::Describe(TypeBuilder<SocialLoginViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_languagesData, _bgCloseButton, _changeNameButton, _deleteAccountButton, _languageGo,
                _deleteAccountPanel, _contentTr, _helpButton, _communityJoinNowButton, _communityImageButton,
                _socialFacebookGroupButton, _socialFacebookButton, _socialInstagramButton, _privacyPolicyButton,
                _playerName, _currentLanguageText, _asyncAvatar, _termsServiceButton, _settingsBar,
                _saveProgressButton);
    // What is left out of this list must be present: the flag data, the row template, the rows'
    // parent and the player's name. The code uses the last three without a null check, while the
    // optional parts are tested before use. The names are plain strings, so renaming a field means
    // changing them here too.
    type.Optional({"_bgCloseButton", "_changeNameButton", "_deleteAccountButton", "_deleteAccountPanel", "_helpButton",
                   "_communityJoinNowButton", "_communityImageButton", "_socialFacebookGroupButton",
                   "_socialFacebookButton", "_socialInstagramButton", "_privacyPolicyButton", "_asyncAvatar",
                   "_termsServiceButton", "_settingsBar", "_saveProgressButton", "_currentLanguageText"});
    // Played by the background tap and by the opening of the delete-account panel.
    type.NeedsSounds({"GenericPopupAppearing"});
}

void SocialLoginViewPresenter::OnWake() {
    // Connects a button to a signal and skips buttons that the layout lacks. The click handler
    // keeps a reference to the signal, which works because the signals passed in are members of
    // this view.
    const auto raise = [this](const Ref<Button>& button, Signal<>& event) {
        if (button) ReplaceOnClick(button.Get(), this, [&event] { event(); });
    };
    raise(_helpButton, OnHelpClicked);
    raise(_communityJoinNowButton, OnJoinNowClicked);
    // Shares its signal with the button above, so the picture and the button do the same thing.
    raise(_communityImageButton, OnJoinNowClicked);
    raise(_socialFacebookGroupButton, OnSocialFacebookGroupClicked);
    raise(_socialFacebookButton, OnSocialFacebookClicked);
    raise(_socialInstagramButton, OnSocialInstagramClicked);
    raise(_privacyPolicyButton, OnPrivacyPolicyClicked);
    raise(_termsServiceButton, OnTermsServiceButton);
    if (_bgCloseButton) ReplaceOnClick(_bgCloseButton.Get(), this, &SocialLoginViewPresenter::OnBackgroundTapped);
    if (_changeNameButton) ReplaceOnClick(_changeNameButton.Get(), this, &SocialLoginViewPresenter::OnChangeNameTapped);
    if (_saveProgressButton)
        ReplaceOnClick(_saveProgressButton.Get(), this, &SocialLoginViewPresenter::OnSaveProgressTapped);
    if (_deleteAccountButton)
        ReplaceOnClick(_deleteAccountButton.Get(), this, &SocialLoginViewPresenter::OnDeleteAccountTapped);
    // The panel starts hidden whatever the layout says; OnDeleteAccountTapped reveals it.
    if (_deleteAccountPanel) _deleteAccountPanel->SetActive(false);

    if (_changeNameButton) _changeNameButton->GetNode().SetActive(true);
}

void SocialLoginViewPresenter::OnContextInitialized(IContext& context) {
    if (_settingsBar) _settingsBar->Init(context);
    context.Inject(_accountManager, _modalsBuilder, _networkObserver, _genericModalFactory);
}

// Only reports the wish to leave. The controller answers the signal by saving and closing, and the
// sound follows once its handler has returned.
void SocialLoginViewPresenter::OnCloseButton() {
    OnCustomExitButton();
    PlayCloseFX();
}

void SocialLoginViewPresenter::OnBackgroundTapped() {
    OnCustomExitButton();
    AudioProxy::PlaySound("GenericPopupAppearing");
}

void SocialLoginViewPresenter::OnChangeNameTapped() {
    if (ChangeNameButtonClicked.HasListeners()) ChangeNameButtonClicked();
}

void SocialLoginViewPresenter::OnSaveProgressTapped() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (!_networkObserver->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    if (_modalsBuilder) _modalsBuilder->ShowModal(ModalsType::SaveProgress, ShowMode::Immediate);
}

// Offline, the player gets the no-connection modal and the panel stays hidden. The second sound
// belongs to the panel, so it plays only after the network check.
void SocialLoginViewPresenter::OnDeleteAccountTapped() {
    AudioProxy::PlaySound("GenericButtonTap");
    if (!_networkObserver->IsNetworkReachable()) return _genericModalFactory->ShowNoConnectionModal();
    AudioProxy::PlaySound("GenericPopupAppearing");
    if (_deleteAccountPanel) _deleteAccountPanel->SetActive(true);
}

// Keeps the address of the profile, not a copy, so the profile has to outlive its use by this
// view. Nothing is drawn until InitViews.
void SocialLoginViewPresenter::Setup(const Profile& profile, std::vector<LanguageItem> languages) {
    _cachedProfile = &profile;
    _languages = std::move(languages);
}

// Needs an earlier Setup, because the stored profile is dereferenced for each platform that has an
// entry. It can run at every showing: the name, avatar and language text are refreshed, while the
// rows are built once.
void SocialLoginViewPresenter::InitViews(const LoggedIns& loggedIns, LanguageCallback onSelect,
                                         SystemLanguage language) {
    for (const AccountType type : AccountTypeExtensions::GetAllActiveTypes())
        if (loggedIns.contains(type)) UpdatePlatformInfo(type, loggedIns.at(type), *_cachedProfile);

    // Existing children mean that the rows were built by an earlier call. They keep the callback
    // they were given then, and a changed language list does not reach them.
    if (_contentTr->ChildCount() == 0) {
        for (const LanguageItem& item : _languages) {
            Node& row = _languageGo->Instantiate(_contentTr.Get());
            row.name = ToString(item.Language);
            Asset<Sprite> flag;
            // A language without flag data keeps the empty asset, and if two entries name the same
            // language the later one wins.
            for (const LanguageData& data : _languagesData)
                if (data.Language == item.Language) flag = data.FlagSprite;
            row.Get<LanguageItemView>()->Init(flag, item.Language, onSelect);
        }
    }

    // These run even when no platform has an entry, so the name and the language show for a player
    // without any sign-in.
    SetLanguage(language);
    SetupAvatar();
    ShowName();
}

void SocialLoginViewPresenter::SetLanguage(SystemLanguage language) {
    // The text id is built from the language's ToString text plus the suffix, so each language
    // offered needs a localized text under that id.
    if (_currentLanguageText) _currentLanguageText->SetTextId(ToString(language) + "_TRANSLATED");
}

void SocialLoginViewPresenter::UpdatePlatformInfo(AccountType, bool, const Profile& profile) {
    _cachedProfile = &profile;
    ShowName();
}

void SocialLoginViewPresenter::SetupAvatar() {
    if (_asyncAvatar && _cachedProfile) _asyncAvatar->Setup(AvatarInfo(*_cachedProfile));
}

// Reads the name from the account manager, not from the stored profile, so the services must be
// injected before the first drawing.
void SocialLoginViewPresenter::ShowName() { _playerName->SetText(_accountManager->Profile().Name()); }

}  // namespace QFN
