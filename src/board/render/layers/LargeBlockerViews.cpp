// The views of the blockers that cover several cells or hold several coloured parts.
#include "board/render/TilesResources.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/layers/BlockRenderers.h"
#include "board/render/layers/BlockerLayerView.h"
#include "board/render/layers/LayerTypes.h"
#include "board/render/layers/LineRenderers.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "match3/model/ColorSlots.h"

namespace QFN::Match3 {
namespace {

using Param = TileParamEnum;
using AnimParams = TileLayerViewAnimParams;

/// A block that loses a layer with each hit; its destruction takes the last.
template <class R>
class BlockLayerView : public BlockerViewOf<R> {
public:
    using BlockerViewOf<R>::BlockerViewOf;

protected:
    // Renderers come in two families here, told apart at compile time. Those built on
    // BlockLayerRenderer prepare themselves; the others are stretched over cells, and take 2 by 2
    // until Setup gives them the size of their tile.
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        if constexpr (std::is_base_of_v<BlockLayerRenderer, R>) {
            this->Renderer().InitialSetup();
        } else {
            this->Renderer().Cover({2, 2});
        }
    }
    // Does nothing for the BlockLayerRenderer family, whose setup needs no size from the tile.
    void Setup(const Tile& tile) override {
        if constexpr (!std::is_base_of_v<BlockLayerRenderer, R>) this->Renderer().Cover(this->SizeOf(tile));
    }
    // The level passed in is the one after the hit, while _prevLevel still holds the one before.
    // Layered renderers are given the old level, the others no level at all; Peel gets the new
    // one.
    void OnHit(int level, const Tile&, Coords coords) override {
        if constexpr (std::is_base_of_v<LayeredBlockLayerRenderer, R>) {
            this->Renderer().PlayHit(this->_prevLevel);
        } else {
            this->Renderer().PlayHit();
        }
        Peel(level, coords);
    }
    // A destruction can come while a layer is still on. From a previous level of 1, Peel(0) shows
    // that last layer coming off before the block itself goes; from 0 it has gone already and is
    // not shown twice.
    void OnDestroy(Coords coords, AnimParams) override {
        if (this->_prevLevel > 0) Peel(0, coords);
        this->Renderer().PlayDestroy(this->BlockRelease());
    }

    // Shows one layer coming off. The level is what remains afterwards, so 0 stands for the last
    // layer, which OnDestroy also passes.
    virtual void Peel(int level, Coords coords) = 0;
};

class BushLayerView : public BlockLayerView<BushLayerRenderer> {
    using BlockLayerView::BlockLayerView;

    // The last layer makes no sound here, since the level is then 0; its effect is still spawned.
    void Peel(int level, Coords coords) override {
        if (level > 0) AudioProxy::PlaySound("BushLayerRemoved");
        SpawnFx(coords, level,
                {FxType::BushTileHideLayer1, FxType::BushTileHideLayer2, FxType::BushTileHideLayer3,
                 FxType::BushTileHideLayer4, FxType::BushTileHideLayer5});
    }
};

class SafeLayerView : public BlockLayerView<SafeLayerRenderer> {
    using BlockLayerView::BlockLayerView;

    // Unlike the bush, it sounds for the last layer too, as the level is not tested.
    void Peel(int level, Coords coords) override {
        AudioProxy::PlaySound("SafeLayerRemove");
        SpawnFx(coords, level,
                {FxType::SafeTileHideLayer1, FxType::SafeTileHideLayer2, FxType::SafeTileHideLayer3,
                 FxType::SafeTileHideLayer4, FxType::SafeTileHideLayer5});
    }
};

class GiantPinataLayerView : public BlockLayerView<GiantPinataLayerRenderer> {
    using BlockLayerView::BlockLayerView;

    void Peel(int level, Coords coords) override {
        SpawnFx(
            coords, level,
            {FxType::GiantPinataTileHideLayer1, FxType::GiantPinataTileHideLayer2, FxType::GiantPinataTileHideLayer3});
    }
};

class GoldenScarabLayerView : public BlockerViewOf<GoldenScarabLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    // Also false for a tile that lacks the parameter or holds 0 in it, so OnHit has to ask
    // HasParam to tell the two apart.
    static bool IsFull(const Tile& tile) { return tile.GetParam(Param::GoldenScarabCount) > 0; }

    void Setup(const Tile& tile) override { Renderer().SetFull(IsFull(tile)); }
    // The renderer learns whether it is still full before it plays the hit, so the hit is shown
    // with the new contents.
    void OnHit(int level, const Tile& tile, Coords coords) override {
        Renderer().SetFull(IsFull(tile));
        Renderer().PlayHit(_prevLevel);
        if (level > 0) AudioProxy::PlaySound("BushLayerRemoved");
        // The scarab counts as taken only by the hit that leaves level 2, and only if the tile
        // carries the count and it has dropped to 0. A hit from level 3, or on a tile that never
        // carried the count, gets the empty effect.
        const bool isTaken = _prevLevel == 2 && tile.HasParam(Param::GoldenScarabCount) && !IsFull(tile);
        SpawnFx(coords, isTaken ? FxType::GoldenScarabFull : FxType::GoldenScarabEmpty);
    }
    void OnDestroy(Coords coords, AnimParams) override {
        Renderer().PlayDestroy(BlockRelease());
        SpawnFx(coords, FxType::GoldenScarabDestroy);
    }
};

// Has no effect for a single layer: Peel only makes the sound, and the look of a hit is the
// renderer's.
class JellyFishLayerView : public BlockLayerView<JellyFishLayerRenderer> {
    using BlockLayerView::BlockLayerView;

    // The colour is stored and handed to the renderer before the base handles the level, so that a
    // hit played from there already finds the new colour. The second argument of Setup is true
    // when the change is not a hit.
    void ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) override {
        _currentKind = TileKinds(tile.GetParam(Param::JellyFishColor));
        Renderer().Setup(_currentKind, !coords);
        BlockLayerView::ChangeSheetLevel(newLevel, tile, coords);
    }
    // Replaces the base's version because this renderer wants the level after the hit, not the one
    // before.
    void OnHit(int level, const Tile&, Coords coords) override {
        Renderer().PlayHit(level);
        Peel(level, coords);
    }
    void Peel(int, Coords) override { AudioProxy::PlaySound("JellyFishBreak"); }
    // The base's version is not called, so no last layer is peeled and no break sound is made
    // here. A jellyfish without a colour of its own bursts in blue.
    void OnDestroy(Coords coords, AnimParams animParams) override {
        const Color color = Renderer().GetCurrentColor(IsColored(_currentKind) ? _currentKind : TileKinds::Blue, true);
        _fxRenderer->SpawnSingleAnimatorEffectWithCustomParameters(coords, FxType::JellyFishTileDestroy, {.col = color},
                                                                   Renderer().DestroyTileFXDuration());
        Renderer().PlayDestroy(BlockRelease());
    }

    TileKinds _currentKind = TileKinds::None;
};

// Holds hits back while its curtain opens. The change that first reports the tile as opened starts
// the curtain and is queued itself, as are those that follow. The queue is played in order when
// the renderer reports the curtain open, or at the destruction if that comes sooner.
class BowlingLayerView : public BlockLayerView<BowlingLayerRenderer> {
    using BlockLayerView::BlockLayerView;

    // State left from an earlier use is dropped, or a new tile could start as opened or play old
    // hits. The listeners are cleared before this one is added, so the held hits are not played by
    // two subscriptions.
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockLayerView::OnInstantiateView(instance, layer, cellSize);
        _isOpen = _isOpening = false;
        _heldHits.clear();
        Renderer().OnCurtainOpened.Clear();
        Renderer().OnCurtainOpened.Add(this, &BowlingLayerView::PlayHeldHits);
    }
    void ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) override {
        // The flag is exchanged only if the tile says it is opened, thanks to the short circuit.
        // So this is true for the first such change and false for the later ones.
        const bool opens = tile.GetParam(Param::BowlingOpened) == 1 && !std::exchange(_isOpen, true);
        // Without coordinates there is no hit to animate: the curtain is shown open at once, and
        // since _isOpening stays false the level is applied straight away.
        if (opens && !coords) Renderer().ShowCurtainOpen();
        if (opens && coords) {
            _isOpening = true;
            Renderer().PlayCurtainOpening();
        }
        if (!_isOpening) return BlockLayerView::ChangeSheetLevel(newLevel, tile, coords);
        // The lambda keeps copies of the level, the tile and the coordinates, as the references
        // are not valid beyond this call. It names the base's method, so replaying it does not
        // come back through the queue.
        _heldHits.push_back([=, this] { BlockLayerView::ChangeSheetLevel(newLevel, tile, coords); });
    }
    // Serves both the renderer's event and OnDestroy. Whichever comes second finds the list empty
    // and plays nothing.
    void PlayHeldHits() {
        _isOpening = false;
        // The list is emptied before the loop, so a change that arrives during the replay cannot
        // disturb the iteration.
        for (const auto& hit : std::exchange(_heldHits, {})) {
            // Tested before each hit, not once, so the replay stops having any effect as soon as
            // the renderer is gone.
            if (_layerRenderer) hit();
        }
    }
    void Peel(int level, Coords coords) override {
        if (level > 0) AudioProxy::PlaySound("BowlingPinsSingle");
        // The level left picks the pin: 5 left drops BowlingPin1, 0 left drops BowlingPin6. With 6
        // or more left no pin falls, and the bound also keeps the index inside the array.
        if (level >= 0 && level < 6) {
            constexpr FxType Pins[] = {FxType::BowlingPin6, FxType::BowlingPin5, FxType::BowlingPin4,
                                       FxType::BowlingPin3, FxType::BowlingPin2, FxType::BowlingPin1};
            _fxRenderer->SpawnSingleAnimatorEffect(coords, Pins[level], Renderer().destroyPinFXDuration);
        }
    }
    void OnDestroy(Coords coords, AnimParams animParams) override {
        // Hits still waiting for the curtain have to play first, so that their pins fall before
        // the last one and before the tile's own effect.
        PlayHeldHits();
        BlockLayerView::OnDestroy(coords, animParams);
        _fxRenderer->SpawnSingleAnimatorEffect(coords, FxType::BowlingTileDestroy, Renderer().destroyTileFXDuration);
    }

    // Set with the first change that reports the tile as opened, and reset only when the view is
    // instantiated again.
    bool _isOpen = false;
    // True from the start of the curtain's animation until the held hits are played.
    bool _isOpening = false;
    /// Those that came while the curtain was opening.
    std::vector<std::function<void()>> _heldHits;
};

/// Follows the colours that a parameter packs, and plays one hit for each slot that is emptied.
template <class R, Param ColorsParam, ColorSlots Slots>
class ColorSlotLayerView : public BlockerViewOf<R> {
public:
    using BlockerViewOf<R>::BlockerViewOf;

protected:
    // The count is capped at the number of slots that the parameter can pack, so a caller may ask
    // by the size of its piece.
    [[nodiscard]] static std::vector<TileKinds> ColorsOf(const Tile& tile, int count = Slots.Count) {
        return Slots.ExtractTileKindsFromInt(tile.GetParam(ColorsParam), std::min(count, Slots.Count));
    }

private:
    // The new colours replace the stored ones on each change, but slots are compared only for a
    // hit. If slot 0 was blue and is now empty while slot 1 is unchanged, OnSlotHit(0, blue) is
    // the only call. On the first change the old list is empty and nothing is compared.
    void ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) final {
        BlockerLayerView::ChangeSheetLevel(newLevel, tile, coords);
        const std::vector<TileKinds> before = std::exchange(_currentColors, ColorsOf(tile));
        for (int slot = 0; coords && slot < int(before.size()); ++slot) {
            // An empty slot that gains a colour is no hit, but a colour replaced by another is.
            // Both lists are read with the same default count, which indexing them by one slot
            // number relies on.
            if (IsColored(before[slot]) && before[slot] != _currentColors[slot]) OnSlotHit(slot, before[slot]);
        }
    }

    // Called after _currentColors has been updated; the colour passed is the one the slot held
    // before.
    virtual void OnSlotHit(int slot, TileKinds color) = 0;

    std::vector<TileKinds> _currentColors;
};

/// What tells one box of coloured pieces from another: the sound of a piece that breaks out and the effect of the
/// box's end.
struct SlotBoxKind {
    std::string_view HitSound;
    FxType DestroyFx;
};

// Used as a template argument by reference, which needs an object with static storage like this
// one.
constexpr SlotBoxKind SodaBox{"SodaBottlesBreak", FxType::SodaTileDestroy};
constexpr SlotBoxKind DynamiteBox{"DynamiteStickBreak", FxType::DynamiteBoxTileDestroy};

/// A box whose renderer shows one coloured piece in each slot and breaks them out one by one.
template <const SlotBoxKind& Kind, class R, Param ColorsParam, ColorSlots Slots>
class SlotBoxLayerView : public ColorSlotLayerView<R, ColorsParam, Slots> {
public:
    using ColorSlotLayerView<R, ColorsParam, Slots>::ColorSlotLayerView;

protected:
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        this->Renderer().InitialSetup();
    }
    // Slots are passed in the order in which they are packed, so the slot number given to PlayHit
    // later means the same piece.
    void Setup(const Tile& tile) override { this->Renderer().Setup(this->ColorsOf(tile)); }
    void OnSlotHit(int slot, TileKinds) override {
        this->Renderer().PlayHit(slot);
        AudioProxy::PlaySound(std::string(Kind.HitSound));
    }
    // No slot is broken out here; the effect of the whole box runs for as long as the renderer
    // says, and the release waits on the renderer's own end.
    void OnDestroy(Coords coords, AnimParams) override {
        this->_fxRenderer->SpawnSingleAnimatorEffect(coords, Kind.DestroyFx, this->Renderer().DestroyTileFXDuration());
        this->Renderer().PlayDestroy(this->BlockRelease());
    }
};

class SodaLayerView : public SlotBoxLayerView<SodaBox, SodaLayerRenderer, Param::SodaColors, SodaSlots> {
    using SlotBoxLayerView::SlotBoxLayerView;

    // The base goes first, so the place and the colour of the bottle are read from the renderer
    // after it has played the hit of this slot.
    void OnSlotHit(int slot, TileKinds color) override {
        SlotBoxLayerView::OnSlotHit(slot, color);
        // An effect is placed by its lower left corner.
        const Vec2 halfCell = Renderer().CellSize * Vec2(_instance->WorldScale()) / 2.0f;
        // The offset is moved by half a cell, in world units, to turn a centre into a corner. A
        // cell of 100 at a world scale of 0.5 moves it by 25 on each axis.
        _fxRenderer->SpawnSodaBottleColorFx(Vec2(Renderer().ParticleOffsetCoords) - halfCell, FxType::SodaBottleDestroy,
                                            {.col = Renderer().BottleColor()}, Renderer().DestroyBottleFXDuration());
    }
};

using DynamiteBoxLayerView =
    SlotBoxLayerView<DynamiteBox, DynamiteBoxLayerRenderer, Param::DynamiteBoxColors, DynamiteBoxSlots>;

// Comes in two forms. A piece with AdjacentHp is a single squid that shows damage and keeps its
// place; otherwise each slot is a squid of its own, removed when its colour goes. Both keep a
// stack of offsets that tells the goal effects where to start.
class SquidLayerView : public ColorSlotLayerView<SquidLayerRenderer, Param::SquidsState, SquidSlots>,
                       public ITileLayerEffectSpawnOffset {
    using ColorSlotLayerView::ColorSlotLayerView;

    void Setup(const Tile& tile) override {
        _size = SizeOf(tile);
        _isSingle = tile.GetParam(Param::AdjacentHp) > 0;
        // By its cells, not its count: a piece that has lost squids has gaps between the rest.
        const auto colors = ColorsOf(tile, _isSingle ? 1 : _size.X * _size.Y);
        Renderer().CellSize = _tilesResources->CellSize();
        Renderer().Setup(_size.X, _size.Y, colors, _isSingle, false);
        // This one offset serves all later hits, since OnSlotHit adds none for a single squid and
        // FxSpawnOffset does not take the last one away.
        if (_isSingle) SetFxSpawnOffset(ConvertNumIndexToCoordsOffset(0, _size.X, _size.Y, 1));
    }
    // Takes from the end and leaves the last one in place. With offsets A and B stored, the calls
    // give B, then A, then A again. It is const for its callers yet uses the list up, so calling
    // it merely to look changes the next answer.
    Vec2 FxSpawnOffset() const override {
        if (_lastDestroyedOffsets.empty()) return {};
        const Vec2 offset = _lastDestroyedOffsets.back();
        if (_lastDestroyedOffsets.size() > 1) _lastDestroyedOffsets.pop_back();
        return offset;
    }
    void SetFxSpawnOffset(Vec2 offset) override { _lastDestroyedOffsets.push_back(offset); }
    void OnSlotHit(int slot, TileKinds) override {
        if (!_isSingle) {
            // The offset is stored per emptied slot, so one change that takes two squids leaves
            // two starting places.
            SetFxSpawnOffset(ConvertNumIndexToCoordsOffset(slot, _size.X, _size.Y, _size.X * _size.Y));
            Renderer().RemoveColorAt(slot);
        }
        Renderer().SetVisibleDamageAt(slot);
        Renderer().PlayDamageReactionTo();
    }
    void OnDestroy(Coords coords, AnimParams animParams) override {
        // At the end of the game neither the effect nor the renderer's animation is played.
        if (HasAny(animParams, AnimParams::EndGame)) return;
        // The skin of the effect is chosen by the shorter side: 2 for a piece of 2 by 3.
        _fxRenderer->SpawnConfigurableEffectWithCustomParameters(coords, FxType::SquidDestroy,
                                                                 {.skin = std::min(_size.X, _size.Y)}, 3);
        Renderer().PlayDestroy();
    }

    // Taken in Setup and used for each hit to turn a slot number into a place within the piece.
    Coords _size;
    // Decided in Setup and not by later hits, so a single squid is still treated as one when its
    // AdjacentHp reaches 0.
    bool _isSingle = false;
    /// One for each squid that a hit took, so that the goal icon of each flies from its own place.
    mutable std::vector<Vec2> _lastDestroyedOffsets;
};

// What sets one bar apart from another. Orientation is the parameter to read from the tile, not an
// angle itself.
struct BarKind {
    Param Orientation;
    std::string_view HitSound;
    FxType HitFx, DestroyFx;
};

constexpr BarKind IceBar{Param::IceBarOrientation, "IceBarIceRemove", FxType::IceBarLayerRemove,
                         FxType::IceBarTileDestroy};
constexpr BarKind MetalBar{Param::MetalBarOrientation, "MetalBarMetalRemove", FxType::MetalBarLayerRemove,
                           FxType::MetalBarTileDestroy};

// A bar that grows shorter with each hit. The tile carries the new size, and the renderer draws
// the bar back to it.
template <const BarKind& Kind, class R>
class BarLayerView : public BlockerViewOf<R> {
    using BlockerViewOf<R>::BlockerViewOf;

    // The bar may lie along either axis, so its length is the longer side.
    static int LengthOf(const Tile& tile) {
        return std::max(BlockerLayerView::SizeOf(tile).X, BlockerLayerView::SizeOf(tile).Y);
    }

    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        this->Renderer().InitialSetup();
    }
    // The first size is shown at once; only a hit animates the change.
    void Setup(const Tile& tile) override { Resize(tile, false); }
    void OnHit(int level, const Tile& tile, Coords coords) override {
        Resize(tile, true);
        if (level > 0) AudioProxy::PlaySound(std::string(Kind.HitSound));
        // It breaks in the cell that it has just left.
        const float angle = glm::radians(float(tile.GetParam(Kind.Orientation))), reach = float(LengthOf(tile));
        // The tile already has its shorter length here. With a length of 3 at 90 degrees the
        // offset is {0, 3}: the bar now covers offsets 0 to 2, so 3 is the cell just freed.
        // Rounding matters, as a sine of 0.99999 would otherwise be cut to 0.
        Burst(coords + Coords{int(std::round(reach * std::cos(angle))), int(std::round(reach * std::sin(angle)))},
              Kind.HitFx);
    }
    /// The machine bursts once its bar has drawn back into it.
    void OnDestroy(Coords coords, AnimParams) override {
        // The release is blocked now, when the capture is made, and not when the callback runs. It
        // is let go after the burst has been spawned, so the view outlasts the drawing back of the
        // bar.
        this->Renderer().PlayDestroy(Bind(this, [this, coords, release = this->BlockRelease()] {
            Burst(coords, Kind.DestroyFx);
            release();
        }));
    }
    // The cell size is set before the update, which lays the bar out in cells.
    void Resize(const Tile& tile, bool animate) {
        this->Renderer().CellSize = this->_tilesResources->CellSize();
        this->Renderer().UpdateSize(tile.GetParam(Param::SizeX), tile.GetParam(Param::SizeY),
                                    tile.GetParam(Kind.Orientation), animate, true);
    }
    void Burst(Coords coords, FxType type) const {
        // Layer and machine bursts share this path, so both last as long as the renderer's
        // destruction and shake the device alike.
        this->_fxRenderer->SpawnSingleAnimatorEffectWithHapticFeedback(coords, type, this->Renderer().DestroyDuration(),
                                                                       ImpactPreset::HeavyImpact);
    }
};

using IceBarLayerView = BarLayerView<IceBar, IceBarLayerRenderer>;
using MetalBarLayerView = BarLayerView<MetalBar, MetalBarLayerRenderer>;

class ShelfLayerView : public BlockerViewOf<ShelfLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    // The shelf takes its size before the mugs are set on it, and both are given the same size and
    // orientation.
    void Setup(const Tile& tile) override {
        const Coords size = SizeOf(tile);
        const int orientation = tile.GetParam(Param::ShelfOrientation);
        Renderer().CellSize = _tilesResources->CellSize();
        Renderer().UpdateSize(size.X, size.Y, orientation);
        Renderer().SetupMugs(size.X, size.Y, orientation);
    }
    // The tile and the cell that was hit are passed on, and the renderer picks the mug to break.
    // The sound is left out for the hit that brings the level to 0.
    void OnHit(int level, const Tile& tile, Coords coords) override {
        Renderer().DestroyMug(tile, coords, SizeOf(tile).X, SizeOf(tile).Y);
        if (level > 0) AudioProxy::PlaySound("SodaBottlesBreak");
    }
};

// Its level is the count itself, so a change of TukTukCount is what brings a hit.
class TukTukLayerView : public BlockerViewOf<TukTukLayerRenderer, Param::TukTukCount> {
    using BlockerViewOf::BlockerViewOf;

    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        Renderer().InitialSetup();
    }
    // The length is set before the first Show and not touched by hits, which change only the
    // colour, orientation and count.
    void Setup(const Tile& tile) override {
        Renderer().SetLength(std::max(SizeOf(tile).X, SizeOf(tile).Y));
        Show(tile);
    }
    void OnHit(int level, const Tile& tile, Coords) override {
        Show(tile);
        if (level > 0) AudioProxy::PlaySound("tnt_tick0");
    }
    // Reads everything from the tile instead of counting down, so hits that are skipped or merged
    // still end in the right picture.
    void Show(const Tile& tile) {
        Renderer().UpdateSize(TileKinds(tile.GetParam(Param::TukTukColor)), tile.GetParam(Param::TukTukOrientation),
                              tile.GetParam(Param::TukTukCount), false);
    }
    /// An effect drives off in its place.
    void OnDestroy(Coords, AnimParams) override {
        Renderer().PlayDestroy();
        Renderer().Hide();
    }
};

class GondolaLayerView : public BlockerViewOf<GondolaLayerRenderer, Param::None>, public IGondolaMover {
    using BlockerViewOf::BlockerViewOf;

    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        Renderer().InitialSetup();
    }
    void Setup(const Tile& tile) override { Renderer().SetupGondola(tile.GetParam(Param::GondolaOrientation)); }
    // The gondola's journey is the renderer's, and the caller's callback goes with it. The wave of
    // the flag is passed as a function bound to this view, because the effect has to be played
    // through the view's _fxRenderer at the goal's cell.
    void UpdateGondolaMovement(Node& tileNode, std::vector<Vec3> path, std::vector<int> orientation, bool goalCollected,
                               const Tile&, bool fastSpeed, Coords goalCoords,
                               std::function<void()> callback) override {
        const auto waveFlag = Bind(this, [this, goalCoords] { _fxRenderer->PlayGondolaFlagAnimation(goalCoords); });
        Renderer().MoveGondola(tileNode, {std::move(path), std::move(orientation), goalCollected, fastSpeed, waveFlag},
                               std::move(callback));
    }
};

constexpr LayerViewMaker LargeBlockerMakers[] = {
    {TileLayerState::Bush, Make<BushLayerView>},
    {TileLayerState::Safe, Make<SafeLayerView>},
    {TileLayerState::GiantPinata, Make<GiantPinataLayerView>},
    {TileLayerState::GoldenScarab, Make<GoldenScarabLayerView>},
    {TileLayerState::JellyFish, Make<JellyFishLayerView>},
    {TileLayerState::Bowling, Make<BowlingLayerView>},
    {TileLayerState::Soda, Make<SodaLayerView>},
    {TileLayerState::DynamiteBox, Make<DynamiteBoxLayerView>},
    {TileLayerState::Squid, Make<SquidLayerView>},
    {TileLayerState::IceBar, Make<IceBarLayerView>},
    {TileLayerState::MetalBar, Make<MetalBarLayerView>},
    {TileLayerState::Shelf, Make<ShelfLayerView>},
    {TileLayerState::TukTuk, Make<TukTukLayerView>},
    {TileLayerState::Gondola, Make<GondolaLayerView>},
};

}  // namespace

// As with the creatures, the span refers to a static table and may be kept by the caller.
std::span<const LayerViewMaker> LargeBlockerViews() { return LargeBlockerMakers; }

}  // namespace QFN::Match3
