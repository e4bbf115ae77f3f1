#pragma once

#include "assets/resources/ResourceProviderBase.h"

namespace QFN {

class Template;
struct AudioContextSettings;
struct Sprite;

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

}  // namespace QFN
