#pragma once

#include "assets/resources/ResourceProviderBase.h"

namespace QFN {

class POIScreenController;
struct Sprite;
struct SpriteAtlas;

/// Has the point-of-interest screen's templates and its atlas "POI" ready when the screen opens. Owned by the screen's
/// controller, which keeps it from one visit to the next.
class POIResourceProvider : public ResourceProviderBase {
public:
    static constexpr const char* AtlasName = "POI";

    /// The templates of the pages and the feed, the feed's video view that the controller picked, and the atlas.
    void CacheResources(IResourceCache& cache) override;
    /// Null, with an error line, while the atlas is not cached.
    [[nodiscard]] std::shared_ptr<const Sprite> GetSpriteFromAtlas(std::string_view spriteName) const;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnDisposeResources() override;

    Service<POIScreenController> _screenController;
    ICachedResource<SpriteAtlas> _atlasCached;
};

}  // namespace QFN
