#include "account/login/IAccountManager.h"
#include "app/AppInterfaces.h"
#include "app/background/AppRestartOnRPCErrorDaemon.h"
#include "app/startup/StartupSteps.h"
#include "engine/runtime/Runtime.h"
#include "social/signin/PlatformManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"

namespace QFN {

void ShowLoadingScreenCommand::Run(IIncrementalContext& context) {
    context.Resolve<IScreensBuilder>().ShowScreen(ScreenType::LoadingScreen);
}

Routine TryAutoLoginThirdPartyServices::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    // The steps that follow ask for a screen, which would be refused while the loading screen is still on its way.
    co_await While([&] { return context.Resolve<IScreensManager>().IsTransitionInProgress(); });
    // TODO(AccountManager): Resolve it, and drop the test for null
    const auto account = context.TryResolve<IAccountManager>();
    const auto types = account ? AccountTypeExtensions::GetAllActiveTypes() : std::vector<AccountType>();

    struct Answers {
        size_t handled = 0, loaded = 0;
    };
    const auto answers = std::make_shared<Answers>();
    const auto onAnswer =
        Bind(this, [account, answers, active = types.size()](bool success, PlatformManager& provider) {
            ++answers->handled;
            if (!success) return;
            if (provider.TryLoadProfileInfo()) {
                if (++answers->loaded == active) account->StoreOfflineInfo();
            } else if (provider.IsLoggedIn()) {
                provider.Logout({});
            }
        });
    for (const AccountType type : types) {
        if (PlatformManager* provider = account->TryGetPlatformManager(type))
            provider->TryAutoLogin(onAnswer);
        else
            ++answers->handled;
    }
    const double deadline = Time::Real() + Patience;
    co_await Until([&] { return answers->handled >= types.size() || Time::Real() >= deadline; });

    // TODO(LoginManager): set its AutoLoginRequested

    if (answers->loaded == 0) Fail("No sign-in provider restored a profile");
}

void TryShowLandingScreenCommand::Run(IIncrementalContext& context) {
    // TODO(LoginManager): unless AutoLoginRequested, ShowScreen(LandingScreen)
}

Routine PostLandingScreenCommand::RunAsync(IIncrementalContext& context) {
    Node& appNode = context.Resolve<ISceneContainer>().SceneObject();
    appNode.Add<AppRestartOnRPCErrorDaemon>().Init(context, context.Resolve<IRestartable>());
    // TODO(RPCErrorListener): add it, and Init(context)

    // TODO(PoiCacheFiles): add it, and Initialize

    // TODO(LoginManager): unless AutoLoginRequested, wait until LandingScreen is the current screen
    co_return;
}

Routine ShowLandingScreenCommand::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    // TODO(GameUpdateValidatorCommand): ShowScreen(LandingScreen) with one as its command, and no fallback screen
}

float WaitingForChangeScreenCommand::Progress() const {
    return _screensManager && !IsFinished() ? _screensManager->TransitionProgress() : CommandBase::Progress();
}

void WaitingForChangeScreenCommand::CommandExecutionStart(IContext& context) {
    MaxExecutionTimeInternal = 120;
    // TODO(LoginManager): drop this line, once TryAutoLogin starts a transition to a screen that exists
    return Succeed();

    context.Inject(_screensManager);
    _screensManager->OnScreenTransitionComplete.Add(this, [this] { Succeed(); });
}

}  // namespace QFN
