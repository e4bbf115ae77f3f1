// The welcome of a player who has just signed in with Facebook: their Facebook name and picture.
#pragma once

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class AsyncAvatar;
class Button;
class IAccountManager;
class IModalsBuilder;
class IPlayerManager;
class IScreensController;
class IScreensManager;
class Profile;
class Text;

class IFacebookConnectedViewPresenter : public ModalsViewPresenter {
public:
    /// For the next show.
    virtual void Setup(std::string playerName, std::string avatarUrl) = 0;

    Signal<> CloseEvent;
};

class FacebookConnectedViewPresenter : public IFacebookConnectedViewPresenter {
public:
    static constexpr std::string_view TitleTextKey = "FB_CONNECT_TITLE_TEXT";
    static constexpr std::string_view DescriptionTextKey = "FB_CONNECT_DESCRIPTION_TEXT";
    static constexpr std::string_view PlayerNameTextKey = "FB_CONNECT_PLAYER_NAME_TEXT";
    static constexpr std::string_view GoButtonTextKey = "FB_CONNECT_GO_BTN_TEXT";

    static void Describe(TypeBuilder<FacebookConnectedViewPresenter>& type);

    void Setup(std::string playerName, std::string avatarUrl) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Ref<Text> _titieText;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<Text> _playerNameText;
    Ref<Text> _descriptionText;
    Ref<Button> _goButton;
    Ref<Text> _goButtonText;
    std::string _playerName = "[Player Name]";
    std::string _playerAvatarUrl = "avatar_fennec";
};

/// Shows its pop-up once a player, at the first change from the landing screen to the globe with Facebook signed in.
/// It watches the changes of screen from its making on.
class FacebookConnectedController : public BaseModalsController<IFacebookConnectedViewPresenter> {
public:
    void Init(IContext& previousContext) override;
    using BaseModalsController::Setup;
    void Setup(const Profile& profile, std::function<void()> callback);
    void TryShowFacebookRewardDialog(ScreenType previous, ScreenType current);

private:
    void OnShow() override;
    void OnHide() override;
    void OnChangingScreen(ScreenType type, IScreensController* controller, ViewPresenter* view);
    void CloseEventHandler();

    std::function<void()> _callback;
    Service<IScreensManager> _screensManager;
    Service<IAccountManager> _accountManager;
    Service<IPlayerManager> _playerManager;
    Service<IModalsBuilder> _modalsBuilder;
};

}  // namespace QFN
