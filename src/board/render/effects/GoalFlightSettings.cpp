/*
 * Turns flight assets into the data of a single goal flight, and answers which asset a goal or
 * tile uses. A lookup gives an effect type and its settings; ToSettingsData joins these with the
 * end points and the callbacks. It spawns nothing itself: the record it returns holds functions
 * that make the effect, report its arrival and give it back to the pool. The last part stands
 * apart, a table of limits and damage by tile and damage source.
 */
#include "board/render/effects/GoalFlightSettings.h"

#include "assets/pools/GoPool.h"
#include "board/render/IGridController.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/effects/CreatureEffects.h"
#include "board/render/pieces/PieceRenderers.h"
#include "core/audio/AudioProxy.h"
#include "core/scene/NodeExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "util/DelegateExtensions.h"

namespace QFN::Match3 {

void GoalIconFlySettingsAsset::Describe(TypeBuilder<GoalIconFlySettingsAsset>& type) {
    QFN_MEMBERS(StartAnimCurve, EndAnimCurve, ParalelMotionXCurve, ParalelMotionYCurve, ParalelSecondMotionXCurve,
                ParalelSecondMotionYCurve, DurationFirstPart, DurationSecondPart, SoundDelay, StartSoundUid,
                EndSoundUid);
    QFN_MEMBERS(CenterPointType, RelateiveOffset, UseTrail, StartDelay, ScaleType, UseRegularDoFlyAnimator, GoalFlyMode,
                ScaleCurve, ResourceFlyEaseType, PreviewFx, PreviewSprite);
    QFN_MEMBERS(RelativeWaypointTemplate, AdditionalPerTileDelay, DisableXMirroring, OverridePerTileDelay,
                RandomTileDelayLimits);
    type.SoundNames({"StartSoundUid", "EndSoundUid"});
    type.Optional({"PreviewSprite"});
}

GoalIconFlySettings GoalIconFlySettingsAsset::ToSettingsData(FxType fx, const IGridController* gridController,
                                                             TileResourceSelector& tileResources,
                                                             RendererContainers& rendererContainers,
                                                             Asset<Sprite> goalIcon, std::optional<int> skin,
                                                             std::function<void()> onTargetReached, Vec2 from, Vec2 to,
                                                             std::function<void()> onEnd) const {
    GoalIconFlySettings flight;
    flight.owner = &rendererContainers;
    // Without a grid controller there is no board centre to ask for, so the middle point falls
    // back to the start plus the offset.
    flight.midPos = IsMiddlePointInCenterOfScreen() && gridController ? gridController->GetCenterPosition()
                                                                      : from + RelateiveOffset;
    // With UseRegularDoFlyAnimator the start itself is shifted: from (1, 2) with the offset (0,
    // 3), the flight starts at (1, 5), otherwise at (1, 2).
    flight.fromPos = UseRegularDoFlyAnimator ? from + RelateiveOffset : from;
    flight.toPos = to;
    flight.stepsCount = 1;
    flight.stepDelay = 0;
    flight.startDelay = StartDelay;
    flight.flightDuration = TotalDuration();
    flight.flightDurationFirstSegment = DurationFirstPart;
    flight.flightDurationSecondSegment = DurationSecondPart;
    flight.motionFirstSegment = StartAnimCurve;
    flight.motionSecondSegment = EndAnimCurve;
    flight.motionSecondaryX = ParalelMotionXCurve;
    flight.motionSecondaryY = ParalelMotionYCurve;
    flight.motionSecondSecondaryX = ParalelSecondMotionXCurve;
    flight.motionSecondSecondaryY = ParalelSecondMotionYCurve;
    flight.startSoundDelay = SoundDelay;
    flight.startSoundUid = StartSoundUid;
    flight.flyMode = GoalFlyMode;
    flight.relativeWaypointsTemplate = RelativeWaypointTemplate;
    flight.additionalPerTileDelay = AdditionalPerTileDelay;
    flight.easeType = ResourceFlyEaseType;
    flight.disableXMirroring = DisableXMirroring;
    flight.overridePerTileDelay = OverridePerTileDelay;
    flight.randomTileDelayLimits = RandomTileDelayLimits;

    // Runs after this method has returned, so it holds its own copy of the settings and does not
    // depend on the asset. The selector is held as a Ref and tested at each call; once it is gone,
    // the factory yields null and spawns nothing.
    flight.factoryMethod = [style = *this, fx, skin, goalIcon, selector = Ref(&tileResources),
                            containers = Ref(&rendererContainers)]() -> Node* {
        Node* effect = selector ? containers->SpawnFx(fx) : nullptr;
        if (!effect) return nullptr;
        if (auto* configurable = effect->Get<ConfigurableEffectBase>(); configurable && skin) {
            configurable->ApplyParameters({.skin = *skin});
        }
        if (auto* animal = effect->Get<AnimalReleaseEffect>()) animal->Setup(*selector);
        SetActiveSafe(effect->Find("trail"), style.UseTrail);
        if (auto* tile = effect->Get<NormalTileRenderer>()) tile->SetData({.Sprite = goalIcon});
        // Must follow the spawn, at which AnimalReleaseEffect stores its scale; the tween then
        // changes the scale, and the release brings the stored one back.
        style.TweenScale(*effect);
        return effect;
    };
    flight.onTargetReachedCallback = [onTargetReached = std::move(onTargetReached), sound = EndSoundUid](int) {
        SafeInvoke(onTargetReached);
        if (!sound.empty()) AudioProxy::PlaySound(sound);
    };
    flight.onEndCallback = std::move(onEnd);
    flight.releaseMethod = [](Node& effect) { RenderPoolExtensions::Release(&effect); };
    return flight;
}

// The curve holds the difference from the scale 1, not from the node's own scale: 0.2 gives 1.2,
// and 0 gives 1. The linear ease leaves the timing to the curve. The curve is copied into the
// lambda, but the node is only referred to and must outlive the tween.
Tween GoalIconFlySettingsAsset::TweenScaleRelative(Node& transform, const Curve& curve, float duration) {
    return Tweens::Value(transform, 0.0f, 1, duration,
                         [&transform, curve](float time) { transform.SetScale(1 + curve.Evaluate(time)); })
        .From(0.0f)
        .SetEase(Ease::Linear);
}

// The curve's value is the scale itself: 0.2 gives 0.2, where the relative form gives 1.2.
Tween GoalIconFlySettingsAsset::TweenScaleAbsolute(Node& transform, const Curve& curve, float duration) {
    return Tweens::Value(transform, 0.0f, 1, duration,
                         [&transform, curve](float time) { transform.SetScale(curve.Evaluate(time)); })
        .From(0.0f);
}

void GoalIconFlySettingsAsset::TweenScale(Node& transform) const {
    // A curve with at most one key describes no change, so the node keeps its scale. Otherwise the
    // tween lasts as long as the flight, since flightDuration comes from the same TotalDuration.
    if (ScaleCurve.Keys().size() <= 1) return;
    (ScaleType == ScaleCurveType::Absolute ? TweenScaleAbsolute : TweenScaleRelative)(transform, ScaleCurve,
                                                                                      TotalDuration());
}

void FlightChoice::Describe(TypeBuilder<FlightChoice>& type) { QFN_MEMBERS(fx, settings); }

void GoalsAnimationsSettingsList::Describe(TypeBuilder<GoalsAnimationsSettingsList>& type) {
    QFN_MEMBERS(_defaultGoalAnimationFx, _defaultGoalAnimationSettings, _customGoalsAnims, _goalsIcons,
                _appearAnimSettings);
}

FlightChoice GoalsAnimationsSettingsList::GetSettinsForGoal(GoalType goal) const {
    return _customGoalsAnims.GetOr(goal, {_defaultGoalAnimationFx, _defaultGoalAnimationSettings});
}

// The reverse lookup compares the asset's address, not its contents. The default settings give
// None unless a custom entry uses them too. If several goals share an asset, the first in the
// map's order is returned.
GoalType GoalsAnimationsSettingsList::GetGoalForSettings(const GoalIconFlySettingsAsset& settings) const {
    for (const auto& [goal, choice] : _customGoalsAnims) {
        if (choice.settings.Get() == &settings) return goal;
    }
    return GoalType::None;
}

Asset<Sprite> GoalsAnimationsSettingsList::GetGoalIcon(GoalType goal) const { return _goalsIcons.GetOr(goal, {}); }

FlightChoice GoalsAnimationsSettingsList::GetAppearFlySetting(TileAsset targetType) const {
    if (_appearAnimSettings.contains(targetType)) return _appearAnimSettings.at(targetType);
    BDebug::LogError(LogCat::Match3, "Appear animation not found for tile: {}", targetType);
    // Lets the flight go on after the error, with the default settings but with DoFlyResource in
    // place of `_defaultGoalAnimationFx`.
    return {FxType::DoFlyResource, _defaultGoalAnimationSettings};
}

void SharedGoalVisualSettingsAsset::Describe(TypeBuilder<SharedGoalVisualSettingsAsset>& type) {
    QFN_MEMBERS(_skipFlyGoals);
}

bool SharedGoalVisualSettingsAsset::IsGoalFlyingAllowed(GoalType goalType) const {
    // Goals are listed by name, so an entry must match the enum's text exactly; one that matches
    // no goal has no effect. An empty list lets every goal fly.
    return std::ranges::count(_skipFlyGoals, ToString(goalType)) == 0;
}

void GoalIconFlySettingsContainer::Describe(TypeBuilder<GoalIconFlySettingsContainer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Settings);
}

void DamageSourceCountPair::Describe(TypeBuilder<DamageSourceCountPair>& type) {
    QFN_MEMBERS(DamageSource, Limit, DamagePerHit);
}

void SpecialityToDamageSourcesPair::Describe(TypeBuilder<SpecialityToDamageSourcesPair>& type) {
    QFN_MEMBERS(TileSpeciality, DamageSources, DefaultLimit, DefaultDamagePerHit);
}

void MultiSizeTileArmorSettings::Describe(TypeBuilder<MultiSizeTileArmorSettings>& type) { QFN_MEMBERS(TileSettings); }

// Returns the limit, then the damage, from the most specific entry. Take a tile with the defaults
// 3 and 1 and a row for one source with 1 and 2: that source gives {1, 2}, another gives {3, 1},
// and a tile without an entry gives {INT_MAX, 1}, in effect no limit. Of duplicate entries the
// first counts.
std::pair<int, int> MultiSizeTileArmorSettings::GetLimitAndDamageValueForSpecAndDamageSource(
    std::string_view specType, DamageSource damageSource) const {
    const auto tile = std::ranges::find(TileSettings, specType, &SpecialityToDamageSourcesPair::TileSpeciality);
    if (tile == TileSettings.end()) return {INT_MAX, 1};
    const auto row = std::ranges::find(tile->DamageSources, damageSource, &DamageSourceCountPair::DamageSource);
    if (row == tile->DamageSources.end()) return {tile->DefaultLimit, tile->DefaultDamagePerHit};
    return {row->Limit, row->DamagePerHit};
}

}  // namespace QFN::Match3
