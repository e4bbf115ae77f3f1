/*
 * Takes the player from the loading screen to the landing screen, or past it when an automatic
 * sign-in was asked for. TryAutoLoginThirdPartyServices asks the active account types, waits a
 * limited time for answers and sets AutoLoginRequested on LoginManager.
 * TryShowLandingScreenCommand and PostLandingScreenCommand read that flag, so they have to run
 * after it. ShowLandingScreenCommand ignores the flag and waits for the configs instead.
 */
#include "account/login/IAccountManager.h"
#include "account/signin/PlatformManager.h"
#include "app/background/AppRestartOnRPCErrorDaemon.h"
#include "app/startup/StartupSteps.h"
#include "core/context/AppInterfaces.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/Runtime.h"
#include "social/signin/FacebookConnectedModal.h"
#include "ui/framework/actions/RPCErrorListener.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/LoginManager.h"
#include "ui/framework/update/GameUpdateEvaluator.h"
#include "world/poi/PoiCacheFiles.h"

namespace QFN {

void ShowLoadingScreenCommand::Run(IIncrementalContext& context) {
    context.Resolve<IScreensBuilder>().ShowScreen(ScreenType::LoadingScreen);
}

Routine TryAutoLoginThirdPartyServices::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    // The steps that follow ask for a screen, which would be refused while the loading screen is still on its way.
    co_await While([&] { return context.Resolve<IScreensManager>().IsTransitionInProgress(); });
    const auto account = context.Link<IAccountManager>();
    const std::vector types = AccountTypeExtensions::GetAllActiveTypes();

    struct Answers {
        size_t handled = 0, loaded = 0;
    };
    // Shared, because an answer may arrive after the deadline, when this coroutine and its locals
    // are gone; the callback keeps the counters alive.
    const auto answers = std::make_shared<Answers>();
    const auto onAnswer =
        Bind(this, [account, answers, active = types.size()](bool success, PlatformManager& provider) {
            // Counted before success is looked at, so that a refusal ends the wait below as well.
            ++answers->handled;
            if (!success) return;
            if (provider.TryLoadProfileInfo()) {
                // Runs for the answer that completes the set: with two active types the first
                // profile brings loaded to 1 and stores nothing, the second brings it to 2 and
                // stores.
                if (++answers->loaded == active) account->StoreOfflineInfo();
            } else if (provider.IsLoggedIn()) {
                provider.Logout({});
            }
        });
    for (const AccountType type : types) {
        // A type without a manager cannot answer, so it counts as handled at once; otherwise the
        // wait would run to its deadline.
        if (PlatformManager* provider = account->TryGetPlatformManager(type))
            provider->TryAutoLogin(onAnswer);
        else
            ++answers->handled;
    }
    const double deadline = Time::Real() + Patience;
    // With no active types 0 >= 0 holds at once, and the step then fails for want of a loaded
    // profile.
    co_await Until([&] { return answers->handled >= types.size() || Time::Real() >= deadline; });

    context.Resolve<LoginManager>().AutoLoginRequested = true;
    if (answers->loaded == 0) Fail("No sign-in provider restored a profile");
}

void TryShowLandingScreenCommand::Run(IIncrementalContext& context) {
    if (context.Resolve<LoginManager>().AutoLoginRequested) return;
    context.Resolve<IScreensBuilder>().ShowScreen(ScreenType::LandingScreen);
    // It welcomes a player who leaves the landing screen signed in with Facebook, and so watches from now on.
    std::ignore =
        context.Resolve<IModalsBuilder>().CreateModalView<FacebookConnectedController>(ModalsType::FacebookConnected);
}

Routine PostLandingScreenCommand::RunAsync(IIncrementalContext& context) {
    Node& appNode = context.Resolve<ISceneContainer>().SceneObject();
    appNode.Add<AppRestartOnRPCErrorDaemon>().Init(context, context.Resolve<IRestartable>());
    context.Add<RPCErrorListener>().Init(context);
    context.RegisterContext();

    std::make_shared<PoiCacheFiles>()->Initialize(context.Resolve<ICoroutineExecutor>());

    // With the flag set, TryShowLandingScreenCommand shows no landing screen, and the wait below
    // could go on without end.
    if (context.Resolve<LoginManager>().AutoLoginRequested) co_return;
    const IScreensManager& screens = context.Resolve<IScreensManager>();
    co_await Until([&] { return screens.GetCurrentScreenType() == ScreenType::LandingScreen; });
}

Routine ShowLandingScreenCommand::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    context.Resolve<IScreensBuilder>().ShowScreen(ScreenType::LandingScreen,
                                                  std::make_shared<GameUpdateValidatorCommand>());
}

// Follows the transition while the step runs; before the manager is injected and after the step
// has finished, the base value stands.
float WaitingForChangeScreenCommand::Progress() const {
    return _screensManager && !IsFinished() ? _screensManager->TransitionProgress() : CommandBase::Progress();
}

void WaitingForChangeScreenCommand::CommandExecutionStart(IContext& context) {
    MaxExecutionTimeInternal = 120;
    context.Inject(_screensManager);
    // The first transition to complete from here on ends the step; which screen it led to is not
    // checked.
    _screensManager->OnScreenTransitionComplete.Add(this, [this] { Succeed(); });
}

}  // namespace QFN
