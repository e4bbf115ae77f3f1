// The creatures and things that fly out of blockers, to a cell or to the goal panel.
#pragma once

#include "board/render/effects/EffectBase.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/Routine.h"
#include "match3/model/AnimalSkin.h"

namespace QFN::Match3 {

class TileResourceSelector;

/// Plays its start animation and then its loop; either may be left out. The parameter `skin` picks among `_skinsNames`.
class CreatureAppearEffect : public ConfigurableEffectBase {
public:
    static void Describe(TypeBuilder<CreatureAppearEffect>& type);

    void OnSpawn() override;
    void ApplyParameters(FxOptionalParameters prm) override { ApplySkin(prm.skin); }
    /// An index without a name takes the nearest name, and the later of two.
    void ApplySkin(int skinIndex);

protected:
    std::string _animationStartName, _animationLoopName;

private:
    Ref<Rig> _sk;
    std::vector<std::string> _skinsNames;
};

class BananaAppearEffect : public CreatureAppearEffect {};
class BeeAppearEffect : public CreatureAppearEffect {};
class BirdAppearEffect : public CreatureAppearEffect {};
class ChickenAppearEffect : public CreatureAppearEffect {};
class MoleAppearEffect : public CreatureAppearEffect {};
class SquidGoalEffect : public CreatureAppearEffect {};
class PinataAppearEffect : public ConfigurableEffectBase {};

class GondolaFlagEffect : public CreatureAppearEffect {
public:
    GondolaFlagEffect() { _animationStartName = "intro"; }
};

/// A trail that shoots from the skunk to the cell on which the effect lies.
class SkunkAttackEffect : public ConfigurableEffectBase {
public:
    static void Describe(TypeBuilder<SkunkAttackEffect>& type);

    void OnRelease() override;
    /// The callback runs once: when the trail arrives, or is cut short by a release or by the next set-up.
    void SetupSkunkAttackEffect(Vec3 sourceCellPosition, std::function<void()> callback);

private:
    Routine MoveTrail(Vec3 start, Vec3 end);
    void EndTrail();

    Ref<Node> _movableTrail;
    float _moveStartDelay = 0.05f;
    float _moveDuration = 0.1f;
    Vec3 _trailStartOffset{};
    RoutineHandle _trail;
    std::function<void()> _callback;
};

/// The level's animal, flying out of its frame.
class AnimalReleaseEffect : public ActivePoolItem {
public:
    void OnSpawn() override;
    void OnRelease() override;
    /// Keeps the animal that it has, if that is the level's.
    void Setup(const TileResourceSelector& trSelector);

private:
    void Fly();

    Vec3 _cachedScale{1};
    Ref<Node> _animal;
};

using QFN::AnimalSkin;

inline namespace AnimalSkinExtensions {
/// Both are empty for what is no animal.
[[nodiscard]] std::string ToTemplateName(AnimalSkin skin);
[[nodiscard]] std::string ToSpriteName(AnimalSkin skin);
}  // namespace AnimalSkinExtensions

class AnimalSettings : public Component {
public:
    static void Describe(TypeBuilder<AnimalSettings>& type);

    Curve StartAnimCurve, EndAnimCurve, ScaleCurve;
    float DurationFirst = 2;
    float DurationSecond = 2;
    float SoundDelay = 0.5f;
    std::string StartSoundUid = "AnimalReleasedFromFrame";
    std::string EndSoundUid = "TileKindLanding";
};

class PinataSettings : public Component {
public:
    static void Describe(TypeBuilder<PinataSettings>& type);

    float SoundDelay = 0.5f;
};

struct SkeletonAnimData {
    static void Describe(TypeBuilder<SkeletonAnimData>& type);

    std::string animName;
    float delay = 0;
    bool isLooping = false;
};

struct SoundData {
    static void Describe(TypeBuilder<SoundData>& type);

    std::string soundUid;
    float delay = 0;
};

/// Plays a fixed run of animations and sounds whenever its node is switched on.
class SkeletonAnimationsSequence : public Component {
public:
    static void Describe(TypeBuilder<SkeletonAnimationsSequence>& type);

private:
    void OnEnable() override;

    Ref<Rig> _sk;
    std::vector<SkeletonAnimData> _animsToPlay;
    std::vector<SoundData> _soundsToPlay;
};

}  // namespace QFN::Match3
