/*
 * Declares the controller that stands between the settings view and the services behind its
 * buttons. The base class supplies the view and the platform sign-in, and this class adds the
 * links, the help desk, the renaming and the language choice. Its handlers are private because
 * they are reached through signals that are connected on show and removed on hide.
 */
#pragma once

#include "core/context/Service.h"
#include "engine/runtime/Routine.h"
#include "social/settings/PlatformSignInModalController.h"
#include "social/settings/SocialLoginViewPresenter.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class IExternalLinksOpener;
class IHelpDeskManager;

class GenericModalFactory;
class IAccountManager;
class ILocalizationManager;
class INetworkStatusObserver;
class IRestartable;
class IUrlOpener;
class PlatformManager;

/// The settings pop-up: decides what each tap of its view does.
class SettingsModalController : public PlatformSignInModalController<ISocialLoginViewPresenter> {
public:
    static constexpr std::string_view PrivacyPolicyUrl = "https://tamsprig.com/privacy";
    static constexpr std::string_view InstagramUrl = "https://www.instagram.com/tamsprig/";
    /// How long the outside links ignore a second tap.
    static constexpr double LinkGuardSeconds = 1.0;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    void Subscribe();
    void Unsubscribe();
    using IModalsController::Setup;
    // Declaring a Setup here would hide the inherited overloads of that name; the using line above
    // keeps them visible.
    void Setup();
    void OnSelect(SystemLanguage language);

    void OnCloseClickedHandler();
    void ViewOnOnCustomExitButton();
    void ViewOnOnHelpClicked();
    void ViewOnOnJoinNowClicked();
    void ViewOnOnSocialFacebookClicked();
    void SocialFacebookGroupClickedHandler();
    void ViewOnOnSocialInstagramClicked();
    void ViewOnOnPrivacyPolicyClicked();
    void ViewOnTermsServiceClicked();
    void ShowChangeNameModal();
    void ChangeNameModalCloseHandler();
    void OnLanguageChanged();

    static void LogTap(std::string_view family);
    static void PlayButtonTapSFX();
    /// Opens the link unless another opened within the guard's time.
    void OpenGuarded(const std::function<void()>& open);
    Routine DelayRoutine(double seconds);

    // The value here is only a start: Setup replaces it with the language of the texts before the
    // view is given one.
    SystemLanguage _currentLanguage = SystemLanguage::English;
    Service<IRestartable> _restarter;
    Service<IExternalLinksOpener> _externalLinks;
    Service<IUrlOpener> _urlOpener;
    // Set while the link guard is closed and empty while links may open, so it serves as both the
    // timer and the flag.
    RoutineHandle _delayRoutine;
    Service<IHelpDeskManager> _helpDesk;
    // Held from the opening of the rename modal until its close handler runs, which needs it to
    // unsubscribe.
    Ref<IModalsController> _changeNameModal;
};

}  // namespace QFN
