// The renderers of the blockers that cover a block of cells.
#pragma once

#include "board/render/layers/RiggedLayerRenderer.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

/// A block whose art is drawn for two cells, and which shows itself smaller in the help panel.
class BlockLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<BlockLayerRenderer>& type);

    /// Places the art over the block.
    virtual void InitialSetup() { UpdateSize(2); }
    /// 1 for the help panel, where the art reaches past its one cell by the help offsets.
    void UpdateSize(float size);
    void PlayPreview() override;

protected:
    /// Shows the layer and lets the animator start afresh.
    void ShowAndResetAnimator();
    /// Calls back once, so many seconds later, or when switched off before that.
    void DestroyAfter(float seconds, std::function<void()> onDone) { DestroyWith({}, std::move(onDone), seconds); }

    Ref<Animator> _animator;
    float _tileHelpMinOffset = 0.35f;
    float _tileHelpMaxOffset = 1.3f;
};

/// Loses a layer to each hit by its animator's `HideLayer`, which hides the layer `LayerIndex` and every one above it.
class LayeredBlockLayerRenderer : public BlockLayerRenderer {
public:
    static void Describe(TypeBuilder<LayeredBlockLayerRenderer>& type);

    static constexpr std::string_view DestroyTile = "DestroyTile";
    static constexpr std::string_view LayerIndex = "LayerIndex";
    static constexpr std::string_view HideLayer = "HideLayer";

    void Show() override;
    /// `hp` is the level before the hit.
    void PlayHit(int hp);
    void PlayHit() override {}
    /// The first level is shown at once; a lower one waits for its hit.
    void SetLayer(int level) override;
    void PlayDestroy(std::function<void()> onDone) override;

protected:
    virtual void PlayRemoval() { _animator->SetTrigger(DestroyTile); }
};

class BushLayerRenderer : public LayeredBlockLayerRenderer {
public:
    static void Describe(TypeBuilder<BushLayerRenderer>& type);
};
/// A safe whose bars, wheel and door go one by one.
class SafeLayerRenderer : public LayeredBlockLayerRenderer {
public:
    static void Describe(TypeBuilder<SafeLayerRenderer>& type);
};

/// Stays switched off until it appears.
class GiantPinataLayerRenderer : public LayeredBlockLayerRenderer {
public:
    static void Describe(TypeBuilder<GiantPinataLayerRenderer>& type);

    void PlayAppearAfterDelay() override {
        GetNode().SetActive(true);
        LayeredBlockLayerRenderer::PlayAppearAfterDelay();
    }
};

/// A niche behind a lid, with or without a scarab in it. Its removal takes the lid.
class GoldenScarabLayerRenderer : public LayeredBlockLayerRenderer {
public:
    void InitialSetup() override {}
    void SetFull(bool isFull) { _sk->SetSkin(isFull ? "full" : "empty"); }
    // A niche is covered whole in its preview, not sized as a block is.
    void PlayPreview() override { RiggedLayerRenderer::PlayPreview(); }  // NOLINT(bugprone-parent-virtual-call)

private:
    void PlayRemoval() override {
        _animator->SetInteger(LayerIndex, 1);
        _animator->SetTrigger(HideLayer);
    }
};

/// A tank of up to seven fish, tinted by its colour. Its rig has `loop_<n>` and `shake_<n>` for n fish.
class JellyFishLayerRenderer : public BlockLayerRenderer {
public:
    static void Describe(TypeBuilder<JellyFishLayerRenderer>& type);

    struct TileColor {
        static void Describe(TypeBuilder<TileColor>& type);

        TileKinds TileKind = TileKinds::None;
        Color BackgroundColor{1, 1, 1, 1};
        Color ForegroundColor{1, 1, 1, 1};
    };

    static constexpr std::string_view LoopAnimation = "loop_";
    static constexpr std::string_view ShakeAnimation = "shake_";
    static constexpr int TotalNumberOfJellyFish = 7;

    void Show() override { ShowAndResetAnimator(); }
    /// `playLoop` starts the full tank's swim.
    void Setup(TileKinds kind, bool playLoop);
    /// The first level is the tank's swim; a lower one waits for its hit.
    void SetLayer(int level) override;
    /// `num` fish are left.
    void PlayHit(int num);
    void PlayHit() override {}
    void PlayDestroy(std::function<void()> onDone) override { DestroyAfter(_destroyDuration, std::move(onDone)); }
    void PlayPreview() override;
    /// White for a colour that the table lacks.
    [[nodiscard]] Color GetCurrentColor(TileKinds kind, bool foreground) const;
    [[nodiscard]] float DestroyTileFXDuration() const { return _destroyTileFXDuration; }

private:
    void Loop(int fish);

    std::vector<TileColor> _tileColors;
    std::vector<Ref<Image>> _backgroundColors;
    std::vector<Ref<Image>> _foregroundColors;
    float _destroyDuration = 1;
    TileKinds _helpPanelColor = TileKinds::Blue;
    float _destroyTileFXDuration = 1;
};

/// Six pins behind a curtain. A hit knocks the first that stands over, and shakes the rest.
class BowlingLayerRenderer : public BlockLayerRenderer {
public:
    static void Describe(TypeBuilder<BowlingLayerRenderer>& type);

    static constexpr std::string_view PinObjectName = "BowlingPin";
    static constexpr int StayingPinZOrder = 120;
    static constexpr int FlyingPinZOrder = 1199;
    static constexpr std::string_view OpenCurtain = "OpenCurtain";
    static constexpr std::string_view ShakePins = "ShakePins";
    /// The animator's flag of a curtain that is open, so that a shake keeps it so.
    static constexpr std::string_view Opened = "Opened";

    /// The curtain has opened.
    Signal<> OnCurtainOpened;

    void InitialSetup() override;
    void Show() override;
    void PlayCurtainOpening();
    /// The curtain shows open at once.
    void ShowCurtainOpen();
    /// The end of the curtain's animation.
    void CurtainAnimationFinished() { OnCurtainOpened(); }
    /// The end of the shake, after which a hit shakes the pins again.
    void ShakeAnimationReset() { _isShakeAnimationPlaying = false; }
    void PlayHit() override;
    /// The first level stands at once; a lower one waits for its hits.
    void SetLayer(int level) override;
    void PlayDestroy(std::function<void()> onDone) override;
    void PlayPreview() override;
    void PlayAppearAfterDelay() override {
        GetNode().SetActive(true);
        BlockLayerRenderer::PlayAppearAfterDelay();
    }

    [[nodiscard]] int StandingPins() const { return int(_idlePins.size()); }
    /// The seconds that the effects of a pin and of the box last.
    float destroyPinFXDuration = 1;
    float destroyTileFXDuration = 1;

private:
    std::vector<Ref<Node>> _idlePins;
    bool _isShakeAnimationPlaying = false;
    bool _isCurtainOpen = false;
    std::vector<Ref<Node>> _turnOffOnDestroy;
    Ref<Node> _curtain;
    Ref<Node> _pinContainer;
    float _tileReleaseDuration = 1;
};

/// One coloured part of a box, a rig with a skin for each colour.
class ColoredSubItemRenderer : public Component {
public:
    static void Describe(TypeBuilder<ColoredSubItemRenderer>& type);

    /// Its skin and its burst's colour by the colour, and its order after the others'.
    void Setup(TileKinds color, int baseSortOrder);
    void PlayJumpAnimation() { _sk->SetAnimation(0, "Jump", false); }
    virtual void PlayDestroyAnimation() { _sk->SetAnimation(0, "Destroy", false); }
    /// Starts from the setup pose.
    virtual void Reset();

    /// Its slot.
    int itemIndex = 0;

protected:
    struct ParticleColorOf {
        static void Describe(TypeBuilder<ParticleColorOf>& type);

        TileKinds Kind = TileKinds::None;
        Color Value{1, 1, 1, 1};
    };

    Ref<Rig> _sk;
    std::vector<ParticleColorOf> _particleColors;
    Color _particleColor{1, 1, 1, 1};
};

/// One bottle of a soda crate.
class SodaLayerSubItemRenderer : public ColoredSubItemRenderer {
public:
    [[nodiscard]] Color particleSystemColor() const { return _particleColor; }
};

/// Four coloured bottles in a crate. Each hit bursts the bottle of its slot and makes the rest jump.
class SodaLayerRenderer : public BlockLayerRenderer {
public:
    static void Describe(TypeBuilder<SodaLayerRenderer>& type);

    static constexpr std::string_view BottleObjectName = "SodaBottle";
    static constexpr std::string_view ShakePins = "ShakeSoda";
    static constexpr std::string_view Ordinal = "Ordinal";

    void InitialSetup() override;
    void Show() override { ShowAndResetAnimator(); }
    /// A list shorter than the bottles changes nothing.
    void Setup(std::span<const TileKinds> kinds);
    void PlayHit(int index);
    void PlayHit() override {}
    void PlayDestroy(std::function<void()> onDone) override { DestroyAfter(_destroyDuration, std::move(onDone)); }
    void PlayPreview() override;

    /// The colour of the bottle that burst last.
    [[nodiscard]] Color BottleColor() const {
        return _lastUsedBottle ? _lastUsedBottle->particleSystemColor() : Color{};
    }
    [[nodiscard]] float DestroyTileFXDuration() const { return _destroyTileFXDuration; }
    [[nodiscard]] float DestroyBottleFXDuration() const { return _destroyBottleFXDuration; }
    [[nodiscard]] int BottlesLeft() const { return int(_bottlesSubRenderer.size()); }

    /// Where the bottle that burst last is, in the world.
    Vec3 ParticleOffsetCoords{};

private:
    Ref<Node> _bottleContainer;
    float _destroyDuration = 1;
    Vec3 _destroyParticlesOffset{20, 45, 0};
    std::vector<TileKinds> _helpPanelColors = std::vector<TileKinds>(4, TileKinds::None);
    float _destroyTileFXDuration = 1;
    float _destroyBottleFXDuration = 1;
    std::vector<Ref<SodaLayerSubItemRenderer>> _bottlesSubRenderer;
    int _lastUsedBottleIndex = 0;
    int _baseCanvasSortOrder = 0;
    Ref<SodaLayerSubItemRenderer> _lastUsedBottle;
};

/// One stick of a dynamite box, which lights its fuse as it goes.
class DynamiteBoxLayerSubItemRenderer : public ColoredSubItemRenderer {
public:
    static void Describe(TypeBuilder<DynamiteBoxLayerSubItemRenderer>& type);

    void PlayDestroyAnimation() override;
    void Reset() override;

private:
    Ref<Animator> _animator;
};

/// Eight coloured sticks in a box. Each hit takes the stick of its slot and makes the rest jump.
class DynamiteBoxLayerRenderer : public BlockLayerRenderer {
public:
    static void Describe(TypeBuilder<DynamiteBoxLayerRenderer>& type);

    static constexpr std::string_view StickObjectName = "DynamiteStick";
    static constexpr int NumberOfDynamiteSticks = 8;
    static constexpr std::string_view ShakeTile = "Shake";
    static constexpr std::string_view DestroyTile = "Destroy";

    void InitialSetup() override;
    void Show() override { ShowAndResetAnimator(); }
    /// A list shorter than the sticks changes nothing.
    void Setup(std::span<const TileKinds> tileKinds);
    void PlayHit(int index);
    void PlayHit() override {}
    void PlayDestroy(std::function<void()> onDone) override;
    void PlayPreview() override;
    [[nodiscard]] float DestroyTileFXDuration() const { return _destroyTileFXDuration; }
    [[nodiscard]] int SticksLeft() const { return int(_sticksSubRenderer.size()); }

private:
    Ref<Node> _stickContainer;
    float _destroyDuration = 3;
    std::vector<TileKinds> _helpPanelColors = std::vector<TileKinds>(NumberOfDynamiteSticks, TileKinds::None);
    float _destroyTileFXDuration = 3;
    Vec2 _anchorMax{2.15f, 2.15f};
    Ref<Node> _redLight;
    std::vector<Ref<DynamiteBoxLayerSubItemRenderer>> _sticksSubRenderer;
    int _baseCanvasSortOrder = 0;
};

/// One squid, which mopes and blinks. Owned by its node, beside its rig.
class SquidLayerSubItemRenderer : public Component {
public:
    static void Describe(TypeBuilder<SquidLayerSubItemRenderer>& type);

    struct ColoredSquidSkinPair {
        static void Describe(TypeBuilder<ColoredSquidSkinPair>& type);

        TileKinds color = TileKinds::None;
        std::string skin;
    };

    /// A colour without a skin shows the debug square of its colour instead.
    void Setup(TileKinds color, int itemIndex);
    void PlayAppear();
    /// Mopes two to four times, then once very sadly, and over again.
    void PlayIdle(bool asConitinue);
    void PlayPreview() { _sk->SetAnimation(0, _previewAnim, true); }
    void PlayHitReaction();

    /// The square of each colour where a squid has no skin.
    [[nodiscard]] static Color DebugColor(TileKinds kind);

    TileKinds ItemColor = TileKinds::None;
    int ItemIndex = 0;

protected:
    void OnWake() override;

private:
    void StartBlink();
    void OnAnimationComplete(const TrackEntry& entry);

    std::vector<ColoredSquidSkinPair> _skinsColors;
    Ref<Image> _debugItem;
    Ref<Rig> _sk;
    std::string _idleAnim_1 = "idle_1_Sad";
    std::string _idleAnim_2 = "idle_2_VerySad";
    std::string _matchAnim = "Match";
    std::string _previewAnim = "InfoScreen";
    std::string _blickAnim = "_blink";
    std::string _appearAnim = "Appear";
    bool _isSetNewAnim = false;
};

/// A pool of any size, with a squid in each cell or one that fills it, and a damage mark for each cell. Its places
/// and marks are kept on the pooled object and trimmed or grown to the next piece.
class SquidLayerRenderer : public DelayedAppearLayerRenderer {
public:
    static void Describe(TypeBuilder<SquidLayerRenderer>& type);

    static constexpr std::string_view ShakeSquid = "ShakeSquid";

    /// One cell of a grid's row, from the left.
    struct Row {
        std::vector<Ref<Node>> columns;
    };

    /// `kinds` has a colour for each squid, slot by slot, row by row from the lower left; an uncoloured slot is one
    /// whose squid has gone.
    void Setup(int sizeX, int sizeY, std::span<const TileKinds> kinds, bool isSingle, bool isPreview);
    void SetupDamageGrid(int sizeX, int sizeY);
    /// Keeps `sizeY` rows of `sizeX` copies of the template, made beside it.
    static void SetupGridBySize(int sizeX, int sizeY, Node& cellTemplate, std::vector<Row>& grid);
    [[nodiscard]] Asset<Sprite> GetRandomDamageSprite(bool isSingle) const;
    void RemoveColorAt(int index);
    void SetVisibleDamageAt(int index);
    void PlayDamageReactionTo();
    void RemoveColor(TileKinds color);
    void PlayDestroy();

    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;
    void PlayAppearAfterDelay() override;
    void Hide() override;
    void Show() override { _scaledContainer->SetActive(true); }

    [[nodiscard]] bool isInitialized() const { return !_activeItems.empty(); }
    [[nodiscard]] int SquidsLeft() const;

private:
    void ForEachSquid(const std::function<void(SquidLayerSubItemRenderer&)>& play);

    std::vector<Asset<Sprite>> _damageSpritesHoles;
    std::vector<Asset<Sprite>> _damageSpritesCracks;
    Asset<Template> _damageImageTemplate;
    Ref<Node> _damagePivotTemplate;
    Ref<Animator> _animator;
    Vec3 _previewScale{1, 1, 1};
    Vec2 _previewPivot{0.5f, 0.5f};
    Ref<Node> _fgImageDefault;
    Ref<Node> _fgImagePreview;
    Asset<Template> _itemTemplate;
    Ref<Node> _placementPivotTemplate;
    Ref<Node> _scaledContainer;
    std::string _hitSfxUid = "SquidHit";
    /// By slot; a squid that has gone leaves its entry empty.
    std::vector<Ref<SquidLayerSubItemRenderer>> _activeItems;
    std::vector<Ref<Node>> _activePivots;
    std::vector<Ref<Node>> _damageCells;
    bool _isSingle = false;
    std::vector<Row> _damagePivotsRuntime;
    std::vector<Row> _placementPivotsRuntime;
    float _defaultCellSize = 0;
};

}  // namespace QFN::Match3
