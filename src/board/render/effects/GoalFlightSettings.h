// The data assets that say how icons fly to the goal panel, and how creatures fly to their cells.
#pragma once

#include "base/OrderedMap.h"
#include "board/render/fx/FxType.h"
#include "core/motion/FlySettings.h"
#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "match3/model/GoalType.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

class IGridController;
class RendererContainers;
class TileResourceSelector;

QFN_ENUM(AnimCenterPointType, std::uint8_t, CenterOfScreen, Relative);
/// The scale is 1 more than a `Relative` curve.
QFN_ENUM(ScaleCurveType, int, Relative, Absolute);

/// One style of flight. Offsets are in the world's units.
struct GoalIconFlySettingsAsset {
    static void Describe(TypeBuilder<GoalIconFlySettingsAsset>& type);

    /// The flight of one icon between two points of the world, as an effect of type `fx`. The callbacks and the grid
    /// controller may be left out.
    [[nodiscard]] GoalIconFlySettings ToSettingsData(FxType fx, const IGridController* gridController,
                                                     TileResourceSelector& tileResources,
                                                     RendererContainers& rendererContainers, Asset<Sprite> goalIcon,
                                                     std::optional<int> skin, std::function<void()> onTargetReached,
                                                     Vec2 from, Vec2 to, std::function<void()> onEnd = {}) const;

    static Tween TweenScaleRelative(Node& transform, const Curve& curve, float duration);
    static Tween TweenScaleAbsolute(Node& transform, const Curve& curve, float duration);
    /// One of those two, over the whole flight. A curve of one key leaves the node alone.
    void TweenScale(Node& transform) const;

    [[nodiscard]] bool IsMiddlePointInCenterOfScreen() const {
        return CenterPointType == AnimCenterPointType::CenterOfScreen;
    }
    [[nodiscard]] float TotalDuration() const { return DurationFirstPart + DurationSecondPart; }

    /// Progress to the middle point, and from there to the end.
    Curve StartAnimCurve, EndAnimCurve;
    Curve ParalelMotionXCurve, ParalelMotionYCurve, ParalelSecondMotionXCurve, ParalelSecondMotionYCurve;
    float DurationFirstPart = 2;
    float DurationSecondPart = 2;
    float SoundDelay = 0.5f;
    std::string StartSoundUid = "AnimalReleasedFromFrame";
    std::string EndSoundUid = "TileKindLanding";
    AnimCenterPointType CenterPointType = AnimCenterPointType::CenterOfScreen;
    /// Of a `Relative` middle point from the start.
    Vec2 RelateiveOffset{};
    /// Switches on the flying effect's node `trail`.
    bool UseTrail = false;
    float StartDelay = 0.1f;
    ScaleCurveType ScaleType = ScaleCurveType::Relative;
    /// Shifts the start by the offset too.
    bool UseRegularDoFlyAnimator = false;
    QFN::GoalFlyMode GoalFlyMode = QFN::GoalFlyMode::GoalFlyAnimator;
    Curve ScaleCurve;
    Ease ResourceFlyEaseType = Ease::OutQuad;
    FxType PreviewFx = FxType::DoFlyResource;
    Asset<Sprite> PreviewSprite;
    std::vector<Vec3> RelativeWaypointTemplate;
    float AdditionalPerTileDelay = 0;
    bool DisableXMirroring = false;
    bool OverridePerTileDelay = false;
    Vec2 RandomTileDelayLimits{0, 1};
};

/// An effect and the style in which it flies.
struct FlightChoice {
    static void Describe(TypeBuilder<FlightChoice>& type);

    FxType fx = FxType::DoFlyResource;
    Asset<GoalIconFlySettingsAsset> settings;
};

class GoalsAnimationsSettingsList {
public:
    static void Describe(TypeBuilder<GoalsAnimationsSettingsList>& type);

    [[nodiscard]] FlightChoice GetSettinsForGoal(GoalType goal) const;
    /// `None` when no goal has a row with that style.
    [[nodiscard]] GoalType GetGoalForSettings(const GoalIconFlySettingsAsset& settings) const;
    /// The sprite of the goal's icon row, or none.
    [[nodiscard]] Asset<Sprite> GetGoalIcon(GoalType goal) const;
    /// A plain icon in the default style, with an error, for a tile without a row.
    [[nodiscard]] FlightChoice GetAppearFlySetting(TileAsset targetType) const;

private:
    FxType _defaultGoalAnimationFx = FxType::DoFlyResource;
    Asset<GoalIconFlySettingsAsset> _defaultGoalAnimationSettings;
    OrderedMap<GoalType, FlightChoice> _customGoalsAnims;
    OrderedMap<GoalType, Asset<Sprite>> _goalsIcons;
    OrderedMap<TileAsset, FlightChoice> _appearAnimSettings;
};

/// The goals whose icons never fly.
class SharedGoalVisualSettingsAsset {
public:
    static void Describe(TypeBuilder<SharedGoalVisualSettingsAsset>& type);

    [[nodiscard]] bool IsGoalFlyingAllowed(GoalType goalType) const;

private:
    std::vector<std::string> _skipFlyGoals;
};

class GoalIconFlySettingsContainer : public Component {
public:
    static void Describe(TypeBuilder<GoalIconFlySettingsContainer>& type);

    Asset<GoalIconFlySettingsAsset> Settings;
};

struct DamageSourceCountPair {
    static void Describe(TypeBuilder<DamageSourceCountPair>& type);

    Match3::DamageSource DamageSource{};
    int Limit = 0;
    int DamagePerHit = 0;
};

struct SpecialityToDamageSourcesPair {
    static void Describe(TypeBuilder<SpecialityToDamageSourcesPair>& type);

    std::string TileSpeciality;
    std::vector<DamageSourceCountPair> DamageSources;
    int DefaultLimit = 0;
    int DefaultDamagePerHit = 0;
};

/// How much one blast may hurt a large piece.
struct MultiSizeTileArmorSettings {
    static void Describe(TypeBuilder<MultiSizeTileArmorSettings>& type);

    /// The limit, and the damage of a hit.
    [[nodiscard]] std::pair<int, int> GetLimitAndDamageValueForSpecAndDamageSource(std::string_view specType,
                                                                                   DamageSource damageSource) const;

    std::vector<SpecialityToDamageSourcesPair> TileSettings;
};

}  // namespace QFN::Match3
