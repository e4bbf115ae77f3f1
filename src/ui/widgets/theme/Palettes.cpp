/*
 * Binds the palette data assets to their fields and looks up a pop-up's colours by stage. The
 * shared sprites and colours are described once in IPalette; each kind of palette extends that and
 * adds the numbered colours it has.
 */
#include "ui/widgets/theme/Palettes.h"

#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void TextGradient::Describe(TypeBuilder<TextGradient>& type) { QFN_MEMBERS(top, bottom); }

void IPalette::Describe(TypeBuilder<IPalette>& type) {
    QFN_MEMBERS(_progressBarSprite, _hatSprite, _starSprite, _stampSprite, _ribbonSprite, _topElementBgSprite,
                _fennecBgSprite, _boosterHighlightSprite, _boosterBgSprite, _settingsBgColor, _shadowColor,
                _shadow2Color, _bgColor, _gradientConfig, _gradient);
    type.Optional({"_progressBarSprite", "_hatSprite", "_starSprite", "_stampSprite", "_ribbonSprite",
                   "_topElementBgSprite", "_fennecBgSprite", "_boosterHighlightSprite", "_boosterBgSprite"});
}

void PaletteSettings::Describe(TypeBuilder<PaletteSettings>& type) {
    type.Extends<IPalette>();
    QFN_MEMBERS(_color1, _color2, _color3, _color4, _color5, _material);
}

// The asset's _baseColor fills _color1, so GetColor1 returns it while the other four keep their
// initial value.
void StagePalette::Describe(TypeBuilder<StagePalette>& type) {
    type.Extends<IPalette>().Field("_baseColor", &StagePalette::_color1);
}

void StageColorPair::Describe(TypeBuilder<StageColorPair>& type) {
    QFN_MEMBERS(Stage, MainBgColor, BannerColor, SecondBgColor, OutlineColor, ThirdBgColor);
}

void PopupStagePaletteScriptableObject::Describe(TypeBuilder<PopupStagePaletteScriptableObject>& type) {
    QFN_MEMBERS(_stageColorPairs);
}

// The first pair for the stage wins. The fallback pair carries the default Stage value, not the
// one asked for.
StageColorPair PopupStagePaletteScriptableObject::GetStageColorPair(Stage stage) const {
    const auto found = std::ranges::find(_stageColorPairs, stage, &StageColorPair::Stage);
    return found == _stageColorPairs.end() ? StageColorPair() : *found;
}

}  // namespace QFN
