// The renderers of the creatures, and of what they live in.
#pragma once

#include "board/render/layers/RiggedLayerRenderer.h"
#include "core/scene/ActivePoolItem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Particles.h"
#include "engine/runtime/Routine.h"

namespace QFN::Match3 {

class BananaLayerRenderer : public RiggedLayerRenderer {};
class BirdLayerRenderer : public RiggedLayerRenderer {};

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
/// Its art moves by itself; a tap and the help panel are the base's.
class PenguinLayerRenderer : public TileLayerRendererBase {};
class ChickenLayerRenderer : public SkinnedLayerRenderer {};

/// Hides at level 2, and is out at level 1. The skin's index also chooses its mood: index mod 3 the mood, index div 3
/// the skin.
class MoleLayerRenderer : public SkinnedLayerRenderer {
public:
    static void Describe(TypeBuilder<MoleLayerRenderer>& type);

    void SetLayer(int level) override;
    void RefreshSkin() { SetCurrentSkinIndex(CurrentSkinIndex()); }
    /// Its hits are its layers.
    void PlayMatch() {}
    void Show() override;
    void PlayAppearAfterDelay() override;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;
    void PlayVisitorPreview() override;
    void PlayDestroy(std::function<void()> onDone) override;

protected:
    void OnDisable() override;

private:
    [[nodiscard]] std::string IdleName() const override;
    [[nodiscard]] int Emotion() const;
    [[nodiscard]] const std::string& ByEmotion(const std::string& regular, const std::string& happy,
                                               const std::string& smile) const;
    /// Set looping, and started over once at a random moment.
    void LoopIdle(bool asQueued);

    Ref<Node> _baseCanvas;
    Ref<Node> _moleTileBgCanvas;
    std::string _animLayer1IdleEmotion1 = "Idle_2_Regular";
    std::string _animLayer1IdleEmotion2 = "Idle_2_Happy";
    std::string _animLayer1IdleEmotion3 = "Idle_2_Smile";
    std::string _animLayer2Idle = "Idle_1_MoleIsHiding";
    std::string _animMatchEmotion1 = "Match_Regular";
    std::string _animMatchEmotion2 = "Match_Happy";
    std::string _animMatchEmotion3 = "Match_Smile";
    std::string _animHideEmotion1 = "Hide_Regular";
    std::string _animHideEmotion2 = "Hide_Happy";
    std::string _animHideEmotion3 = "Hide_Smile";
    std::string _animDestroy = "Destroy";
    std::string _animAppear = "Appear";
    std::string _animTapFeedbackLayer1 = "Tap_1_MoleIsHiding";
    std::string _animTapFeedbackLayer2 = "Tap_2_Idle";
    int _lastLayer = 0;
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

protected:
    /// Broken eggs whose feathers still fly are hidden, and reported gone with the last feather.
    void OnDestroyAnimationEnded() override;

private:
    Routine WaitForFeathers();

    [[nodiscard]] bool HasLeft() const { return _currentLevel == 0 || _currentLevel == 1; }
    [[nodiscard]] std::string IdleName() const override { return HasLeft() ? _idleLayer1AnimName : _idleAnimName; }

    Ref<Particles> _layer2HitParticles;
    /// The eggs' idle once the hen has left them.
    std::string _idleLayer1AnimName = "Idle_eggs";
};

/// Holds a banana for each level: its skins are `1_banana` to `3_banana`.
class MonkeyLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<MonkeyLayerRenderer>& type);

    /// It is heard leaving once it has reacted to the last hit.
    MonkeyLayerRenderer() { _destroySoundDelay = 0.5f; }
    void SetLayer(int level) override;
    void OnRefresh() override;
    void PlayAppearAfterDelay() override;
    void PlayHit() override;
    void PlayDestroy(std::function<void()> onDone) override;
    void PlayVisitorPreview() override;

    /// `a` below it, `b - 1` from `b` on.
    [[nodiscard]] static int Clamp(int n, int a, int b) { return n < a ? a : n < b ? n : b - 1; }

protected:
    void OnDisable() override;

private:
    void RefreshSkin();
    void OnDestroyStep(const TrackEntry& entry);

    std::string _afterHit1AnimName = "Lost_banana";
    std::string _afterHit2AnimName = "Get_banana";
    std::vector<std::string> _layersNames = {"1_banana", "2_banana", "3_banana"};
    Ref<ActivePoolItem> _destroyObject;
};

/// Loses its wool in three steps, then runs off the nearer side of the board.
class SheepLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SheepLayerRenderer>& type);

    /// Held at 1 to 3.
    void SetViewLevel(int level);
    void SetLayer(int level) override { SetViewLevel(level); }
    void OnRefresh() override;
    void DetermineCurrentIdleAnim() { _currentIdleName = IdleName(); }
    void ResetToDefault() override;
    void PlayAppearAfterDelay() override;
    void PlayHit() override;
    /// Its destruction: it hops, and runs off the nearer side of the board.
    void PlayDestroy(Coords coords, std::function<void()> onDone);
    using RiggedLayerRenderer::PlayDestroy;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;

private:
    [[nodiscard]] std::string IdleName() const override;
    void LoopIdle();

    std::string _idle3Name = "Idle_body_3";
    std::string _idle2Name = "Idle_body_2";
    std::string _idle1Name = "Idle_body_1";
    std::string _hit2Name = "Match_body_2";
    std::string _hit1Name = "Match_body_3";
    std::string _hit0Name = "Match_body_4";
    std::string _destroyLeftName = "Destroy_Left";
    std::string _destroyRightName = "Destroy_Right";
    Ref<Particles> _hitParticles;
    Ref<Particles> _destroyRightParticles;
    Ref<Particles> _destroyLeftParticles;
    float _destroySideMoveDuration = 2.5f;
    Curve _destroySideMoveCurveX = Curve::Linear(0, 0, 1, 900);
    std::string _hitSfxUid;
    std::string _dieSfxUid;
    std::string _currentIdleName;
};

/// Sprays at a tile when it acts.
class SkunkLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SkunkLayerRenderer>& type);

    void OnRefresh() override;
    void PlayAppearAfterDelay() override;
    void PlayHit() override;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;

private:
    std::string _idleName = "Idle";
    std::string _attackName = "Fart";
    std::string _afterAttackName = "AfterFart";
    std::string _appearName = "PopOut";
    Ref<Particles> _attackPs;
    std::string _previewStateName = "HitEffect";
};

/// Chooses each lap of its idling anew, dozes off now and then, sulks after a hit and flies off the board at its end.
/// Its laps are chosen as each one ends.
class ToadLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<ToadLayerRenderer>& type);

    static constexpr float DefaultRectTransformMultiplier = 1.1f;
    static constexpr std::string_view _destroyTileBg = "Destroy";

    /// Spreads it over `size` by `size` cells, a little larger than they.
    void Setup(int size);
    /// The toad in one cell of the help panel.
    void HelpPanelSetup();
    void ResetToDefault() override;
    void OnRefresh() override;
    void PlayIdle(bool append);
    void PlayAppearAfterDelay() override;
    void PlayHit() override;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;
    void PlayVisitorPreview() override { PlayPreview(); }
    /// Reports the end once: when both of its last animations are over, or at the latest after the failsafe's wait.
    void PlayDestroy(std::function<void()> onDone) override;

    [[nodiscard]] bool IsCurrentlyDestroying() const { return _isCurrentlyDestroying; }

protected:
    void OnDisable() override;

private:
    void PlayIdle() override { PlayIdle(false); }
    void QueueIdle() override { PlayIdle(true); }
    void OnAnimationStart(const TrackEntry& entry);
    void OnAnimationComplete(const TrackEntry& entry);
    void ChooseNextLap();
    void EndDestroy();

    Ref<Node> _baseCanvas;
    Ref<Node> _toadTileBgCanvas;
    Ref<Node> _contentRectTransform;
    Ref<Animator> _toadTileBGAnimator;
    std::string _appearAnim = "appear";
    float _appear1Probability = 0.5f;
    std::string _appearAnim1 = "appear";
    std::string _idle0Anim = "idle_lazy";
    float _idle1Probability = 0.3f;
    std::string _idle1Anim = "idle_lazy_var";
    float _sleepProbability = 0.05f;
    int _sleepCountMin = 3;
    int _sleepCountMax = 10;
    std::string _sleepEnterAnim = "idletosleep";
    std::string _sleepLoopAnim = "sleeploop";
    std::string _sleepEndAnim = "sleeptoidle";
    int _afterMatchLoopCountMin = 0;
    int _afterMatchLoopCountMax = 3;
    std::string _afterMatchLoopAnim = "idle_angry_loop";
    std::string _afterMatchEndAnim = "idle_angry";
    std::string _matchAnim = "fly_release";
    std::string _tapFeedbackAnim = "idle_angry_2";
    std::string _previewAnim = "idle_lazy_var";
    std::string _destroyAnim = "end";
    std::string _matchSoudUid = "toad_burp";
    std::string _leaveBoardSoundUid = "toad_leaveboard";
    std::string _sleepSoundUid = "toad_sleep";
    std::string _appearSoundUid = "toad_appear";
    float _destroyAnimationFailsafeTimeout = 5;
    std::function<void()> _currentOnDestroyCallback;
    /// The laps of sleep that are left.
    int _currentSleepCount = 0;
    bool _isCurrentlyDestroying = false;
    int _destroyAnimsCountBeforeEnd = 0;
    bool _isListening = false;
    Tween _failsafe;
};

}  // namespace QFN::Match3
