/*
 * Brings the configs in over several steps: the loader is initialised and IConfig filled from it,
 * the app's own config load is started, and a waiting step gives IConfig a limited time to report
 * itself loaded before it falls back to local configs. The steps that override
 * CommandExecutionStart finish through Succeed or Fail, called from a promise's callbacks. Other
 * steps here pass the bundle configs on and announce the loaded configs with an event.
 */
#include "app/startup/StartupSteps.h"
#include "assets/bundles/BundlesConfigUpdater.h"
#include "assets/bundles/LocalConfig.h"
#include "config/ConfigsLoader.h"
#include "core/context/AppInterfaces.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "net/RpcCommandManager.h"

namespace QFN {

LoadVitalConfigsCommand::LoadVitalConfigsCommand(ConfigsLoader& configsLoader) : _configsLoader(&configsLoader) {}

void LoadVitalConfigsCommand::CommandExecutionStart(IContext& context) {
    const Promise<> loading = _configsLoader->InitAsync();
    // After a failure too, since the server's configs may still fill the gap.
    loading.Finally(_configsLoader,
                    [config = context.Link<IConfig>(), loader = _configsLoader] { config->Init(*loader); });
    loading.Then(this, [this] { Succeed(); }).Catch(this, [this](const std::exception& error) {
        BDebug::LogError(LogCat::Config, error.what());
        Fail(error.what());
    });
}

void StartConfigLoaderCommand::Run(IIncrementalContext& context) {
    AppConfigLoader::Load(context.Resolve<ConfigsLoader>());
    context.Resolve<RpcCommandManager>().SendAll();
}

Routine WaitForConfigWillBeLoaded::RunAsync(IIncrementalContext& context) {
    const IConfig& config = context.Resolve<IConfig>();
    const double deadline = Time::Real() + Patience;
    co_await Until([&] { return config.Loaded() || Time::Real() >= deadline; });
    // The wait can end on the deadline alone, so Loaded is asked again; configs that arrive just
    // as time runs out still win over the local ones.
    if (!config.Loaded()) context.Resolve<ConfigsLoader>().AcceptLocalConfigs();
    // Patience does not limit this second wait: the step goes on when ConfigsLoaded completes,
    // after the fallback as well.
    co_await ConfigsLoaded(context);
}

void MergeBundleConfigsCommand::Run(IIncrementalContext& context) {
    context.Resolve<BundlesConfigUpdater>().Initialize(context);
}

void ExecuteOnConfigLoadedCommand::Run(IIncrementalContext& context) {
    context.Resolve<IEventDispatcher>().TriggerEventNextFrame(ConfigLoadedEvent());
}

void StartLoadingGenericLocalConfigsCommand::CommandExecutionStart(IContext& context) {
    context.Resolve<LocalConfigs::LocalConfig>()
        .LoadGeneric()
        .Then(this, [this] { Succeed(); })
        .Catch(this, [this](const std::exception& error) { Fail(fmt::format("Exception occured: {}", error.what())); });
}

}  // namespace QFN
