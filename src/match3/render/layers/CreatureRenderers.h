// The renderers of the creatures, and of what they live in.
#pragma once

#include "engine/animation/Particles.h"
#include "match3/render/layers/RiggedLayerRenderer.h"

namespace QFN::Match3 {

class BananaLayerRenderer : public RiggedLayerRenderer {};
class BirdLayerRenderer : public RiggedLayerRenderer {};
class PenguinLayerRenderer : public RiggedLayerRenderer {};

/// A creature with several looks, of which its tile chooses one.
class SkinnedLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SkinnedLayerRenderer>& type);

    [[nodiscard]] int CurrentSkinIndex() const { return _currentSkinIndex; }
    /// An index beyond the skins shows the nearest.
    void SetCurrentSkinIndex(int index);

private:
    std::vector<std::string> _skinNames;
    /// So many indexes in a row share a skin.
    int _indexesPerSkin = 1;
    int _currentSkinIndex = 0;
};

class BeeLayerRenderer : public SkinnedLayerRenderer {};
class ChickenLayerRenderer : public SkinnedLayerRenderer {};

/// Hides at level 2, and is out at level 1. The skin's index also chooses its mood.
class MoleLayerRenderer : public SkinnedLayerRenderer {
public:
    void SetLayer(int level) override;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayVisitorPreview() override;

private:
    [[nodiscard]] std::string IdleName() const override;
    [[nodiscard]] std::string WithEmotion(std::string_view prefix) const;
};

/// Lets something out with each hit, until it is empty and closes. Its level is above 0 once it is empty.
class DispenserLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<DispenserLayerRenderer>& type);

    void SetLayer(int level) override;
    void PlayHit() override;
    void PlayTapFeedback(ITileLayerView* layerView) override;

private:
    [[nodiscard]] bool IsEmpty() const { return _currentLevel > 0; }
    [[nodiscard]] std::string IdleName() const override { return IsEmpty() ? _idleEmptyAnimName : _idleAnimName; }

    std::string _runOutAnimName;
    std::string _idleEmptyAnimName;
};

class HiveLayerRenderer : public DispenserLayerRenderer {};
class MagicHatLayerRenderer : public DispenserLayerRenderer {};

/// Sits on her eggs from level 2, and has left them at level 1.
class HenLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<HenLayerRenderer>& type);

    void SetLayer(int level) override;
    void PlayTapFeedback(ITileLayerView* layerView) override;

private:
    [[nodiscard]] bool HasLeft() const { return _currentLevel == 0 || _currentLevel == 1; }
    [[nodiscard]] std::string IdleName() const override { return HasLeft() ? "Idle_eggs" : _idleAnimName; }

    Ref<Particles> _layer2HitParticles;
};

/// Holds a banana for each level.
class MonkeyLayerRenderer : public RiggedLayerRenderer {
public:
    /// It is heard leaving once it has reacted to the last hit.
    MonkeyLayerRenderer() { _destroySoundDelay = 0.5f; }
    void SetLayer(int level) override { RiggedLayerRenderer::SetLayer(std::max(level, 1)); }
    void PlayHit() override { PlayThenIdle({_hitAnimName, "Lost_banana", "Get_banana"}); }
    void PlayDestroy(std::function<void()> onDone) override;
};

/// Loses its wool in three steps.
class SheepLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SheepLayerRenderer>& type);

    void SetLayer(int level) override;
    void PlayHit() override;
    /// Its destruction: it runs off the nearer side of the board.
    void PlayRunOff(Coords coords, std::function<void()> onDone);

private:
    [[nodiscard]] std::string IdleName() const override;

    Ref<Particles> _hitParticles;
    std::string _hitSfxUid;
};

class SkunkLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SkunkLayerRenderer>& type);

    /// It sprays.
    void PlayHit() override;
    void PlayPreview() override { PlayHit(); }

private:
    Ref<Particles> _attackPs;
};

/// Chooses each lap of its idling anew, dozes off now and then, and sulks after a hit.
class ToadLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<ToadLayerRenderer>& type);

    void ResetToDefault() override;
    void PlayAppearAfterDelay() override;
    void PlayHit() override;
    void PlayDestroy(std::function<void()> onDone) override;

private:
    void QueueIdle() override { QueueLap(_idleAnimName); }
    void QueueLap(std::string_view name);
    void ChooseNextLap();

    float _idle1Probability = 0.3f;
    float _sleepProbability = 0.05f;
    int _sleepCountMin = 3;
    int _sleepCountMax = 10;
    int _afterMatchLoopCountMax = 3;
    /// The laps of sleep that are left.
    int _currentSleepCount = 0;
};

}  // namespace QFN::Match3
