/*
 * Splits the settings view into an interface that the controller works against and the class that
 * draws it. Calls go down through four virtual methods, and taps come back up as signals, so the
 * view needs no knowledge of its controller. Setup has to precede InitViews, since the first
 * stores what the second draws.
 */
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "account/signin/AccountType.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/views/ViewPresenter.h"
#include "ui/localization/LocalizedComponents.h"

namespace QFN {

class AsyncAvatar;
class GenericModalFactory;
class IAccountManager;
class IModalsBuilder;
class INetworkStatusObserver;
class LocalizedTextPro;
class Profile;
class SettingsBar;
struct Sprite;
class Template;
class Text;

/// What the settings pop-up's controller asks of its view. The view reports taps; the controller decides.
class ISocialLoginViewPresenter : public ModalsViewPresenter {
public:
    using LoggedIns = std::map<AccountType, bool>;
    using LanguageCallback = std::function<void(SystemLanguage)>;

    // Stores the data only. The profile is taken by reference and must stay alive while the view
    // uses it.
    virtual void Setup(const Profile& profile, std::vector<LanguageItem> languages) = 0;
    // Draws the stored data. Platforms missing from the map are skipped, and onSelect is called
    // with the language of a tapped row.
    virtual void InitViews(const LoggedIns& loggedIns, LanguageCallback onSelect, SystemLanguage language) = 0;
    // Changes the language shown, not the language of the game.
    virtual void SetLanguage(SystemLanguage language) = 0;
    virtual void UpdatePlatformInfo(AccountType accountType, bool logged, const Profile& profile) = 0;

    // These two carry an account type, so one handler can serve all platforms; the other signals
    // have no argument.
    Signal<AccountType> OnPlatformLoginClicked;
    Signal<AccountType> OnPlatformLogoutClicked;
    Signal<> OnHelpClicked;
    Signal<> OnJoinNowClicked;
    Signal<> OnSocialFacebookClicked;
    Signal<> OnSocialInstagramClicked;
    Signal<> OnSocialFacebookGroupClicked;
    Signal<> OnPrivacyPolicyClicked;
    Signal<> OnNextLanguage;
    // Raised by both the close button and a tap on the background, so the two ways out take the
    // same path in the controller.
    Signal<> OnCustomExitButton;
    Signal<> OnTermsServiceButton;
    Signal<> ChangeNameButtonClicked;
};

/// The settings pop-up: the player's name and picture, the switches, the languages and the outside links.
class SocialLoginViewPresenter : public ISocialLoginViewPresenter {
public:
    // Pairs a language with its flag. The pairs come from the layout, and InitViews searches them
    // while it builds the rows.
    struct LanguageData {
        static void Describe(TypeBuilder<LanguageData>& type);
        LanguageData() = default;
        LanguageData(Asset<Sprite> flag, SystemLanguage language) : FlagSprite(std::move(flag)), Language(language) {}

        Asset<Sprite> FlagSprite;
        SystemLanguage Language = SystemLanguage::English;
    };

    static void Describe(TypeBuilder<SocialLoginViewPresenter>& type);

    void Setup(const Profile& profile, std::vector<LanguageItem> languages) override;
    void InitViews(const LoggedIns& loggedIns, LanguageCallback onSelect, SystemLanguage language) override;
    void SetLanguage(SystemLanguage language) override;
    void UpdatePlatformInfo(AccountType accountType, bool logged, const Profile& profile) override;
    void SetupAvatar();

protected:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    /// The close button reports OnCustomExitButton, and the controller closes.
    void OnCloseButton() override;
    // Left empty on purpose of the signal path: leaving goes through OnCloseButton and
    // OnCustomExitButton, so this hook adds no second reaction.
    void OnCloseButtonClick() override {}

private:
    void OnCloseTapped();
    void OnBackgroundTapped();
    void OnChangeNameTapped();
    void OnSaveProgressTapped();
    void OnDeleteAccountTapped();
    void ShowName();

    // Supplies flags only. Which languages get a row is decided by the list given to Setup.
    std::vector<LanguageData> _languagesData;
    Ref<Button> _bgCloseButton;
    Ref<Button> _changeNameButton;
    Ref<Button> _deleteAccountButton;
    // The template that InitViews instantiates once for each language.
    Asset<Template> _languageGo;
    Ref<Node> _deleteAccountPanel;
    // Parent of the language rows. Its child count tells InitViews whether they exist, so any
    // other child placed here would stop them from being built.
    Ref<Node> _contentTr;
    Ref<Button> _helpButton;
    Ref<Button> _communityJoinNowButton, _communityImageButton;
    Ref<Button> _socialFacebookGroupButton, _socialFacebookButton, _socialInstagramButton;
    Ref<Button> _privacyPolicyButton;
    Ref<Text> _playerName;
    Ref<LocalizedTextPro> _currentLanguageText;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Button> _termsServiceButton;
    Ref<SettingsBar> _settingsBar;
    Ref<Button> _saveProgressButton;

    // Not owned, and null until Setup. SetupAvatar checks for that, while InitViews relies on
    // Setup having run.
    const Profile* _cachedProfile = nullptr;
    std::vector<LanguageItem> _languages;
    Service<IAccountManager> _accountManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<INetworkStatusObserver> _networkObserver;
    Service<GenericModalFactory> _genericModalFactory;
};

}  // namespace QFN
