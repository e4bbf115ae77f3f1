#include "world/map/screen/MapResourceProvider.h"

#include "account/player/IPlayerManager.h"
#include "assets/IAssetsManager.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/AudioProxy.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "match3/model/AnimalSkin.h"

namespace QFN {
namespace {

constexpr const char *LinkName = "levellink_test", *MarkerName = "levelmarker_main", *POIMarkerName = "POI.Marker";

}  // namespace

void MapResourceProvider::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager);
    _assetsManager = context.TryResolve<IAssetsManager>();
}

void MapResourceProvider::CacheResources(IResourceCache& cache) {
    Preload<AudioContextSettings>(cache, {VoiceoverContextName});
    Preload<Template>(cache, {LinkName, MarkerName, POIMarkerName});
    using enum AnimalSkin;
    for (const AnimalSkin skin : {Cat, Dog, Bird, Panda, Pig, Rabbit, Squirrel}) {
        const std::string name = ToString(skin);
        PreloadedResourcePack.AddResourceToPreloadWithKey<Template>(this, name, "Animals/" + name, cache);
    }
}

std::shared_ptr<const Template> MapResourceProvider::GetLinkPrefab() const { return GetPreloaded<Template>(LinkName); }

std::shared_ptr<const Template> MapResourceProvider::GetLevelMarkerPrefab() const {
    return GetPreloaded<Template>(MarkerName);
}

void MapResourceProvider::ReleaseCached(const std::string& name) {
    ResourceProviderBase::ReleaseCached(name);
    // A fragment's picture has a texture of its own, of the same name; each is far larger than anything else that the
    // map holds, so only those near the view are kept.
    if (_assetsManager) _assetsManager->ReleaseAsset(name);
    System<AssetLibrary>().UnloadIfUnused<Texture>(name);
}

std::shared_ptr<const Sprite> MapResourceProvider::GetMask(std::string_view maskUid) const {
    // The city's bundle is mounted before its map opens.
    if (const auto atlas = FindAsset<SpriteAtlas>("BackgroundMasks_" + _playerManager->CurrentLocationUid()))
        return atlas->GetSprite(maskUid);
    BDebug::LogError(LogCat::City, "Atlas for this location was't added to bundles");
    return nullptr;
}

void MapResourceProvider::OnDisposeResources() {
    for (const auto& settings : GetAllPreloaded<AudioContextSettings>()) AudioProxy::RemoveContext(settings.get());
}

}  // namespace QFN
