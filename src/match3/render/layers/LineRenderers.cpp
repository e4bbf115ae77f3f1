#include "match3/render/layers/LineRenderers.h"

#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {
namespace {

/// A bar starts under the middle of its machine, and stops short of the far side of its last cell.
constexpr float BarEndReach = 0.46f;

/// Shows a piece of two cells in one.
void FitIntoOneCell(Node& art, Vec2 cellSize) {
    art.SetScale(0.55f);
    art.SetX(-0.275f * cellSize.x);
}

}  // namespace

void BarLayerRenderer::Describe(TypeBuilder<BarLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_content, _bar, _shrinkTime);
}

void BarLayerRenderer::UpdateSize(int cells, int orientation, bool animate) {
    _content->SetRotation(float(orientation));
    Resize(cells, animate);
    if (animate) PlayHit();
}

void BarLayerRenderer::Resize(int cells, bool animate) {
    const Vec2 size{(float(std::max(cells, 1) - 1) + BarEndReach) * CellSize.x, _bar->Size().y};
    _shrink.Kill();
    if (!animate) return _bar->SetSize(size);
    _shrink = Tweens::Resize(*_bar, size, _shrinkTime).SetEase(Ease::OutCubic);
}

void BarLayerRenderer::PlayPreview() {
    RiggedLayerRenderer::PlayPreview();
    UpdateSize(2, 0, false);
    FitIntoOneCell(_sk->GetNode(), CellSize);
}

void BarLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    Resize(1, true);
    RiggedLayerRenderer::PlayDestroy(std::move(onDone));
}

void ShelfLayerRenderer::Describe(TypeBuilder<ShelfLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_shelf, _mugsParent, _mugTemplate);
}

void ShelfLayerRenderer::SetupMugs(Coords size) {
    const int count = std::max({size.X, size.Y, 1});
    const Vec2 step = (size.X < size.Y ? Vec2(0, -1) : Vec2(1, 0)) * CellSize;
    const Vec2 span = step * float(count - 1);
    _sk->GetNode().SetPosition(span / 2.0f);
    _shelf->SetSize(glm::abs(span) + CellSize);
    _mugsParent->DestroyChildren();
    _mugs.clear();
    for (int position = 0; position < count; ++position) {
        _mugs.emplace_back(&_mugTemplate->Instantiate<Rig>(_mugsParent.Get()));
        _mugs.back()->GetNode().SetPosition(step * float(position) - span / 2.0f);
    }
}

void ShelfLayerRenderer::DestroyMug(int position) {
    if (position < 0 || position >= int(_mugs.size()) || !_mugs[position]) return;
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
    _numberHolder->SetPosition(Vec2(std::cos(angle), std::sin(angle)) * (middle - CellSize.x / 6));
}

void TukTukLayerRenderer::SetLayer(int level) {
    _currentLevel = level;
    _numberHolder->SetActive(true);
    _numberText->SetText(std::to_string(level));
}

void TukTukLayerRenderer::PlayHit() {
    _smokeParticleSystem->Play();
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
    QFN_MEMBERS(_boat, _gondolaSpeedNormal, _gondolaBaseSpeedMultiplier, _gondolaMaxSpeedLimit, _turnTime);
    type.NeedsSounds({"GondolaPaddle"});
}

std::string GondolaLayerRenderer::Facing(std::string_view action) const {
    constexpr std::string_view Directions[] = {"right", "up", "left", "down"};
    return fmt::format("charAnim/{}-{}", Directions[(_currentOrientation / 90) & 3], action);
}

void GondolaLayerRenderer::SetupGondola(int orientation) {
    _currentOrientation = orientation;
    _turn.Kill();
    _boat->SetRotation(float(orientation));
    PlayIdle();
}

void GondolaLayerRenderer::MoveGondola(Node& tileNode, const Trip& trip, std::function<void()> callback) {
    const int points = int(std::min(trip.Path.size(), trip.Orientation.size() + 1));
    const float duration = trip.FastSpeed
                               ? _gondolaSpeedNormal
                               : std::min(_gondolaBaseSpeedMultiplier * float(points), _gondolaMaxSpeedLimit);
    Tween move = Tweens::Sequence(tileNode);
    for (int index = 1; index < points; ++index) {
        // It turns as it sets off for a waypoint, so that the bow never leaves the water.
        const bool wins = trip.Won && index == points - 1;
        move.AppendCallback(Bind(this, [this, wins, to = trip.Orientation[index - 1]] { ReachWaypoint(to, wins); }));
        if (wins && trip.OnGoalInSight) move.AppendCallback(trip.OnGoalInSight);
        move.Append(Tweens::MoveLocal(tileNode, trip.Path[index], duration / float(points - 1)).SetEase(Ease::Linear));
    }
    move.OnEnd(Owner::Forever(), [callback = std::move(callback)] {
        try {
            if (callback) callback();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Exception in Move Gondola {}", error.what());
        }
    });
}

void GondolaLayerRenderer::ReachWaypoint(int orientation, bool won) {
    AudioProxy::PlaySound("GondolaPaddle");
    if (std::exchange(_currentOrientation, orientation) != orientation) {
        const float angle = _boat->Rotation();
        _turn.Kill();
        _turn = Tweens::Rotate(*_boat, angle + std::remainder(float(orientation) - angle, 360.0f), _turnTime);
    }
    PlayThenIdle({Facing("rowing"), won ? Facing("victory") : ""});
}

void GondolaLayerRenderer::PlayPreview() {
    SetupGondola(0);
    RiggedLayerRenderer::PlayPreview();
    FitIntoOneCell(_sk->GetNode(), CellSize);
}

}  // namespace QFN::Match3
