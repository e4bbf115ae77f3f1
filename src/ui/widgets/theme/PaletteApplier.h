#pragma once

#include <vector>

#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "match3/model/Stage.h"
#include "ui/widgets/effects/MeshEffects.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {

class IBoosterBackgrounds;

/// Knows which parts of a view take which value of a palette.
class PaletteApplier : public Component {
public:
    static void Describe(TypeBuilder<PaletteApplier>& type);

    /// Null changes nothing.
    void Apply(const IPalette* palette);
    void ApplyBoosterBg(const IPalette& palette);

private:
    template <class T>
    using Targets = std::vector<Ref<T>>;

    Targets<Drawable> _colorApplicants, _color2Applicants, _color3Applicants, _color4Applicants, _color5Applicants;
    Targets<Drawable> _materialApplicants, _bgGradientApplicants, _settingColorApplicants;
    /// These four are hidden by a palette that lacks their sprite.
    Targets<Image> _spriteApplicants, _sprite2Applicants, _sprite3Applicants, _sprite4Applicants;
    Targets<Image> _topBgSpriteApplicants, _fennecBgApplicants, _ribbonSpriteApplicants;
    Targets<Image> _boosterSpriteApplicants, _boosterBgSpriteApplicants;
    /// Its shovel's button takes the booster's two sprites too.
    Ref<IBoosterBackgrounds> _boostButtonsController;
    Targets<Text> _textMeshProApplicants;
    Targets<ShadowEffect> _shadowColorApplicants, _shadow2ColorApplicants;
    Targets<GradientEffect> _gradient2Applicants;
};

/// Hands the palette of a level's stage to appliers. Unless the template names others, the palettes are the shared
/// ones.
class StagePaletteApplier : public Component {
public:
    static void Describe(TypeBuilder<StagePaletteApplier>& type);

    void Apply(Stage stage);
    void ApplyPalette(const IPalette* palette);
    void Reset() { ApplyPalette(_defaultPalette.Get()); }

private:
    void OnEnable() override;

    bool _applyOnEnable = false;
    Stage _stageToApplyOnEnable = Stage::Good;
    Asset<StagePalette> _goodPalette = "GoodPalette", _betterPalette = "BetterPalette";
    Asset<StagePalette> _bestPalette = "BestPalette", _completePalette = "CompletePalette";
    Asset<StagePalette> _defaultPalette;
    std::vector<Ref<PaletteApplier>> _paletteAppliers;
};

/// Tints a pop-up for a level's stage.
class PopupStagePaletteApplier : public Component {
public:
    static void Describe(TypeBuilder<PopupStagePaletteApplier>& type);

    void Apply(Stage stage) { ApplyPalette(_paletteScriptableObject->GetStageColorPair(stage)); }
    void ApplyPalette(const StageColorPair& pair);

private:
    Asset<PopupStagePaletteScriptableObject> _paletteScriptableObject = "PopupStagePalette";
    std::vector<Ref<Drawable>> _mainBgApplicants;
    Ref<Drawable> _topBanner, _secondBg, _outline, _thirdBg;
};

/// Shows the decorations of one stage. Both lists go by stage.
class StageHoldersEnabler : public Component {
public:
    static void Describe(TypeBuilder<StageHoldersEnabler>& type);

    void Setup(Stage stage);
    void HideAll();
    void EnableHolderForStage(Stage stage);

private:
    std::vector<Ref<Node>> _stageHolders;
    std::vector<std::vector<Ref<Node>>> _stageHoldersArray;
};

}  // namespace QFN
