/*
 * Sizes, turns and animates pieces that reach over several cells: bars that shrink, a shelf of
 * mugs, a stretching body with a counter, and a boat that rows along a path. Lengths are worked
 * out in multiples of CellSize along one axis, and an orientation in degrees then gives the
 * direction. A piece is set up first, through UpdateSize, SetupMugs or SetupGondola, and hits,
 * moves and destruction build on the size, mugs or orientation kept from that. The previews of the
 * bars, the shelf and the counter go through the same sizing code with a small fixed size.
 */
#include "match3/render/layers/LineRenderers.h"

#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {
namespace {

/// Shows a piece of two cells in one.
void FitIntoOneCell(Node& art, Vec2 cellSize) {
    // A two-cell piece spans -0.5 to 1.5 cells, so its middle lies at 0.5. Scaled by 0.55 the
    // middle moves to 0.275, which the shift below takes back to 0. The result is 1.1 cells wide.
    art.SetScale(0.55f);
    art.SetX(-0.275f * cellSize.x);
}

}  // namespace

void BarLayerRenderer::Describe(TypeBuilder<BarLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    // The bar, its pool item and its shrink time are left out here, because each subclass binds
    // them under names of its own.
    QFN_MEMBERS(_animator, _content, _bucket);
    type.Optional({"_bucket"});
    type.NeedsTriggers("_animator", {Shake});
}

void BarLayerRenderer::InitialSetup() {
    // Paired with the OnRelease in PlayDestroy.
    if (_activePoolItem) _activePoolItem->OnSpawn();
}

// Gives the width for a strip one cell thick, lying either way. With cells 100 wide a piece is 80,
// so two cells give 80 and three give 80 + 82 = 162. A size that is not one cell thick, or has a
// zero side, gives nothing, and the caller then keeps the width it has.
std::optional<float> BarLayerRenderer::BarWidth(int sizeX, int sizeY, float cellWidth) {
    const float piece = 0.8f * cellWidth;
    if (sizeX >= 1 && sizeY == 1) return piece + (piece + 2) * float(sizeX - 2);
    if (sizeX == 1 && sizeY >= 1) return piece + (piece + 2) * float(sizeY - 2);
    return std::nullopt;
}

// The bar grows along its own x axis only, and the content's rotation points it up, down or
// sideways. The orientation is stored because PlayDestroy needs it again.
void BarLayerRenderer::UpdateSize(int sizeX, int sizeY, int orientation, bool animate, bool showClip) {
    _orientation = orientation;
    const Vec2 from = _bar->Size();
    ShowClip(showClip);
    _content->SetRotation(float(orientation));
    // The bucket keeps its feet on the ground.
    if (_bucket) _bucket->SetRotation(-float(orientation));
    // An empty size still turns the piece and switches the clip, but leaves the bar's length
    // alone.
    if (sizeX == 0 || sizeY == 0) return;
    const Vec2 to{BarWidth(sizeX, sizeY, CellSize.x).value_or(from.x), from.y};
    if (!animate) return _bar->SetSize(to);
    // The animator has to be enabled before it can act on the trigger.
    _animator->SetEnabled(true);
    _animator->SetTrigger(Shake);
    // A shrink that is under way runs on beside this one.
    Tweens::Resize(*_bar, to, _shrinkTime).From(from).SetEase(Ease::Linear);
}

void BarLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    // Keeps the stored orientation, so the bar draws in along the line it lies on.
    UpdateSize(1, 1, _orientation, true, true);
    DestroyWith(
        {},
        [this, onDone = std::move(onDone)] {
            // The pool item is released before onDone, so the caller's code does not run while it
            // is still held.
            if (_activePoolItem) _activePoolItem->OnRelease();
            if (onDone) onDone();
        },
        _shrinkTime);
}

void IceBarLayerRenderer::Describe(TypeBuilder<IceBarLayerRenderer>& type) {
    type.Extends<BarLayerRenderer>();
    type.Field("_iceBarClip", &IceBarLayerRenderer::_iceBarClip);
    // The names are this class's own, but the bar, pool item and shrink time land in the members
    // that the BarLayerRenderer methods work with.
    type.Field("_iceBar", &IceBarLayerRenderer::_bar);
    type.Field("_iceBarActivePoolItem", &IceBarLayerRenderer::_activePoolItem);
    type.Field("_iceBarShrinkTime", &IceBarLayerRenderer::_shrinkTime);
    // May be left empty, which is why InitialSetup and PlayDestroy test the pool item first.
    type.Optional({"_iceBarActivePoolItem"});
}

void IceBarLayerRenderer::PlayPreview() {
    UpdateSize(1, 1, 0, false, false);
    RiggedLayerRenderer::PlayPreview();
}

void MetalBarLayerRenderer::Describe(TypeBuilder<MetalBarLayerRenderer>& type) {
    type.Extends<BarLayerRenderer>();
    QFN_MEMBERS(_tileRectTransform, _metalBarFirePreview, _metalBarEndSegment, _helpPanelOffset, _helpPanelAngle);
    type.Field("_metalBar", &MetalBarLayerRenderer::_bar);
    type.Field("_metalBarActivePoolItem", &MetalBarLayerRenderer::_activePoolItem);
    type.Field("_metalBarShrinkTime", &MetalBarLayerRenderer::_shrinkTime);
    type.Optional({"_metalBarActivePoolItem"});
}

// UpdateSize calls this on each resize. The fire preview and the end segment exclude each other,
// and the help panel's offset applies only while the clip is off, so a later call with the clip on
// puts the tile back at zero.
void MetalBarLayerRenderer::ShowClip(bool showClip) {
    _metalBarFirePreview->SetActive(!showClip);
    _metalBarEndSegment->SetActive(showClip);
    _tileRectTransform->SetPosition(showClip ? Vec2(0) : _helpPanelOffset);
}

void MetalBarLayerRenderer::PlayPreview() {
    UpdateSize(1, 1, _helpPanelAngle, false, false);
    RiggedLayerRenderer::PlayPreview();
}

void ShelfLayerRenderer::Describe(TypeBuilder<ShelfLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_shelf, _mugsParent, _mugTemplate);
}

// Lays the mugs along the longer side, down if that is Y and otherwise right, with at least one
// mug. For a size of {1, 3} and cells of 100 the span is (0, -200): the rig's node moves to (0,
// -100), the shelf becomes 100 by 300, and the mugs sit at y 100, 0 and -100. Position 0 is the
// tile's own end.
void ShelfLayerRenderer::SetupMugs(Coords size) {
    const int count = std::max({size.X, size.Y, 1});
    const Vec2 step = (size.X < size.Y ? Vec2(0, -1) : Vec2(1, 0)) * CellSize;
    const Vec2 span = step * float(count - 1);
    _sk->GetNode().SetPosition(span / 2.0f);
    // The span is negative for a shelf that runs down, hence the absolute value; the extra cell
    // covers the two half cells beyond the outer mugs.
    _shelf->SetSize(glm::abs(span) + CellSize);
    // Clears the mugs of an earlier call, so the shelf can be set up again.
    _mugsParent->DestroyChildren();
    _mugs.clear();
    for (int position = 0; position < count; ++position) {
        _mugs.emplace_back(&_mugTemplate->Instantiate<Rig>(_mugsParent.Get()));
        _mugs.back()->GetNode().SetPosition(step * float(position) - span / 2.0f);
    }
}

void ShelfLayerRenderer::DestroyMug(int position) {
    if (position < 0 || position >= int(_mugs.size()) || !_mugs[position]) return;
    // Emptying the slot makes a second call for the same mug do nothing, while the other mugs keep
    // their positions. The mug's node stays, so that its animation can be seen.
    std::exchange(_mugs[position], nullptr)->SetAnimation(0, "Destroy", false);
    PlayHit();
}

void ShelfLayerRenderer::PlayPreview() {
    RiggedLayerRenderer::PlayPreview();
    SetupMugs({1, 1});
}

void TukTukLayerRenderer::Describe(TypeBuilder<TukTukLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_content, _body, _numberHolder, _numberText, _smokeParticleSystem);
}

// The body is at least two cells long. With three cells of 100 it is 300 wide and centred at 100,
// so it covers -50 to 250 and starts at the edge of its own cell. Left must be given as 180
// exactly, since -180 would turn it without mirroring.
void TukTukLayerRenderer::UpdateSize(TileKinds color, int orientation, int cells) {
    _sk->SetSkin(GetSkinColor(color));
    const float length = float(std::max(cells, 2)) * CellSize.x;
    const float middle = (length - CellSize.x) / 2;
    // Heading left it is mirrored, so as to stay on its wheels.
    _content->SetRotation(float(orientation));
    _content->SetScale(Vec2(1, orientation == 180 ? -1 : 1));
    _body->SetWidth(length);
    _body->SetX(middle);
    const float angle = glm::radians(float(orientation));
    // The number is placed by sine and cosine instead of being rotated, so its text is not tilted
    // here. In the example above it sits 100 - 16.7 = 83.3 from the origin, towards the heading.
    _numberHolder->SetPosition(Vec2(std::cos(angle), std::sin(angle)) * (middle - CellSize.x / 6));
}

void TukTukLayerRenderer::SetLayer(int level) {
    _currentLevel = level;
    // Brings back the number that PlayPreview hides.
    _numberHolder->SetActive(true);
    _numberText->SetText(std::to_string(level));
}

void TukTukLayerRenderer::PlayHit() {
    _smokeParticleSystem->Play();
    // Reads the level last given to SetLayer, so the new level must be set before the hit is
    // played. At zero the hit is the last one and shows the destruction instead.
    if (_currentLevel > 0) return RiggedLayerRenderer::PlayHit();
    Play({_destroyAnimName});
}

void TukTukLayerRenderer::PlayPreview() {
    RiggedLayerRenderer::PlayPreview();
    UpdateSize(TileKinds::Blue, 0, 2);
    _numberHolder->SetActive(false);
    FitIntoOneCell(_sk->GetNode(), CellSize);
}

void GondolaLayerRenderer::Describe(TypeBuilder<GondolaLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_waterFx, _idleDelay, _celebrationDelay, _gondolaSpeedNormal, _gondolaBaseSpeedMultiplier,
                _gondolaMaxSpeedLimit, _gondolaTurnDelay, _preview);
    // For each of the four ways there is an idle, a rowing and a victory animation, and the two
    // quarter turns out of it.
    QFN_MEMBERS(_rightIdle, _rightRowing, _rightVictory, _rightUp, _rightDown, _leftIdle, _leftRowing, _leftVictory,
                _leftUp, _leftDown, _upIdle, _upRowing, _upVictory, _upLeft, _upRight, _downIdle, _downRowing,
                _downVictory, _downLeft, _downRight);
    type.NeedsSounds({"GondolaPaddle"});
    type.NeedsAnimations("_sk", {"board/board-right-idle",
                                 "charAnim/right-idle",
                                 "charAnim/right-rowing",
                                 "charAnim/right-victory",
                                 "charAnim/left-idle",
                                 "charAnim/left-rowing",
                                 "charAnim/left-victory",
                                 "charAnim/up-idle",
                                 "charAnim/up-rowing",
                                 "charAnim/up-victory",
                                 "charAnim/down-idle",
                                 "charAnim/down-rowing",
                                 "charAnim/down-victory",
                                 "right-up",
                                 "right-down",
                                 "left-up",
                                 "left-down",
                                 "up-left",
                                 "up-right",
                                 "down-left",
                                 "down-right"});
}

void GondolaLayerRenderer::InitialSetup() {
    // The art is drawn over the tile's own cell, the boat reaching into the next.
    Cover({1, 1});
}

void GondolaLayerRenderer::SetAfloat(bool isAfloat) {
    _sk->GetNode().SetActive(isAfloat);
    _waterFx->SetActive(isAfloat);
}

void GondolaLayerRenderer::SetupGondola(int orientation) {
    // Shows the boat and water again after PlayDestroy has hidden them.
    SetAfloat(true);
    // Must come before IdleName, which reads it.
    _currentOrientation = orientation;
    _sk->SetAnimation(0, IdleName(), true);
}

std::string GondolaLayerRenderer::IdleName() const {
    Animations now, unused;
    // With the same orientation on both sides there is no turn, and only the idle name is used.
    GetAnimations(_currentOrientation, _currentOrientation, now, unused);
    return now.Idle;
}

// Looks up the animations for both orientations and puts the turn between them into both results.
// An empty Turn means that there is none to play.
void GondolaLayerRenderer::GetAnimations(int before, int after, Animations& beforeAnimations,
                                         Animations& afterAnimations) const {
    const auto fill = [this](int orientation, Animations& animations) {
        // A way it cannot face is taken for the nearest of the four.
        switch (((orientation % 360 + 360 + 45) / 90) % 4) {
            case 1: animations = {_upVictory, _upRowing, _upIdle, {}}; break;
            case 2: animations = {_leftVictory, _leftRowing, _leftIdle, {}}; break;
            case 3: animations = {_downVictory, _downRowing, _downIdle, {}}; break;
            default: animations = {_rightVictory, _rightRowing, _rightIdle, {}}; break;
        }
    };
    fill(before, beforeAnimations);
    fill(after, afterAnimations);
    const auto way = [](int orientation) { return ((orientation % 360 + 360 + 45) / 90) % 4; };
    const int from = way(before), to = way(after);
    // 0 right, 1 up, 2 left, 3 down; a half turn has no animation of its own.
    const std::string* const turns[4][4] = {{nullptr, &_rightUp, nullptr, &_rightDown},
                                            {&_upRight, nullptr, &_upLeft, nullptr},
                                            {nullptr, &_leftUp, nullptr, &_leftDown},
                                            {&_downRight, nullptr, &_downLeft, nullptr}};
    const std::string* turn = turns[from][to];
    beforeAnimations.Turn = afterAnimations.Turn = turn ? *turn : std::string();
}

// The time of the whole trip, not of one step. At the header's defaults 8 points take 2, and from
// 12 points on the limit of 3 holds. A fast trip takes the same time whatever its length.
float GondolaLayerRenderer::DurationOf(int points, bool fastSpeed) const {
    if (fastSpeed) return _gondolaSpeedNormal;
    return std::min(_gondolaBaseSpeedMultiplier * float(points), _gondolaMaxSpeedLimit);
}

void GondolaLayerRenderer::MoveGondola(Node& tileNode, const Trip& trip, std::function<void()> callback) {
    // An exception from the caller's code is logged here and does not reach the tween that runs
    // it.
    const auto guarded = [callback = std::move(callback)] {
        try {
            if (callback) callback();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception in Move Gondola {} Stack: ", error.what());
        }
    };
    const int points = int(trip.Path.size());
    if (points == 0) return guarded();
    const float duration = DurationOf(points, trip.FastSpeed);
    // It sets off from where it is now, and the segments are as long as each other.
    Tween move = Tweens::Sequence(tileNode);
    // The trip is captured by value, as the caller's reference may be gone when the waypoints are
    // reached.
    move.AppendCallback(Bind(this, [this, trip] { ReachWaypoint(0, trip); }));
    // A path of one point skips the loop, and with it the division by zero: it only reaches
    // waypoint 0 and ends. Five points share the duration among four segments.
    for (int index = 1; index < points; ++index) {
        move.Append(Tweens::MoveLocal(tileNode, trip.Path[index], duration / float(points - 1)).SetEase(Ease::Linear));
        move.AppendCallback(Bind(this, [this, index, trip] { ReachWaypoint(index, trip); }));
    }
    // Unlike the waypoint callbacks this one is not bound to the renderer, and it uses nothing of
    // it.
    move.OnEnd(Owner::Forever(), guarded);
}

void GondolaLayerRenderer::ReachWaypoint(int index, const Trip& trip) {
    const int before = _currentOrientation;
    // The orientations are those of the steps, so the last point keeps the way it faces.
    if (index < int(trip.Orientation.size())) _currentOrientation = trip.Orientation[index];
    Animations was, now;
    GetAnimations(before, _currentOrientation, was, now);
    AudioProxy::PlaySound("GondolaPaddle");
    if (now.Turn.empty()) {
        _sk->SetAnimation(0, now.Rowing, false);
        // Idling loops, while the victory plays once.
        _sk->AddAnimation(0, trip.Won ? now.Won : now.Idle, !trip.Won, _idleDelay);
    } else {
        // At the start of a short trip it turns at once, later it waits less at each corner.
        const int points = int(trip.Path.size());
        // With a turn delay of 0.4, waypoint 1 waits 0.4, waypoint 2 waits 0.2 and waypoint 4
        // waits 0.1. Waypoint 0 waits 0.2 if the path has exactly MinimumPathLength points, and
        // otherwise not at all.
        const float wait =
            index == 0 ? (points == MinimumPathLength ? _gondolaTurnDelay / 2 : 0) : _gondolaTurnDelay / float(index);
        Rx::Invoke(this, wait, [this, now, won = trip.Won] { PlayTurn(now, won); });
    }
    // On a path of two points this is already the start.
    if (trip.Won && index == int(trip.Path.size()) - 2 && trip.OnGoalInSight) trip.OnGoalInSight();
}

void GondolaLayerRenderer::PlayTurn(const Animations& after, bool won) {
    _sk->SetAnimation(0, after.Turn, false);
    _sk->AddAnimation(0, won ? after.Won : after.Idle, !won, _idleDelay);
}

void GondolaLayerRenderer::PlayPreview() {
    Show();
    Cover({1, 1});
    _sk->SetAnimation(0, _preview, true);
    // The boat reaches into the next cell, and the panel has room for one.
    FitIntoOneCell(_sk->GetNode(), CellSize);
}

void GondolaLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    DestroyWith(
        {},
        [this, onDone = std::move(onDone)] {
            // The boat and its water go before onDone runs; SetupGondola brings them back.
            SetAfloat(false);
            if (onDone) onDone();
        },
        _celebrationDelay);
}

}  // namespace QFN::Match3
