/*
 * Shows the play and sign-in buttons and turns a tap on them into a login. The view only raises
 * events; the controller subscribes to them when the transition is over, and drops them again on
 * hiding or as soon as a login starts. Play hands over to the login manager directly, while a
 * provider's button first builds a login command and watches how it ends. A failed provider login
 * restarts the game.
 */
#include "ui/framework/screens/LandingScreen.h"

#include "account/level/ILocationProgress.h"
#include "account/login/IAccountManager.h"
#include "account/login/LoginCommands.h"
#include "account/login/ResetPlayer.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/analytics/FunnelEvent.h"
#include "core/audio/AudioProxy.h"
#include "core/commands/CommandQueues.h"
#include "core/commands/SmallCommands.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Settings.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/BackKeyRouter.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/screens/LoginManager.h"
#include "ui/widgets/avatars/AsyncAvatar.h"

namespace QFN {

void LandingViewPresenter::Describe(TypeBuilder<LandingViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_accountConnectButtonDict, _invitation, _socialAvatar, OnPlay, OnConnect, OnReset, OnTestBundles);
    type.NeedsSounds({"LandingPlayButtonTap"});
}

void LandingViewPresenter::OnContextInitialized(IContext& context) { context.Inject(_genericModalFactory); }

// Asked after the pop-ups: a press that closes one does not also ask to quit.
void LandingViewPresenter::OnEnable() {
    System<BackKeyRouter>().Add(BackKeyStage::QuitPrompt, this, [this] { return OfferToQuit(); });
}

void LandingViewPresenter::OnDisable() {
    // Find may return null, unlike the access in OnEnable, so a router that is already gone is
    // simply skipped.
    if (auto* router = Runtime::Current().Find<BackKeyRouter>()) router->Remove(this);
}

bool LandingViewPresenter::OfferToQuit() {
    // Until the context has injected the factory there is no prompt to show, and the press is
    // reported as not handled.
    if (!_genericModalFactory) return false;
    _genericModalFactory->ShowExitAppPrompt();
    return true;
}

void LandingViewPresenter::RefreshThirdPartyLoginsView() {
    // An account counts only while its type is active. With one connected account of an inactive
    // type, isConnected is false and the player sees the invitation and the active providers'
    // buttons instead of the avatar.
    const bool isConnected = std::ranges::any_of(_accountsAlreadyConnected, AccountTypeExtensions::IsActive);
    _socialAvatar->GetNode().SetActive(isConnected);
    // With no active provider there is nothing to invite the player to, so the invitation stays
    // hidden even when nobody is connected.
    _invitation->SetActive(!isConnected && !AccountTypeExtensions::GetAllActiveTypes().empty());
    for (const auto& [accountType, button] : _accountConnectButtonDict)
        button->SetActive(!isConnected && AccountTypeExtensions::IsActive(accountType));
    // The profile is read only for a connected player; the avatar node is inactive otherwise.
    if (!isConnected) return;
    const auto& profile = Context->Resolve<IAccountManager>().Profile();
    _socialAvatar->Init(profile.Avatar(), profile.DisplayName(),
                        Asset<Sprite>(std::string(GenericResourceProvider::FallbackOfflineAvatar)));
}

void LandingViewPresenter::OnTestBundles() {
    // Written before the restart, so that the setting is already in place when the game starts
    // again.
    System<Settings>().SetInt("AssetBundleTest", 1);
    System<AssetLibrary>().UnloadUnused();
    Context->Resolve<IRestartable>().Restart();
}

void LandingScreenController::OnContextInitialized() { Context->Resolve<IAccountManager>().LoadOfflineInfo(); }

void LandingScreenController::OnShow() { View->RefreshThirdPartyLoginsView(); }

// Not before the change is over, which would refuse the one that these ask for.
void LandingScreenController::EnableListeners() {
    // Makes a repeated call harmless: without it, a second completed transition would subscribe
    // twice and one tap would start two logins.
    DisableListeners();
    View->PlayButtonClickedEvent.Add(this, &LandingScreenController::OnPlay);
    View->OnPlatformConnectButtonClickedEvent.Add(this, &LandingScreenController::OnConnect);
    View->ResetEvent.Add(this, ResetPlayer::Invoke);
}

void LandingScreenController::DisableListeners() {
    // Hiding may come when there is no view, and then there is nothing to unsubscribe from.
    if (!View) return;
    View->PlayButtonClickedEvent.RemoveAll(this);
    View->OnPlatformConnectButtonClickedEvent.RemoveAll(this);
    View->ResetEvent.RemoveAll(this);
}

void LandingScreenController::OnPlay() {
    using namespace Analytics::Funnel;
    // Logged only for a player who has not begun this level: stage 0 logs the tap, stage 1 or
    // higher does not.
    if (Context->Resolve<ILocationProgress>().GetLevelStage("paris1") < 1)
        FunnelEvent(Category::Nux, Family::Nux1, Item::PlayButtonTapFunnel)
            .LogOnce(Context->Resolve<IPlayerManager>().Player());
    // A second tap must not start another login. The buttons answer again after the next completed
    // transition.
    DisableListeners();
    AudioProxy::PlaySound("LandingPlayButtonTap");
    Context->Resolve<LoginManager>().Login();
}

void LandingScreenController::OnConnect(AccountType accountType) {
    // Checked before the listeners go, so that the player can tap again once the connection is
    // back.
    if (!Context->Resolve<INetworkStatusObserver>().IsNetworkReachable())
        return Context->Resolve<GenericModalFactory>().ShowNoConnectionModal();
    DisableListeners();
    const CommandPtr login = LoginChains::CreatePlatformLoginCommand(accountType);
    // Subscribed before the command is handed over, so that even a login that ends at once is
    // noticed.
    login->CommandDoneEvent.Add(this, &LandingScreenController::OnLoginDone);
    Context->Resolve<LoginManager>().GoToNextScreen(login);
}

void LandingScreenController::OnLoginDone(CommandStatus status, CommandCode code) {
    // Other results need nothing here. After a failure the listeners are still off from OnConnect,
    // and the restart brings the player out of that state.
    if (status != CommandStatus::Failure) return;
    CrashLoggerService::Log("Restart due to failed Facebook login");
    Context->Resolve<ScreenCommandManager>().PushCmd(std::make_shared<RestartGameCommand>());
}

}  // namespace QFN
