#pragma once

// Sets of colours and sprites with which a whole view is recoloured: for a live event, or for a level's stage.

#include <vector>

#include "match3/model/Stage.h"
#include "ui/widgets/effects/MeshEffects.h"

namespace QFN {

struct Sprite;

/// The colours of a text's letters.
struct TextGradient {
    static void Describe(TypeBuilder<TextGradient>& type);

    Color top, bottom;
};

/// Any sprite may be unset.
class IPalette {
public:
    [[nodiscard]] Color GetColor1() const { return _color1; }
    [[nodiscard]] Color GetColor2() const { return _color2; }
    [[nodiscard]] Color GetColor3() const { return _color3; }
    [[nodiscard]] Color GetColor4() const { return _color4; }
    [[nodiscard]] Color GetColor5() const { return _color5; }
    [[nodiscard]] const Material& GetMaterial1() const { return _material; }
    [[nodiscard]] const Asset<Sprite>& GetSprite1() const { return _progressBarSprite; }
    [[nodiscard]] const Asset<Sprite>& GetSprite2() const { return _hatSprite; }
    [[nodiscard]] const Asset<Sprite>& GetSprite3() const { return _starSprite; }
    [[nodiscard]] const Asset<Sprite>& GetSprite4() const { return _stampSprite; }
    [[nodiscard]] TextGradient GetGradientConfig() const { return _gradientConfig; }
    [[nodiscard]] Color GetBgColorConfig() const { return _bgColor; }
    [[nodiscard]] const Asset<Sprite>& GetBgSprite() const { return _topElementBgSprite; }
    [[nodiscard]] const Asset<Sprite>& GetFennecBgSprite() const { return _fennecBgSprite; }
    [[nodiscard]] Color GetSettingsBgColor() const { return _settingsBgColor; }
    [[nodiscard]] Color GetShadowColor() const { return _shadowColor; }
    [[nodiscard]] Color GetShadow2Color() const { return _shadow2Color; }
    [[nodiscard]] const Asset<Sprite>& GetBoosterSprite() const { return _boosterHighlightSprite; }
    [[nodiscard]] const Asset<Sprite>& GetBoosterBgSprite() const { return _boosterBgSprite; }
    [[nodiscard]] const Gradient& GetGradient() const { return _gradient; }
    [[nodiscard]] const Asset<Sprite>& GetRibbonSprite() const { return _ribbonSprite; }

    /// The fields that every kind of palette has.
    static void Describe(TypeBuilder<IPalette>& type);

protected:
    Color _color1, _color2, _color3, _color4, _color5;
    Material _material;

private:
    Asset<Sprite> _progressBarSprite, _hatSprite, _starSprite, _stampSprite, _ribbonSprite;
    Asset<Sprite> _topElementBgSprite, _fennecBgSprite, _boosterHighlightSprite, _boosterBgSprite;
    Color _settingsBgColor, _shadowColor, _shadow2Color, _bgColor;
    TextGradient _gradientConfig;
    Gradient _gradient;
};

/// A palette as a data asset: an event's, or "DefaultPalette".
class PaletteSettings : public IPalette {
public:
    static void Describe(TypeBuilder<PaletteSettings>& type);
};

/// The palette of a stage, as a data asset. It has one colour, and no material.
class StagePalette : public IPalette {
public:
    static void Describe(TypeBuilder<StagePalette>& type);
};

struct StageColorPair {
    static void Describe(TypeBuilder<StageColorPair>& type);

    QFN::Stage Stage{};
    Color MainBgColor = Color::Clear(), BannerColor = Color::Clear(), SecondBgColor = Color::Clear();
    Color OutlineColor = Color::Clear(), ThirdBgColor = Color::Clear();
};

/// The colours of pop-ups for each stage: the data asset "PopupStagePalette".
class PopupStagePaletteScriptableObject {
public:
    static void Describe(TypeBuilder<PopupStagePaletteScriptableObject>& type);

    /// All clear for a stage that has none.
    [[nodiscard]] StageColorPair GetStageColorPair(Stage stage) const;

private:
    std::vector<StageColorPair> _stageColorPairs;
};

}  // namespace QFN
