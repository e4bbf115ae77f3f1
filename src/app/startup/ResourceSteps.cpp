/*
 * Brings in the assets and what is built from them: the asset manager stack, the preloaded generic
 * resources, the audio player, the themes and the cleanup of cached bundles. AudioSetupCommand
 * takes its mixers and context settings from what LoadGenericResourcesCommand has preloaded, so it
 * has to run after it. InitialAssetBundleCommand comes before the steps that load through the
 * asset manager.
 */
#include "app/startup/StartupSteps.h"
#include "assets/AssetsManagerFactory.h"
#include "assets/bundles/BundlesConfigUpdater.h"
#include "assets/resources/GenericResourceProvider.h"
#include "config/IConfig.h"
#include "core/AppDefinesConverter.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/StandardAudioPlayer.h"
#include "core/context/AppInterfaces.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "net/NetworkStatusManager.h"
#include "platform/device/AudioPlayerConfigurator.h"
#include "platform/device/UserSettings.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/widgets/theme/IThemeManager.h"

namespace QFN {

void InitialAssetBundleCommand::Run(IIncrementalContext& context) {
    const AssetBundleConfig stack = AssetsManagerFactory::CreateStandardAssetsManager(
        context.Resolve<IConfig>(), context.Resolve<ICoroutineExecutor>(), context.Link<IEventDispatcher>(),
        context.Link<INetworkStatusObserver>());
    stack.AddTo(context);
    context.RegisterContext();
    // Both receivers get the same manager that the stack put into the context, and get it after
    // RegisterContext has initialised it.
    context.Resolve<IAssetsManagerReceiver>().SetAssetManager(stack.AssetsManager);
    context.Resolve<BundlesConfigUpdater>().SetAssetManager(stack.AssetsManager);
}

Routine LoadGenericResourcesCommand::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    auto& cache = context.Resolve<IResourceCacheHandle>();
    auto& generic = context.Resolve<GenericResourceProvider>();
    const auto isLoading = [&cache] { return cache.IsLoading(); };
    // Waits for the configs above because this provider depends on them. It shares one cache with
    // the generic provider, so a single wait covers the loads of both.
    context.Resolve<GenericConfigDependentResourceProvider>().CacheResources(cache);
    generic.CacheResources(cache);
    co_await While(isLoading);
    // Sets the cache loading once more, hence the second wait; reading the indicator before it
    // ends could miss the reloaded one.
    cache.ReloadAll();
    co_await While(isLoading);

    const auto indicator = generic.GetPreloaded<Template>(GenericResourceProvider::LoadingIndicator);
    // When the template was not preloaded, the modals manager is left as it is.
    if (indicator) context.Resolve<IModalsManager>().SetLoadingIndicatorPrefab(*indicator);
}

void AudioSetupCommand::Run(IIncrementalContext& context) {
    const auto& resources = context.Resolve<GenericResourceProvider>();
    std::vector<Asset<AudioMixer>> mixers;
    std::ranges::copy(resources.GetAllPreloaded<AudioMixer>(), back_inserter(mixers));
    auto& player = StandardAudioPlayer::Create(mixers, std::make_shared<StandardLogger>());
    // One player fills all three of the proxy's roles. It is set before the AddContext calls
    // below, which go through the proxy.
    AudioProxy::SetInstances(&player, &player, &player);
    AudioPlayerConfigurator::Configure(player, context.Resolve<IConfig>());
    for (const char* name :
         {"GenericSoundsContextSettings", "GenericVoiceoverContextSettings", "GenericMusicContextSettings"})
        AudioProxy::AddContext(resources.GetPreloaded<AudioContextSettings>(name).get());
    // Left to the end, when the player is configured and the proxy has its contexts.
    context.Resolve<UserSettings>().RefreshSettingApplication();
}

void InitThemeManagerCommand::Run(IIncrementalContext& context) {
    context.Resolve<IThemeManager>().Initialize(context);
}

Routine BundleCleanupCommand::RunAsync(IIncrementalContext& context) {
    // The last used environment is read before the comparison and the current one is stored at the
    // very end. Storing it earlier would leave WasEnvTypeChanged comparing the current environment
    // with itself.
    if (AppDefinesConverter::QfnDebug) AppDefinesConverter::ReadLastSelectedEnvType();
    AssetBundleCacheFiles files;
    co_await files.Init(context.Resolve<PersistentBundleManifestProvider>(), context.Resolve<IBundleInfoProvider>(),
                        context.Resolve<IBundleManager>().Settings());
    // Without QfnDebug this is false before the change is even asked about, so such builds drop
    // just the unused files. In debug builds a changed environment clears the whole cache.
    const bool isOtherEnvironment = AppDefinesConverter::QfnDebug && AppDefinesConverter::WasEnvTypeChanged();
    isOtherEnvironment ? files.CleanupAll() : files.CleanupUnused();
    if (AppDefinesConverter::QfnDebug) AppDefinesConverter::CacheLastUsedEnvType();
}

}  // namespace QFN
