#include "world/map/screen/MapResourceProvider.h"

#include "account/player/IPlayerManager.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/scene/Template.h"
#include "match3/model/AnimalSkin.h"

namespace QFN {
namespace {

constexpr const char *LinkName = "levellink_test", *MarkerName = "levelmarker_main";

}  // namespace

void MapResourceProvider::OnInitializeByContext(IContext& context) { context.Inject(_playerManager); }

void MapResourceProvider::CacheResources(IResourceCache& cache) {
    Preload<AudioContextSettings>(cache, {VoiceoverContextName});
    // TODO(POIManager): preload "POI.Marker"
    Preload<Template>(cache, {LinkName, MarkerName});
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
