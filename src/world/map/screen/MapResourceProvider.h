#pragma once

#include "assets/resources/ResourceProviderBase.h"

namespace QFN {

class IPlayerManager;
class Template;
struct Sprite;

/// Has the map's templates ready when it opens, and holds the pictures of the fragments in view. Owned by the map
/// screen's view.
class MapResourceProvider : public ResourceProviderBase {
public:
    static constexpr const char* VoiceoverContextName = "Audio/MapVoiceoverContextSettings";

    /// A pal's figure is kept under the name of its skin.
    void CacheResources(IResourceCache& cache) override;

    [[nodiscard]] std::shared_ptr<const Template> GetLinkPrefab() const;
    [[nodiscard]] std::shared_ptr<const Template> GetLevelMarkerPrefab() const;
    /// Also lets a background fragment's picture leave memory once nothing shows it.
    void ReleaseCached(const std::string& name) override;
    /// From the city's atlas of building masks. Null, with an error line, if the city has none.
    [[nodiscard]] std::shared_ptr<const Sprite> GetMask(std::string_view maskUid) const;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnDisposeResources() override;

    Service<IPlayerManager> _playerManager;
    Service<class IAssetsManager> _assetsManager;
};

using IBackgroundMasksProvider = MapResourceProvider;

}  // namespace QFN
