#pragma once

#include "assets/resources/ResourceProviderBase.h"

namespace QFN {

class IConfig;
class Template;
struct AudioContextSettings;
struct LevelHolder;
struct Sprite;

namespace Match3 {
class Match3ResourceHelper;
class SpawnerSettingsManager;
}  // namespace Match3

namespace Match3Constants {
/// The tag of the level's camera in the level's context.
inline constexpr const char* LevelCameraTag = "LevelCameraTag";
}  // namespace Match3Constants

/// The keys of what the level's pack holds besides the board's own templates, which it keeps under their names.
namespace Match3ResKeys {
inline constexpr const char* HelpingHands = "HelpingHands";
inline constexpr const char* HelpingHandSprite = "HelpingHandSprite";
inline constexpr const char* DropItemOverrideSprite = "DropItemOverrideSprite";
inline constexpr const char* Match3SoundsContext = "Audio/Match3SoundsContextSettings";
inline constexpr const char* Match3VoiceoverContext = "Audio/Match3VoiceoverContextSettings";
inline constexpr const char* ProfileCrown = "Prefabs/ProfileCrown";
}  // namespace Match3ResKeys

/// What the level's views take from the pack that was loaded for the level, and where they load anything else.
class IMatch3SharedResourceProvider : public ResourceProviderBase {
public:
    /// Null, and a breadcrumb, if the level's pack has no such key.
    [[nodiscard]] virtual std::shared_ptr<const Sprite> GetSprite(std::string_view key) const = 0;
    [[nodiscard]] virtual std::shared_ptr<const Template> GetPrefab(std::string_view key) const = 0;
    [[nodiscard]] virtual std::shared_ptr<const AudioContextSettings> GetAudioContext(std::string_view key) const = 0;
};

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
