#pragma once

#include "base/OrderedMap.h"
#include "board/render/CommonSettings.h"
#include "board/render/ViewData.h"
#include "board/render/effects/GoalFlightSettings.h"
#include "board/render/fx/FxType.h"
#include "core/context/IContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "match3/model/Cell.h"
#include "match3/model/GoalType.h"

namespace QFN {
class ICityAssetsProvider;
class IMatch3SharedResourceProvider;
class Level;
}  // namespace QFN

namespace QFN::Match3 {

class TilesResources;

/// The looks that a level chooses, the icons of goals and the settings of effects. Owned by the board's node.
class TileResourceSelector : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<TileResourceSelector>& type);

    void InitializeByContext(IContext& context) override;
    void RefreshForLevel(const Level& level);

    [[nodiscard]] Asset<Sprite> GetGoalSprite(GoalType goal) const;
    [[nodiscard]] Asset<Sprite> GetTntTargetGoalSprite(TntTargetType target, TileKinds kind,
                                                       const TilesResources& tilesResources) const;
    /// The icon of a target that is no colour, or none; it logs nothing.
    [[nodiscard]] Asset<Sprite> FindTntTargetSprite(TntTargetType target) const;
    [[nodiscard]] Asset<Template> SelectedAnimalPrefab() const;
    [[nodiscard]] FlightChoice GetGoalFlySettinsForGoal(GoalType goal) const {
        return _goalsSettins->GetSettinsForGoal(goal);
    }
    /// How tiles fly in a reshuffle: the board's asset, or the fallback values where it has none.
    [[nodiscard]] ShuffleAnimationsSettings GetShuffleAnimationSettings() const {
        return _shuffleAnimationsSettings ? *_shuffleAnimationsSettings : ShuffleAnimationsSettings{};
    }
    [[nodiscard]] FlightChoice GetAppearFlySettings(TileAsset target) const {
        return _goalsSettins->GetAppearFlySetting(target);
    }

    /// The data asset that `_effectsSettings` names for the effect. Null without an entry and, with an error, for an
    /// asset of another class.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetSettingsForEffect(FxType type) const {
        return std::static_pointer_cast<const T>(FindEffectSettings(type, typeid(T)));
    }

    LitterRenderVariant SelectedLitterVariant;
    StickerRenderVariant SelectedStickerVariant;

private:
    [[nodiscard]] Asset<Sprite> GetDropItemSprite() const;
    [[nodiscard]] Asset<Sprite> GetGoalIcon(GoalType goal) const;
    [[nodiscard]] std::shared_ptr<const void> FindEffectSettings(FxType type, const std::type_info& kind) const;

    std::vector<LitterRenderVariant> _litterSpriteVariants;
    std::vector<StickerRenderVariant> _stickerSpriteVariants;
    OrderedMap<FxType, std::string> _effectsSettings;
    OrderedMap<TntTargetType, Asset<Sprite>> _tntTargetsGoalSprites;
    Asset<GoalsAnimationsSettingsList> _goalsSettins;
    int _selectedAnimalSkin = 0;
    Asset<ShuffleAnimationsSettings> _shuffleAnimationsSettings;

    /// Null on a board that is in no city.
    Service<ICityAssetsProvider> _cityAssetsProvider;
    Service<IMatch3SharedResourceProvider> _levelResources;
};

}  // namespace QFN::Match3
