#include "app/AppInterfaces.h"
#include "app/background/AppRestartOnRPCErrorDaemon.h"
#include "app/startup/StartupSteps.h"

namespace QFN {

void ShowLoadingScreenCommand::Run(IIncrementalContext& context) {
    // TODO(IScreensBuilder): ShowScreen(LoadingScreen), without waiting for it
}

Routine TryAutoLoginThirdPartyServices::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    // TODO(IAccountManager): TryAutoLogin on the platform manager of each active account type, and wait for them all.
    // One that logged in must TryLoadProfileInfo(), or is logged out again; once all have, StoreOfflineInfo(). Then set
    // LoginManager's AutoLoginRequested, and Fail if no profile was loaded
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
    // TODO(IScreensManager): its TransitionProgress while this is running
    return CommandBase::Progress();
}

void WaitingForChangeScreenCommand::CommandExecutionStart(IContext& context) {
    MaxExecutionTimeInternal = 120;
    // TODO(IScreensManager): succeed only at its next OnScreenTransitionComplete
    Succeed();
}

}  // namespace QFN
