/*
 * Welcomes a player whose Facebook account is connected, once the game moves from the landing
 * screen to the main one. The controller listens to screen changes from Init on, checks the
 * conditions, then creates the modal, fills it and shows it. The view keeps the name and avatar
 * until OnShow draws them, and reports both of its buttons through one close signal that the
 * controller answers by hiding.
 */
#include "social/signin/FacebookConnectedModal.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "account/signin/PlatformManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"

namespace QFN {

void FacebookConnectedViewPresenter::Describe(TypeBuilder<FacebookConnectedViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_titieText, _asyncAvatar, _playerNameText, _descriptionText, _goButton, _goButtonText);
}

void FacebookConnectedViewPresenter::Setup(std::string playerName, std::string avatarUrl) {
    _playerName = std::move(playerName);
    _playerAvatarUrl = std::move(avatarUrl);
}

void FacebookConnectedViewPresenter::OnShow() {
    const auto close = [this] { CloseEvent(); };
    if (_goButton) ReplaceOnClick(_goButton.Get(), this, close);
    if (CloseButton) ReplaceOnClick(CloseButton.Get(), this, close);
    // Without localization the texts stay as they are, but the buttons and the avatar are still
    // set up.
    if (const auto& texts = Localization) {
        if (_titieText) _titieText->SetText(texts->getLocalizedText(TitleTextKey));
        if (_playerNameText) _playerNameText->SetText(texts->getLocalizedTextWithArgs(PlayerNameTextKey, _playerName));
        if (_descriptionText) _descriptionText->SetText(texts->getLocalizedText(DescriptionTextKey));
        if (_goButtonText) _goButtonText->SetText(texts->getLocalizedText(GoButtonTextKey));
    }
    if (_asyncAvatar) _asyncAvatar->Setup(AvatarInfo(_playerAvatarUrl, ""));
}

void FacebookConnectedViewPresenter::OnHide() {
    // Clears every click listener of the two buttons; OnShow attaches them again at the next
    // showing.
    for (const Ref<Button>& button : {_goButton, CloseButton})
        if (button) button->onClick.Clear();
}

void FacebookConnectedController::Init(IContext& previousContext) {
    BaseModalsController::Init(previousContext);
    previousContext.Inject(_accountManager, _screensManager);
    // Removing first keeps one subscription if Init runs again. OnHide leaves it in place, because
    // the controller has to hear screen changes while its pop-up is not showing.
    _screensManager->OnScreenChanged.Remove(this, &FacebookConnectedController::OnChangingScreen);
    _screensManager->OnScreenChanged.Add(this, &FacebookConnectedController::OnChangingScreen);
    previousContext.Inject(_playerManager, _modalsBuilder);
}

void FacebookConnectedController::OnChangingScreen(ScreenType type, IScreensController*, ViewPresenter*) {
    // The event brings only the new screen, so the one before it is asked from the manager.
    TryShowFacebookRewardDialog(_screensManager->GetPreviousScreenType(), type);
}

// Each failed condition returns without marking anything. A player who makes this change of screen
// while signed out of Facebook can therefore still get the welcome at a later one.
void FacebookConnectedController::TryShowFacebookRewardDialog(ScreenType previous, ScreenType current) {
    if (previous != ScreenType::LandingScreen || current != ScreenType::MainScreen) return;
    const PlatformManager* facebook = _accountManager->TryGetPlatformManager(AccountType::Facebook);
    if (!facebook || !facebook->IsLoggedIn() || !_playerManager->HasPlayer()) return;
    // A reference and not a copy, so the assignment at the end writes into the player's own state
    // and blocks the next welcome.
    bool& received = _playerManager->Player().IsFBConnectRewardReceived();
    if (received) return;
    const Ref<FacebookConnectedController> modal =
        _modalsBuilder->CreateModalView<FacebookConnectedController>(ModalsType::FacebookConnected);
    modal->Setup(_accountManager->Profile(), {});
    modal->ShowModal(ShowMode::Immediate);
    received = true;
}

void FacebookConnectedController::Setup(const Profile& profile, std::function<void()> callback) {
    // The name and avatar are copied now, since the view may become ready only after the profile
    // reference is gone.
    DoWhenReady([this, name = profile.FacebookName(), avatar = profile.Avatar()] { View->Setup(name, avatar); });
    _callback = std::move(callback);
}

void FacebookConnectedController::OnShow() {
    View->CloseEvent.Remove(this, &FacebookConnectedController::CloseEventHandler);
    View->CloseEvent.Add(this, &FacebookConnectedController::CloseEventHandler);
}

void FacebookConnectedController::CloseEventHandler() {
    // The callback runs while the pop-up is still up, and the hide follows. An empty one, as
    // TryShowFacebookRewardDialog passes, is skipped.
    if (_callback) _callback();
    Hide();
}

void FacebookConnectedController::OnHide() {
    // The visit is recorded at the hide, and only if there is a player to record it on.
    if (_playerManager && _playerManager->HasPlayer())
        _playerManager->Player().MarkAsVisited(ModalsType::FacebookConnected);
    if (View) View->CloseEvent.Remove(this, &FacebookConnectedController::CloseEventHandler);
}

}  // namespace QFN
