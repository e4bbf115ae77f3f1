/*
 * Recolours a view by copying a palette's values into lists of target components.
 * StagePaletteApplier picks a palette by stage and passes it to its PaletteAppliers, each of which
 * writes the values to its own lists. Pop-ups take a shorter route, from a colour pair straight to
 * their parts, and stage decorations are switched on and off by index. Nothing records the earlier
 * values, so going back means applying another palette.
 */
#include "ui/widgets/theme/PaletteApplier.h"

#include "ui/widgets/theme/IBoosterBackgrounds.h"

#include "core/scene/NodeExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {

namespace {

// Class is deduced apart from T because a pointer to an inherited member has the base class's
// type. The field and the value must agree exactly on Value, or deduction fails.
template <class T, class Class, class Value>
void Write(const std::vector<Ref<T>>& targets, Value Class::* field, const Value& value) {
    for (T* target : targets)
        if (target) target->*field = value;
}

// An unset sprite is still written, then the image is disabled; a later palette that has the
// sprite enables it again. Sprites that go through plain Write leave the enabled state alone.
void ShowOrHide(const std::vector<Ref<Image>>& images, const Asset<Sprite>& sprite) {
    Write(images, &Image::sprite, sprite);
    for (Image* image : images)
        if (image) image->SetEnabled(sprite.IsSet());
}

}  // namespace

void PaletteApplier::Describe(TypeBuilder<PaletteApplier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_colorApplicants, _color2Applicants, _color3Applicants, _color4Applicants, _color5Applicants,
                _materialApplicants, _spriteApplicants, _sprite2Applicants, _sprite3Applicants, _sprite4Applicants,
                _textMeshProApplicants);
    QFN_MEMBERS(_bgGradientApplicants, _topBgSpriteApplicants, _fennecBgApplicants, _shadowColorApplicants,
                _shadow2ColorApplicants, _settingColorApplicants, _gradient2Applicants, _ribbonSpriteApplicants,
                _boosterSpriteApplicants, _boosterBgSpriteApplicants, _boostButtonsController);
    type.AllOptional();
}

// Lists are written in this order, so a target in two lists for the same field keeps the later
// value. A StagePalette loads only the first colour, so lists two to five and the material list
// then take initial values.
void PaletteApplier::Apply(const IPalette* palette) {
    if (!palette) return;
    Write(_colorApplicants, &Drawable::color, palette->GetColor1());
    Write(_color2Applicants, &Drawable::color, palette->GetColor2());
    Write(_color3Applicants, &Drawable::color, palette->GetColor3());
    Write(_color4Applicants, &Drawable::color, palette->GetColor4());
    Write(_color5Applicants, &Drawable::color, palette->GetColor5());
    Write(_materialApplicants, &Drawable::material, palette->GetMaterial1());
    ShowOrHide(_spriteApplicants, palette->GetSprite1());
    ShowOrHide(_sprite2Applicants, palette->GetSprite2());
    ShowOrHide(_sprite3Applicants, palette->GetSprite3());
    ShowOrHide(_sprite4Applicants, palette->GetSprite4());
    Write(_textMeshProApplicants, &Text::gradientTop, palette->GetGradientConfig().top);
    Write(_textMeshProApplicants, &Text::gradientBottom, palette->GetGradientConfig().bottom);
    Write(_bgGradientApplicants, &Drawable::color, palette->GetBgColorConfig());
    Write(_topBgSpriteApplicants, &Image::sprite, palette->GetBgSprite());
    Write(_fennecBgApplicants, &Image::sprite, palette->GetFennecBgSprite());
    Write(_shadowColorApplicants, &ShadowEffect::effectColor, palette->GetShadowColor());
    Write(_shadow2ColorApplicants, &ShadowEffect::effectColor, palette->GetShadow2Color());
    Write(_settingColorApplicants, &Drawable::color, palette->GetSettingsBgColor());
    Write(_gradient2Applicants, &GradientEffect::gradient, palette->GetGradient());
    Write(_ribbonSpriteApplicants, &Image::sprite, palette->GetRibbonSprite());
    ApplyBoosterBg(*palette);
}

void PaletteApplier::ApplyBoosterBg(const IPalette& palette) {
    Write(_boosterSpriteApplicants, &Image::sprite, palette.GetBoosterSprite());
    Write(_boosterBgSpriteApplicants, &Image::sprite, palette.GetBoosterBgSprite());
    // The two lookups below throw for an unknown uid, so HasButton has to be asked first.
    if (!_boostButtonsController || !_boostButtonsController->HasButton("shovel")) return;
    if (Image* highlight = _boostButtonsController->GetBoosterBgHighlightByID("shovel"))
        highlight->sprite = palette.GetBoosterSprite();
    if (Image* background = _boostButtonsController->GetBoosterBgByID("shovel"))
        background->sprite = palette.GetBoosterBgSprite();
}

void StagePaletteApplier::Describe(TypeBuilder<StagePaletteApplier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_applyOnEnable, _stageToApplyOnEnable, _goodPalette, _betterPalette, _bestPalette, _completePalette,
                _defaultPalette, _paletteAppliers, Apply);
    type.Optional({"_defaultPalette"});
}

void StagePaletteApplier::OnEnable() {
    if (_applyOnEnable) Apply(_stageToApplyOnEnable);
}

void StagePaletteApplier::Apply(Stage stage) {
    // The order must match the numeric values of Stage. A value of 4 or more, or a negative one,
    // which becomes huge as size_t, picks no palette and leaves the view as it is.
    const std::array byStage{&_goodPalette, &_betterPalette, &_bestPalette, &_completePalette};
    if (const auto index = static_cast<size_t>(stage); index < byStage.size()) ApplyPalette(byStage[index]->Get());
}

// A null palette passes through to the appliers, which ignore it, so a Reset whose default is null
// keeps the current look.
void StagePaletteApplier::ApplyPalette(const IPalette* palette) {
    for (PaletteApplier* applier : _paletteAppliers)
        if (applier) applier->Apply(palette);
}

void PopupStagePaletteApplier::Describe(TypeBuilder<PopupStagePaletteApplier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_paletteScriptableObject, _mainBgApplicants, _topBanner, _secondBg, _outline, _thirdBg, Apply);
    type.AllOptional();
}

// Overwrites even when the stage has no pair: the parts then turn clear.
void PopupStagePaletteApplier::ApplyPalette(const StageColorPair& pair) {
    Write(_mainBgApplicants, &Drawable::color, pair.MainBgColor);
    if (_topBanner) _topBanner->color = pair.BannerColor;
    if (_secondBg) _secondBg->color = pair.SecondBgColor;
    if (_outline) _outline->color = pair.OutlineColor;
    if (_thirdBg) _thirdBg->color = pair.ThirdBgColor;
}

void StageHoldersEnabler::Describe(TypeBuilder<StageHoldersEnabler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_stageHolders, _stageHoldersArray, Setup);
    type.AllOptional();
}

void StageHoldersEnabler::Setup(Stage stage) {
    // Has to come first, as it would undo what EnableHolderForStage switches on.
    HideAll();
    EnableHolderForStage(stage);
}

void StageHoldersEnabler::HideAll() {
    Enable(_stageHolders, false);
    for (const auto& holders : _stageHoldersArray) Enable(holders, false);
}

// Each list has its own bound, so they may differ in length: with three holders and four groups,
// index 3 shows just the group.
void StageHoldersEnabler::EnableHolderForStage(Stage stage) {
    const auto index = static_cast<size_t>(stage);
    if (index < _stageHolders.size()) SetActiveSafe(_stageHolders[index], true);
    if (index < _stageHoldersArray.size()) Enable(_stageHoldersArray[index], true);
}

}  // namespace QFN
