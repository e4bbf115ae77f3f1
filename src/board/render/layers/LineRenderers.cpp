/*
 * Draws the pieces that lie along a line of cells: ice and metal bars, a shelf with mugs, a
 * tuk-tuk with a number, and a gondola that travels a path. The bars, shelf and tuk-tuk share one
 * pattern: a size and an orientation come in, the content is rotated, and the length is worked out
 * along one axis only. The gondola keeps its current orientation between calls and picks its
 * animations by comparing the old way with the new. The PlayPreview methods set up a small fixed
 * pose for the help panel, overwriting what was set for the board.
 */
#include "board/render/layers/LineRenderers.h"

#include "base/StackTrace.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/Tile.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {
namespace {

/// Shows a piece of two cells in one.
void FitIntoOneCell(Node& art, Vec2 cellSize) {
    // The art starts in its own cell and reaches into the next, so its middle lies half a cell to
    // the right. With cells of 100 that is 50, which the scale brings to 27.5, and the shift of
    // -27.5 puts it back on the centre. The two numbers therefore change together: the shift is
    // half the scale.
    art.SetScale(0.55f);
    art.SetX(-0.275f * cellSize.x);
}

}  // namespace

void BarLayerRenderer::Describe(TypeBuilder<BarLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_animator, _content, _bucket);
    // UpdateSize tests _bucket before using it, while _content and _animator are used without a
    // test and so are not listed here.
    type.Optional({"_bucket"});
    type.NeedsTriggers("_animator", {Shake});
}

void BarLayerRenderer::InitialSetup() {
    if (_activePoolItem) _activePoolItem->OnSpawn();
}

// Length is counted from two cells: those give one piece, 0.8 of a cell, and each further cell
// adds a piece and 2 more. With cells of 100, two cells give 80, three give 162 and four give 244.
// Upright and level bars get the same length, since turning is left to the rotation of the
// content. A shape more than one cell thick both ways has no length.
std::optional<float> BarLayerRenderer::BarWidth(int sizeX, int sizeY, float cellWidth) {
    const float piece = 0.8f * cellWidth;
    if (sizeX >= 1 && sizeY == 1) return piece + (piece + 2) * float(sizeX - 2);
    if (sizeX == 1 && sizeY >= 1) return piece + (piece + 2) * float(sizeY - 2);
    return std::nullopt;
}

// The orientation is stored for PlayDestroy, which shrinks the bar without being told its
// direction. Clip and rotation are applied even when a size is zero; only the resize is skipped
// then.
void BarLayerRenderer::UpdateSize(int sizeX, int sizeY, int orientation, bool animate, bool showClip) {
    _orientation = orientation;
    const Vec2 from = _bar->Size();
    ShowClip(showClip);
    _content->SetRotation(float(orientation));
    // The bucket keeps its feet on the ground.
    if (_bucket) _bucket->SetRotation(-float(orientation));
    if (sizeX == 0 || sizeY == 0) return;
    // Only the width changes. A shape for which BarWidth has no answer keeps the width it had.
    const Vec2 to{BarWidth(sizeX, sizeY, CellSize.x).value_or(from.x), from.y};
    if (!animate) return _bar->SetSize(to);
    _animator->SetEnabled(true);
    _animator->SetTrigger(Shake);
    // A shrink that is under way runs on beside this one.
    Tweens::Resize(*_bar, to, _shrinkTime).From(from).SetEase(Ease::Linear);
}

// Shrinks to a single cell along the stored orientation. DestroyWith gets the same _shrinkTime as
// the resize, so the two keep step if that field is changed.
void BarLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    UpdateSize(1, 1, _orientation, true, true);
    DestroyWith(
        {},
        [this, onDone = std::move(onDone)] {
            // The pool item is released before onDone runs, so the caller's code finds it already
            // handed back.
            if (_activePoolItem) _activePoolItem->OnRelease();
            if (onDone) onDone();
        },
        _shrinkTime);
}

void IceBarLayerRenderer::Describe(TypeBuilder<IceBarLayerRenderer>& type) {
    type.Extends<BarLayerRenderer>();
    type.Field("_iceBarClip", &IceBarLayerRenderer::_iceBarClip);
    // The bar, pool item and shrink time are members of BarLayerRenderer, registered here under
    // this piece's own names. The base's Describe leaves them out, so each kind of bar has to name
    // them for the shared code to have something to work on.
    type.Field("_iceBar", &IceBarLayerRenderer::_bar);
    type.Field("_iceBarActivePoolItem", &IceBarLayerRenderer::_activePoolItem);
    type.Field("_iceBarShrinkTime", &IceBarLayerRenderer::_shrinkTime);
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

// UpdateSize calls this on each update, so the fire preview and the end segment trade places
// there, never both shown. Without the clip the tile also moves to the help panel's offset, and
// with it back to zero.
void MetalBarLayerRenderer::ShowClip(bool showClip) {
    _metalBarFirePreview->SetActive(!showClip);
    _metalBarEndSegment->SetActive(showClip);
    _tileRectTransform->SetPosition(showClip ? Vec2(0) : _helpPanelOffset);
}

void MetalBarLayerRenderer::PlayPreview() {
    // Passing false for showClip is what selects the help panel's look and offset in ShowClip.
    UpdateSize(1, 1, _helpPanelAngle, false, false);
    RiggedLayerRenderer::PlayPreview();
}

void ShelfMugLayerSubItemRenderer::Describe(TypeBuilder<ShelfMugLayerSubItemRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image);
}

void ShelfMugLayerSubItemRenderer::Setup(float rotation, Vec2 anchoredPosition) {
    GetNode().SetRotation(rotation);
    GetNode().SetPosition(anchoredPosition);
    _image->SetEnabled(true);
}

void ShelfMugLayerSubItemRenderer::Destroy() {
    _image->SetEnabled(false);
    GetNode().Destroy();
}

void ShelfLayerRenderer::Describe(TypeBuilder<ShelfLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_content, _shelf, ShelfShrinkTime, _scaleFactor, _padding, _mugPadding, _mugAngle, _mugTemplate,
                _mugsParent);
}

void ShelfLayerRenderer::UpdateSize(int sizeX, int sizeY, int orientation) {
    _content->SetPivot(Vec2(0.5f));
    _content->SetRotation(float(orientation));
    const float piece = CellSize.x * _scaleFactor;
    std::optional<float> length;
    if (sizeX >= 1 && sizeY == 1) {
        // Same count from two cells as for the bars, with the padding added once. With cells of
        // 100, a scale factor of 0.8 and a padding of 10, three cells give 80 + 10 + 82 = 172. A
        // shape that is not a single line leaves the width alone.
        length = piece + _padding + (piece + 2) * float(sizeX - 2);
    } else if (sizeX == 1 && sizeY >= 1) {
        length = piece + _padding + (piece + 2) * float(sizeY - 2);
    }
    if (length) _shelf->SetWidth(*length);
}

void ShelfLayerRenderer::SetupMugs(int sizeX, int sizeY, int orientation) {
    // Old mugs go first, so calling this again replaces the set and does not add to it.
    ClearMugs();
    const int count = std::max(sizeX, sizeY);
    for (int position = 0; position < count; ++position) {
        auto& mug = _mugTemplate->Instantiate<ShelfMugLayerSubItemRenderer>(_mugsParent.Get());
        // The mugs stay upright however the shelf turns.
        mug.Setup(float(_mugAngle - orientation), {(CellSize.x * _scaleFactor + 2) * float(position) + _mugPadding, 0});
        // The key is the mug's place along the shelf, from 0, and DestroyMug works out the same
        // number from the board's coordinates.
        _mugsDict[position] = &mug;
    }
}

void ShelfLayerRenderer::ClearMugs() {
    for (auto& [position, mug] : _mugsDict) {
        if (mug) mug->GetNode().Destroy();
    }
    _mugsDict.clear();
}

void ShelfLayerRenderer::DestroyMug(const Tile& tile, Coords mainCellCoords, int sizeX, int sizeY) {
    const Coords mug = DeserializeCoordsFromInt(tile.GetParam(TileParamEnum::ShelfMugCoords));
    // An upright shelf counts downwards in Y from the main cell, a level one upwards in X. With
    // the main cell at Y 5, a mug at Y 3 has position 2. A shelf as wide as it is tall takes the X
    // way.
    const int position = sizeX < sizeY ? mainCellCoords.Y - mug.Y : mug.X - mainCellCoords.X;
    const auto found = _mugsDict.find(position);
    if (found == _mugsDict.end()) return;
    if (found->second) found->second->Destroy();
    // Erasing the entry makes a second call for the same mug a no-op, and keeps ClearMugs from
    // touching a destroyed one.
    _mugsDict.erase(found);
}

void ShelfLayerRenderer::PlayPreview() {
    // The help panel's copy is a shelf of one cell, level and with its one mug, whatever the shelf on the board.
    UpdateSize(1, 1, 0);
    SetupMugs(1, 1, 0);
    RiggedLayerRenderer::PlayPreview();
}

void TukTukLayerRenderer::Describe(TypeBuilder<TukTukLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_content, _tuktukActivePoolItem, _tileRectTransform, _helpPanelOffset, _numberText, _tuktukImage,
                _tuktukHelpPanelImage, _hitParticleSystem, _smokeParticleSystem, _destroyNumberDelay, _body,
                _numberHolder);
    type.Optional({"_tuktukActivePoolItem", "_hitParticleSystem"});
    type.NeedsAnimations("_sk", {ShakeAnimation, IdleAnimation, DestroyAnimation});
}

void TukTukLayerRenderer::InitialSetup() {
    if (_tuktukActivePoolItem) _tuktukActivePoolItem->OnSpawn();
    // No real count is -1, so the first UpdateSize on the board counts as a change and writes the
    // number, even when it is 0.
    _currentCount = -1;
    _sk->SetAnimation(0, IdleAnimation, true);
}

// Only stores the length; UpdateSize reads it, so this has to come first for the new length to
// show.
void TukTukLayerRenderer::SetLength(int cells) { _cells = std::max(cells, 2); }

void TukTukLayerRenderer::UpdateSize(TileKinds color, int orientation, int count, bool showPreview) {
    int angle = orientation;
    if (showPreview) {
        _tileRectTransform->SetPosition(_helpPanelOffset);
        _tuktukImage->sprite = _tuktukHelpPanelImage;
        _numberText->SetText("");
        angle = 0;
    } else {
        _tileRectTransform->SetPosition({0, 0});
        if (count == _currentCount) {
            _sk->SetAnimation(0, IdleAnimation, true);
        } else {
            _currentCount = count;
            _numberText->SetText(std::to_string(count));
            // A count above zero shakes once and then idles. At zero the destroy animation has
            // nothing queued behind it, so idling does not cut in.
            _sk->SetAnimation(0, count != 0 ? ShakeAnimation : DestroyAnimation, false);
            if (count != 0) _sk->AddAnimation(0, IdleAnimation, true);
            if (_hitParticleSystem) _hitParticleSystem->Play();
            _smokeParticleSystem->Play();
        }
        if (_currentCount == 0) {
            // The number stays readable until the delay is over. The text is tested when the timer
            // fires, as it may be gone by then.
            Rx::Invoke(this, _destroyNumberDelay, [text = _numberText] {
                if (text) text->SetText("");
            });
        }
        _sk->SetSkin(GetSkinColor(color));
    }
    // It is as long as its cells; heading left it is mirrored, so as to stay on its wheels.
    const float length = float(_cells) * CellSize.x;
    // The distance from the centre of the first cell to the centre of the whole piece: three cells
    // of 100 give (300 - 100) / 2 = 100.
    const float middle = (length - CellSize.x) / 2;
    _content->SetRotation(float(angle));
    _content->SetScale(Vec2(1, angle == 180 ? -1 : 1));
    _body->SetWidth(length);
    _body->SetX(middle);
    const float radians = glm::radians(float(angle));
    // The number is set along the heading, a sixth of a cell short of the middle. In the example
    // above that is about 83 to the right at 0 degrees, and about 83 up at 90.
    _numberHolder->SetPosition(Vec2(std::cos(radians), std::sin(radians)) * (middle - CellSize.x / 6));
}

void TukTukLayerRenderer::PlayPreview() {
    Show();
    _cells = 2;
    // The preview branch reads neither the colour nor the count, so those two values do not show.
    // It starts no animation either, hence the idle set after it.
    UpdateSize(TileKinds::Blue, 0, 5, true);
    _sk->SetAnimation(0, IdleAnimation, true);
    FitIntoOneCell(_sk->GetNode(), CellSize);
}

void TukTukLayerRenderer::PlayDestroy() {
    if (_tuktukActivePoolItem) _tuktukActivePoolItem->OnRelease();
}

void GondolaLayerRenderer::Describe(TypeBuilder<GondolaLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_waterFx, _idleDelay, _celebrationDelay, _gondolaSpeedNormal, _gondolaBaseSpeedMultiplier,
                _gondolaMaxSpeedLimit, _gondolaTurnDelay, _preview);
    QFN_MEMBERS(_rightIdle, _rightRowing, _rightVictory, _rightUp, _rightDown, _leftIdle, _leftRowing, _leftVictory,
                _leftUp, _leftDown, _upIdle, _upRowing, _upVictory, _upLeft, _upRight, _downIdle, _downRowing,
                _downVictory, _downLeft, _downRight);
    type.NeedsSounds({"GondolaPaddle"});
    // What is played comes from the string fields above, while these names are written out by
    // hand, so a change to one is not carried over to the other.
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
    SetAfloat(true);
    // Stored before the animation is chosen, because IdleName reads it.
    _currentOrientation = orientation;
    _sk->SetAnimation(0, IdleName(), true);
}

std::string GondolaLayerRenderer::IdleName() const {
    Animations now, unused;
    GetAnimations(_currentOrientation, _currentOrientation, now, unused);
    return now.Idle;
}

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
    // Both results carry the same turn. It is empty when the way stays the same or is reversed,
    // and ReachWaypoint takes that to mean rowing straight on.
    beforeAnimations.Turn = afterAnimations.Turn = turn ? *turn : std::string();
}

// The time for the whole trip, not for a step. A fast trip takes a fixed time whatever its length;
// otherwise time grows with the points up to the limit. With a multiplier of 0.2 and a limit of
// 1.5, five points take 1.0 and ten take 1.5.
float GondolaLayerRenderer::DurationOf(int points, bool fastSpeed) const {
    if (fastSpeed) return _gondolaSpeedNormal;
    return std::min(_gondolaBaseSpeedMultiplier * float(points), _gondolaMaxSpeedLimit);
}

void GondolaLayerRenderer::MoveGondola(Node& tileNode, const Trip& trip, std::function<void()> callback) {
    const auto guarded = [callback = std::move(callback)] {
        try {
            if (callback) callback();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception in Move Gondola {} Stack: {}", error.what(),
                             CurrentStackTrace());
        }
    };
    const int points = int(trip.Path.size());
    // With no points there is nothing to animate, yet the caller still gets its callback, at once.
    if (points == 0) return guarded();
    const float duration = DurationOf(points, trip.FastSpeed);
    // It sets off from where it is now, and the segments are as long as each other.
    Tween move = Tweens::Sequence(tileNode);
    // The trip is copied into each step, since the caller's reference need not last as long as the
    // tween.
    move.AppendCallback(Bind(this, [this, trip] { ReachWaypoint(0, trip); }));
    for (int index = 1; index < points; ++index) {
        // Five points over 1.0 make four legs of 0.25. A path of one point never enters the loop,
        // so the division by points - 1 cannot meet a zero.
        move.Append(Tweens::MoveLocal(tileNode, trip.Path[index], duration / float(points - 1)).SetEase(Ease::Linear));
        move.AppendCallback(Bind(this, [this, index, trip] { ReachWaypoint(index, trip); }));
    }
    // The final callback captures nothing of this renderer, so unlike the steps it is not bound to
    // it.
    move.OnEnd(Owner::Forever(), guarded);
}

void GondolaLayerRenderer::ReachWaypoint(int index, const Trip& trip) {
    // The old way has to be read before it is overwritten, or no turn would ever be found.
    const int before = _currentOrientation;
    // The orientations are those of the steps, so the last point keeps the way it faces.
    if (index < int(trip.Orientation.size())) _currentOrientation = trip.Orientation[index];
    Animations was, now;
    GetAnimations(before, _currentOrientation, was, now);
    AudioProxy::PlaySound("GondolaPaddle");
    if (now.Turn.empty()) {
        _sk->SetAnimation(0, now.Rowing, false);
        _sk->AddAnimation(0, trip.Won ? now.Won : now.Idle, !trip.Won, _idleDelay);
    } else {
        // At the start of a short trip it turns at once, later it waits less at each corner.
        const int points = int(trip.Path.size());
        // Later corners divide the delay by their index: with 0.6 the waits are 0.6, 0.3 and 0.2.
        // Index 0 is handled apart, so it is never a divisor: a path of MinimumPathLength points
        // waits half the delay there, others not at all.
        const float wait =
            index == 0 ? (points == MinimumPathLength ? _gondolaTurnDelay / 2 : 0) : _gondolaTurnDelay / float(index);
        Rx::Invoke(this, wait, [this, now, won = trip.Won] { PlayTurn(now, won); });
    }
    // Fires at the last point but one, index 3 of five, so the goal can react while the boat is on
    // its final leg. A path of one point never gets here.
    if (trip.Won && index == int(trip.Path.size()) - 2 && trip.OnGoalInSight) trip.OnGoalInSight();
}

// A leg that begins with a turn goes from the turn to the idle or victory animation without
// rowing. Idle loops, victory plays once.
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
            // Boat and water are hidden before onDone runs. SetupGondola shows both again.
            SetAfloat(false);
            if (onDone) onDone();
        },
        _celebrationDelay);
}

}  // namespace QFN::Match3
