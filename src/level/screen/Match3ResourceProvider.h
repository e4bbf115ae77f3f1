#pragma once

#include "assets/resources/IMatch3SharedResourceProvider.h"

namespace QFN {

class IConfig;
class Template;
struct LevelHolder;

namespace Match3 {
class Match3ResourceHelper;
class SpawnerSettingsManager;
}  // namespace Match3

/// The resources that one level needs, named before its screen opens so that the board draws without waiting: the tile
/// layers, effects and cell overlays the level can show, its animal, the pictures of its helper and the level's sound
/// contexts. Made once by the level screen's view, which owns it; the level's context knows it as
/// IMatch3SharedResourceProvider.
class Match3ResourceProvider : public IMatch3SharedResourceProvider {
public:
    /// For the level that the holder has; a fresh pack replaces that of the level before.
    void CacheResources(IResourceCache& cache) override;

    std::shared_ptr<const Sprite> GetSprite(std::string_view key) const override;
    std::shared_ptr<const Template> GetPrefab(std::string_view key) const override;
    std::shared_ptr<const AudioContextSettings> GetAudioContext(std::string_view key) const override;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnReleaseByContext(IContext& context) override;
    void OnDisposeResources() override;

    void CacheLevelResources(PreloadPack& pack, IResourceCache& cache);

    Service<Match3::Match3ResourceHelper> _resourceHelper;
    Service<IConfig> _config;
    Service<Match3::SpawnerSettingsManager> _spawnerSettingsManager;
    Service<LevelHolder> _levelHolder;
};

}  // namespace QFN
