// The titles over the board. Both are owned by nodes of the level's screen.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class LocalizedTextPro;
class Image;
class Level;
class POIManager;
class Text;
struct Sprite;

/// The level's number, the person of a trading card's level or the place of a special level, and the star of the stage
/// being played.
class LevelTitle : public Component {
public:
    static void Describe(TypeBuilder<LevelTitle>& type);

    /// A special level goes by the name of its place's picture, when the config is given.
    void Setup(const ILocalizationManager& localization, const Level& level, const IConfig* config = nullptr);
    /// False on a special level, which has no number and is played under the picture whose ribbon names its place:
    /// the title stays hidden there, so that the name reads once.
    [[nodiscard]] bool IsShown() const { return _shown; }

private:
    /// The text id that names a level without a number of its own; empty for a level that shows its number.
    [[nodiscard]] static std::string NameWithoutNumber(const Level& level, const IConfig* config);

    Ref<Image> _star;
    Ref<Text> _caption;
    /// For Good, Better and Best.
    std::array<Asset<Sprite>, 3> _starIcons;
    std::array<Color, 3> _stageColors;
    bool _shown = true;
};

/// The name of the sight that a wonder level reveals. It shows while the component is enabled.
class WonderTitle : public Component {
public:
    static void Describe(TypeBuilder<WonderTitle>& type);

    /// Leaves it hidden.
    /// A wonder level shows its point of interest's first picture title, or else its name.
    void Init(const ILocalizationManager& localization, const Level& level, POIManager* poiManager);
    [[nodiscard]] bool CheckVisibility() const { return _isWonderLevel; }

private:
    void OnEnable() override;
    void OnDisable() override { ShowParts(false); }
    void ShowParts(bool show);

    Ref<LocalizedTextPro> _caption;
    Ref<Image> _background;
    float _appearanceDuration = 0.25f;
    bool _isWonderLevel = false;
};

}  // namespace QFN
