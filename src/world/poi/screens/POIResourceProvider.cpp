/*
 * Preloads the screen's templates and sprite atlas through the resource cache, and hands out
 * sprites from that atlas until it is released.
 */
#include "world/poi/screens/POIResourceProvider.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "world/poi/POIScreen.h"
#include "world/poi/screens/POIWanderfeedScreen.h"

namespace QFN {

void POIResourceProvider::OnInitializeByContext(IContext& context) { context.Inject(_screenController); }

void POIResourceProvider::CacheResources(IResourceCache& cache) {
    // Lets go of the previous visit's atlas before anything is requested again.
    _atlasCached.Release();
    // Throws for a video view that the feed has no template of.
    const std::string videoView(ToWanderfeedViewTemplateName(_screenController->WanderfeedViewType()));
    // Comes after the view name is known, so a throw above leaves the earlier templates in place.
    PreloadedResourcePack.DisposeResources();
    Preload<Template>(cache, {"POIScrollEndButton", "POICityContent", videoView, "TextWanderfeedView",
                              "ImageWanderfeedView", "WanderfeedItem"});
    _atlasCached = cache.CacheResource<SpriteAtlas>(this, AtlasName);
}

std::shared_ptr<const Sprite> POIResourceProvider::GetSpriteFromAtlas(std::string_view spriteName) const {
    const auto atlas = _atlasCached.Get();
    // True before CacheResources has delivered the atlas and again after disposal.
    if (!atlas) {
        BDebug::LogError(LogCat::Poi, "POI atlas is not found {}", spriteName);
        return nullptr;
    }
    return atlas->GetSprite(spriteName);
}

void POIResourceProvider::OnDisposeResources() { _atlasCached.Release(); }

}  // namespace QFN
