/*
 * Picks sprites, prefabs and effect settings for the board from the component's configured lists
 * and from optional level and city providers. RefreshForLevel copies the variants that match the
 * level's skins into the selector, and the goal lookups read those copies, so it has to run before
 * them. TNT targets without a sprite of their own go through the same goal lookup. A goal with no
 * icon is logged and gives an empty sprite.
 */
#include "board/render/TileResourceSelector.h"

#include "account/level/Level.h"
#include "assets/resources/ICityAssetsProvider.h"
#include "assets/resources/IMatch3SharedResourceProvider.h"
#include "base/Random.h"
#include "base/TypeName.h"
#include "board/render/TilesResources.h"
#include "board/render/effects/CreatureEffects.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

/// The first variant stands in for a missing one.
template <class Variant, class Skin>
Variant Select(const std::vector<Variant>& variants, Skin Variant::* column, Skin skin) {
    // The projection compares the given skin member of each variant, so one function serves
    // litters and stickers; of two variants with the same skin, the earlier one wins.
    if (const auto found = std::ranges::find(variants, skin, column); found != variants.end()) return *found;
    BDebug::LogError(LogCat::Match3, "{} {} not found in the dict", EnumInfoOf<Skin>().name, skin);
    // Calling front() on an empty vector is undefined, so an empty list gives a default variant.
    return variants.empty() ? Variant{} : variants.front();
}

/// The goal whose icon stands for the target.
std::optional<GoalType> GoalOf(TntTargetType target) {
    switch (target) {
        case TntTargetType::DropItem: return GoalType::DropItems;
        case TntTargetType::Litter: return GoalType::Litters;
        case TntTargetType::Sticker: return GoalType::Stickers;
        case TntTargetType::Grass: return GoalType::Backgrounds;
        case TntTargetType::Bowling: return GoalType::BowlingPin;
        case TntTargetType::Soda: return GoalType::SodaBottle;
        case TntTargetType::DynamiteBox: return GoalType::DynamiteStick;
        case TntTargetType::Shelf: return GoalType::ShelfMug;
        // The remaining targets are matched to a goal by enumerator name, so renaming one on
        // either side changes which icon is found. The cases above are those whose names differ.
        default: return ParseEnum<GoalType>(ToString(target));
    }
}

}  // namespace

void TileResourceSelector::Describe(TypeBuilder<TileResourceSelector>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_litterSpriteVariants, _stickerSpriteVariants, _effectsSettings, _shuffleAnimationsSettings,
                _goalsSettins, _tntTargetsGoalSprites);
}

void TileResourceSelector::InitializeByContext(IContext& context) {
    // Either provider may be absent; GetDropItemSprite tests both before use.
    _cityAssetsProvider = context.TryResolve<ICityAssetsProvider>();
    _levelResources = context.TryResolve<IMatch3SharedResourceProvider>();
}

void TileResourceSelector::RefreshForLevel(const Level& level) {
    SelectedLitterVariant = Select(_litterSpriteVariants, &LitterRenderVariant::LitterSkin, level.LitterSkin);
    SelectedStickerVariant = Select(_stickerSpriteVariants, &StickerRenderVariant::Skin, level.StickerSkin);
    // Has to follow the assignment above, which replaces the whole variant. Select returns a copy,
    // so the sub-variant drawn here leaves the configured list untouched.
    SelectedStickerVariant.SetCurrentSubVariant(Random::Range(0, SelectedStickerVariant.TotalSubVariants()));
    _selectedAnimalSkin = level.AnimalSkin();
}

Asset<Sprite> TileResourceSelector::GetGoalSprite(GoalType goal) const {
    if (goal == GoalType::Stickers) return SelectedStickerVariant.CurrentGoalSprite();
    if (goal == GoalType::Litters) return SelectedLitterVariant.FullSprite;
    if (goal == GoalType::Animal) return ToSpriteName(AnimalSkin(_selectedAnimalSkin));
    return goal == GoalType::DropItems ? GetDropItemSprite() : GetGoalIcon(goal);
}

Asset<Sprite> TileResourceSelector::GetDropItemSprite() const {
    // The level's override wins over the city's sprite, and the general goal icon comes last. A
    // level without an override in a city that has a sprite shows the city's.
    if (_levelResources) {
        if (auto sprite = _levelResources->GetSprite(Match3ResKeys::DropItemOverrideSprite)) return sprite;
    }
    if (_cityAssetsProvider) {
        if (auto sprite = _cityAssetsProvider->GetSprite("CityGenericDropItemSprite")) return sprite;
    }
    return GetGoalIcon(GoalType::DropItems);
}

Asset<Sprite> TileResourceSelector::GetGoalIcon(GoalType goal) const {
    if (Asset<Sprite> icon = _goalsSettins->GetGoalIcon(goal); icon.IsSet()) return icon;
    BDebug::LogError(LogCat::Match3, "Goal icon not found for goal {}", goal);
    return {};
}

Asset<Sprite> TileResourceSelector::GetTntTargetGoalSprite(TntTargetType target, TileKinds kind,
                                                           const TilesResources& tilesResources) const {
    // A Simple target is a coloured tile, so its sprite depends on the kind; for other targets the
    // kind is ignored.
    if (target == TntTargetType::Simple) return tilesResources.Get(kind).Sprite;
    if (Asset<Sprite> sprite = FindTntTargetSprite(target); sprite.IsSet()) return sprite;
    BDebug::LogError(LogCat::Match3, "Couldn't find tnt target sprite for {}", target);
    return {};
}

Asset<Sprite> TileResourceSelector::FindTntTargetSprite(TntTargetType target) const {
    // An entry here is final, even if its sprite is unset. Without one, Sticker becomes
    // GoalType::Stickers and so shows the sticker sub-variant chosen for the level.
    if (_tntTargetsGoalSprites.contains(target)) return _tntTargetsGoalSprites.at(target);
    if (const auto goal = GoalOf(target)) return GetGoalSprite(*goal);
    return {};
}

Asset<Template> TileResourceSelector::SelectedAnimalPrefab() const {
    return ToTemplateName(AnimalSkin(_selectedAnimalSkin));
}

std::shared_ptr<const void> TileResourceSelector::FindEffectSettings(FxType type, const std::type_info& kind) const {
    // An effect without an entry is a normal case and stays silent; only an entry whose asset
    // can't be had as the requested class is logged. GetSettingsForEffect relies on that class
    // check for its static cast.
    if (!_effectsSettings.contains(type)) return nullptr;
    auto settings = QFN::Detail::FindAsset(kind, _effectsSettings.at(type));
    if (!settings) {
        BDebug::LogError(LogCat::Match3, "Effect Settings was not in expected type '{}', actual type = '{}'",
                         TypeName(kind), _effectsSettings.at(type));
    }
    return settings;
}

}  // namespace QFN::Match3
