#include "app/startup/StartupSteps.h"
#include "config/IConfig.h"
#include "core/AppDefinesConverter.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/StandardAudioPlayer.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Runtime.h"
#include "platform/device/AudioPlayerConfigurator.h"
#include "platform/device/UserSettings.h"

namespace QFN {

void InitialAssetBundleCommand::Run(IIncrementalContext& context) {
    // TODO(AssetsManagerFactory): CreateStandardAssetsManager, and register its IAssetsManager, IBundleManager,
    // PersistentBundleManifestProvider, IBundleInfoProvider, ISpriteAtlasInfoProvider and IPriorityLoader; then hand
    // the assets manager to IAssetsManagerReceiver and BundlesConfigUpdater
}

Routine LoadGenericResourcesCommand::RunAsync(IIncrementalContext& context) {
    co_await ConfigsLoaded(context);
    // TODO(ResourceCache): BeginCachingPersistentResources() ahead of CacheResources of each of
    // GenericConfigDependentResourceProvider and GenericResourceProvider; ReloadAll(), and wait while it loads

    // TODO(IModalsManager): SetLoadingIndicatorTemplate with the generic provider's "ImageLoadingActivity_P"
}

void AudioSetupCommand::Run(IIncrementalContext& context) {
    // TODO(GenericResourceProvider): take the mixers and the contexts from what it preloaded
    std::vector<Asset<AudioMixer>> mixers;
    for (const std::string& name : System<AssetLibrary>().Names(AssetKind::Data))
        if (name.starts_with("Mixers/")) mixers.emplace_back(name);

    auto& player = StandardAudioPlayer::Create(mixers, std::make_shared<StandardLogger>());
    AudioProxy::SetInstances(&player, &player, &player);
    AudioPlayerConfigurator::Configure(player, context.Resolve<IConfig>());
    for (const char* name :
         {"GenericSoundsContextSettings", "GenericVoiceoverContextSettings", "GenericMusicContextSettings"})
        AudioProxy::AddContext(Asset<AudioContextSettings>(name).Get());
    context.Resolve<UserSettings>().RefreshSettingApplication();
}

void InitThemeManagerCommand::Run(IIncrementalContext& context) {
    // TODO(ThemeManager): Initialize(context)
}

Routine BundleCleanupCommand::RunAsync(IIncrementalContext& context) {
    if (AppDefinesConverter::QfnDebug) AppDefinesConverter::ReadLastSelectedEnvType();
    // TODO(AssetBundleCacheFiles): await Init(persistent manifest, bundle infos, the bundle manager's settings); then
    // CleanupAll() in a debug build if WasEnvTypeChanged(), and otherwise CleanupUnused()
    if (AppDefinesConverter::QfnDebug) AppDefinesConverter::CacheLastUsedEnvType();
    co_return;
}

}  // namespace QFN
