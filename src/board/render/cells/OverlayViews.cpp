/*
 * Implements the overlays that need more than the base view: sprites, teleports, arrows, flags,
 * ivy, walls and water. Each one is laid out in Init, once its node has the cell's size and its
 * services are injected. Later calls only play animations, fade, or, for walls, swap the sprite.
 * Water is the one overlay that looks beyond its own cell: it asks the grid controller which
 * neighbours are water and picks its banks and shadow from that.
 */
#include "board/render/cells/OverlayViews.h"

#include "base/Random.h"
#include "board/render/IGridController.h"
#include "board/render/M3BoardSettings.h"
#include "core/audio/AudioProxy.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {
namespace {

constexpr float LongestIvyRest = 3;

void Flip(Node& node) { node.SetScale(node.Scale() * Vec3(1, -1, 1)); }

/// `first` and `second` say whether there is water beside the quarter, clockwise.
EdgeQuarterState GenerateQuarterState(bool first, bool second, float baseAngle) {
    // Water on both sides gives a Corner, on neither a Recess. For the second quarter, with a base
    // angle of 90, both get an angle of 180.
    if (first == second) return {first ? EdgeQuarterType::Corner : EdgeQuarterType::Recess, 270 - baseAngle};
    // With a base angle of 90, water on the first side only gives 180, and on the second side only
    // 270.
    return {EdgeQuarterType::Face, (first ? 270 : 360) - baseAngle};
}

}  // namespace

void StandardOverlayView::Init(const ICellLayer& layer) {
    _image->sprite = layer.Sprite;
    // Cracks keep the template's scale; the other layers drawn this way take the common background
    // scale.
    if (layer.State != CellLayerState::IsCracked) _image->GetNode().SetScale(_boardSettings->BackgroundsScale);
}

void TeleportOverlayView::Describe(TypeBuilder<TeleportOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(_particleSystems, _arrowHolderTransform, _animator);
    type.NeedsTriggers("_animator", {"Teleport"});
}

void TeleportOverlayView::Init(const ICellLayer& layer) {
    _image->sprite = layer.Sprite;
    if (layer.State != CellLayerState::TeleportStart) return;
    Flip(GetNode());
    // Flipped a second time on its own: for a holder below the root the two flips cancel out, so
    // it keeps its upright look.
    Flip(*_arrowHolderTransform);
}

void TeleportOverlayView::Hide() {
    _particleSystems->Stop();
    CellOverlayView::Hide();
}

void TeleportOverlayView::Reveal(float time) {
    _particleSystems->Play();
    CellOverlayView::Reveal(time);
}

void TeleportOverlayView::Animate(CellAnimation anim) {
    if (anim == CellAnimation::Teleport) _animator->SetTrigger("Teleport");
}

void DespawnerOverlayView::Describe(TypeBuilder<DespawnerOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(_relativeDistance, _yoyoAnimator);
}

void DespawnerOverlayView::Init(const ICellLayer&) {
    // The distance follows the size of the cell: a height of 100 with the default 0.1 gives 10.
    _yoyoAnimator->SetDistance(GetNode().Size().y * _relativeDistance);
}

void FlagEndOverlayView::Describe(TypeBuilder<FlagEndOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(_sk, _idleAnimName, _collectAnimName);
    type.NeedsAnimations("_sk", {"idle", "win"});
    type.NeedsSounds({"RevealVipImageFinal"});
}

// Skips the base version, which does nothing for an overlay without an `_image`.
void FlagEndOverlayView::Hide() { HideNode(GetNode()); }

void FlagEndOverlayView::Reveal(float time) {
    RevealNode(GetNode(), time);
    _sk->SetAnimation(0, _idleAnimName, true);
}

void FlagEndOverlayView::Animate(CellAnimation anim) {
    if (anim != CellAnimation::FlagEndCollect) return;
    AudioProxy::PlaySound("RevealVipImageFinal");
    _sk->SetAnimation(0, _collectAnimName, false);
    // Queued behind the collect animation, so the flag returns to its idle loop by itself.
    _sk->AddAnimation(0, _idleAnimName, true);
}

void IvyOverlayView::Describe(TypeBuilder<IvyOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(_sk, _feedbackSoundUid, _revealDelay, _revealAnimName, _idleAnimName, _feedbackToMachAnimName,
                _feedbackToFallAnimName);
    type.SoundNames({"_feedbackSoundUid"});
    type.NeedsAnimations("_sk", {"Appear", "Idle", "Feedback", "Feedback_falling_through"});
}

void IvyOverlayView::Reveal(float time) {
    // Drops a growth still waiting from an earlier call, so that only the latest one runs.
    _revealRoutine.Stop();
    if (time <= 0 || !GetNode().IsActiveInTree()) return Grow();
    // The wait is never shorter than _revealDelay: with the default of 1, a time of 0.4 waits 1
    // and a time of 2 waits 2.
    _revealRoutine = CallAfter(this, std::max(time, _revealDelay), [this] { Grow(); });
}

void IvyOverlayView::Grow() {
    // Undoes Hide, which switches the rig off instead of fading it.
    _sk->SetActive(true);
    PlayThenIdle(_revealAnimName);
}

void IvyOverlayView::Animate(CellAnimation anim) {
    if (anim == CellAnimation::Teleport || anim == CellAnimation::FlagEndCollect) return;
    AudioProxy::PlaySound(_feedbackSoundUid);
    // Falling through has its own clip; taps, previews and matches nearby share the other one.
    PlayThenIdle(anim == CellAnimation::IvyFallTroughReaction ? _feedbackToFallAnimName : _feedbackToMachAnimName);
}

void IvyOverlayView::PlayThenIdle(std::string_view name) {
    // The clip's own length is part of the delay, so idling never cuts it short: a clip of 1.2
    // gives a delay between 1.2 and 4.2.
    const float length = _sk->SetAnimation(0, name, false)->Duration();
    // At random, so that neighbours do not sway as one.
    _sk->AddAnimation(0, _idleAnimName, true, length + Random::Range(0.0f, LongestIvyRest));
}

void WallOverlayView::Describe(TypeBuilder<WallOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(DestructibleWall);
}

void WallOverlayView::Init(const ICellLayer& layer) {
    using enum CellLayerState;
    const Vec2 side = layer.State == WallLeft    ? Vec2(-1, 0)
                      : layer.State == WallRight ? Vec2(1, 0)
                      : layer.State == WallTop   ? Vec2(0, 1)
                                                 : Vec2(0, -1);
    Node& node = GetNode();
    const float height = node.Size().y;
    // Moves the centre onto the cell's side, half a height away. The same height serves for left
    // and right, which presumes a square cell.
    node.SetPosition(node.Position() + side * height / 2.0f);
    // Uses the height read before the change. A cell 100 high gives a strip of 30, which is then
    // turned upright for the left and right sides.
    node.SetHeight(height * THINNING_FACTOR);
    node.SetRotation(side.x != 0 ? -90 : 0);
}

void WallOverlayView::OnUpdate(const ICellLayer& layer) {
    if (!_image) return;
    // Counts beyond the last sprite use the last one: with 3 sprites, 5 hits show index 2. A count
    // of 0 or an empty list leads to the layer's own sprite.
    const int count = std::min(layer.WallCount, int(DestructibleWall.size()));
    _image->sprite = count > 0 ? DestructibleWall[count - 1] : layer.Sprite;
}

void WaterOverlayView::Describe(TypeBuilder<WaterOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(_quarterImages, _edgeSprites, _waterSprite, _waterWithShadowSprite, _waterLeftCornerShadowSprite,
                _waterRightCornerShadowSprite);
}

void WaterOverlayView::InitByContext(IContext& context) {
    CellOverlayView::InitByContext(context);
    context.Inject(_gridController);
}

void WaterOverlayView::Init(const ICellLayer& layer) {
    const auto quarters = GenerateEdge(layer.Coords);
    // Starts at the lower left and turns together with the quarters, so each one is paired with
    // the cell diagonally beyond it.
    Coords diagonal = ToXY(CardinalDirections::SW);
    for (size_t i = 0; i < quarters.size(); ++i, diagonal = diagonal.Perp()) {
        // A Corner has water on both sides; if the diagonal cell is water too, there is no bank to
        // draw and the quarter gets no edge.
        const bool isOpenWater = quarters[i].QuarterType == EdgeQuarterType::Corner &&
                                 _gridController->IsWaterState(layer.Coords + diagonal);
        _edgeSprites.Show(*_quarterImages[i], isOpenWater ? std::nullopt : std::optional(quarters[i]));
    }
    _image->sprite = SurfaceFor(layer.Coords);
}

std::array<EdgeQuarterState, 4> WaterOverlayView::GenerateEdge(Coords coords) const {
    std::array<EdgeQuarterState, 4> quarters;
    Coords side = ToXY(CardinalDirections::S);
    // Quarter i lies between this side and the next one clockwise: 0 between south and west, 1
    // between west and north. Its base angle grows by 90 each time.
    for (size_t i = 0; i < quarters.size(); ++i, side = side.Perp()) {
        quarters[i] = GenerateQuarterState(_gridController->IsWaterState(coords + side),
                                           _gridController->IsWaterState(coords + side.Perp()), 90.0f * float(i));
    }
    return quarters;
}

/// The bank above casts its shadow on the water, and a little way past its ends.
const Asset<Sprite>& WaterOverlayView::SurfaceFor(Coords coords) const {
    const auto isWater = [&](int x, int y) { return _gridController->IsWaterState(coords + Coords{x, y}); };
    if (!isWater(0, 1)) return _waterWithShadowSprite;
    // The left neighbour has a bank above it, and the end of that bank's shadow reaches into this
    // cell. If the same holds on the right, the left one wins.
    if (isWater(-1, 0) && !isWater(-1, 1)) return _waterLeftCornerShadowSprite;
    return isWater(1, 0) && !isWater(1, 1) ? _waterRightCornerShadowSprite : _waterSprite;
}

}  // namespace QFN::Match3
