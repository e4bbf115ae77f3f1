/*
 * Flies propellers along arcs, one alone or a pair carried together, and picks the side of the
 * bend so that flights near the left or right edge lean inwards. A single flight is one call to
 * Launch, and its arrival runs the callback and then releases the effect. For a pair,
 * LaunchRotation mounts both pieces on holders and starts the endless Orbit routine, while
 * LaunchFlight moves the node of the whole effect, so the two motions add up. There the callback
 * runs from OnRelease, which also readies the effect for its next use.
 */
#include "board/render/effects/PropellerEffects.h"

#include "base/Random.h"
#include "board/render/pieces/PowerUpRenderers.h"
#include "core/routines/Rx.h"
#include "core/scene/AnimatorExtensions.h"
#include "core/scene/NodeExtensions.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "match3/engine/Match3Settings.h"
#include "match3/model/Grid.h"
#include "util/PathFactory.h"

namespace QFN::Match3 {
namespace {

float DurationFor(float distanceInCells, float min, float max) {
    return Lerp(min, max, Clamp01(distanceInCells / Grid::MaxDistance));
}

void ResetTransform(Node& node) {
    node.SetLocalPosition(Vec3(0));
    node.SetScale(1.0f);
    node.SetRotation(0);
}

void SetWorldRotation(Node& node, float degrees) {
    node.SetWorldOrientation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
}

// The piece gets its parent before its transform is reset, because local values count from the
// parent. The global scale comes after both, or the reset would overwrite it.
void Mount(Node& piece, Node& holder, Vec3 worldPosition, Vec3 globalScale) {
    holder.SetWorldPosition(worldPosition);
    piece.SetParent(&holder);
    ResetTransform(piece);
    SetGlobalScale(piece, globalScale);
    piece.SetActive(true);
}

}  // namespace

TrajectoryMultiplierDeterminer::TrajectoryMultiplierDeterminer(const Grid& grid) {
    // The bounds start inverted, so the first cell sets all four; a grid without cells leaves them
    // inverted.
    for (const Cell& cell : grid.Cells()) {
        _gridMinX = std::min(_gridMinX, cell.Coords.X);
        _gridMaxX = std::max(_gridMaxX, cell.Coords.X);
        _gridMinY = std::min(_gridMinY, cell.Coords.Y);
        _gridMaxY = std::max(_gridMaxY, cell.Coords.Y);
    }
}

int TrajectoryMultiplierDeterminer::GetTrajectoryMultiplier(std::initializer_list<int> sourceCoordXValues) const {
    // On columns 0 to 8, columns 0 and 1 give -1, and 7 and 8 give 1. The left edge is tested
    // first, so it wins when the columns lie near both edges.
    if (std::min(sourceCoordXValues) - 1 <= _gridMinX) return -1;
    return std::max(sourceCoordXValues) + 1 >= _gridMaxX ? 1 : 0;
}

bool TrajectoryMultiplierDeterminer::IsPointOutsideBoardRegion(Vec2 point, int offsetX, int offsetY) const {
    // A cell covers the point range from its index to its index + 1, hence the - 1 on the far
    // side. On columns 0 to 8 with an offset of 2, x may run from 2 to 7; with an offset of 0,
    // from 0 to 9.
    return point.x - offsetX < _gridMinX || point.x + offsetX - 1 > _gridMaxX || point.y - offsetY < _gridMinY ||
           point.y + offsetY - 1 > _gridMaxY;
}

void PropellerEffectSettings::Describe(TypeBuilder<PropellerEffectSettings>& type) {
    QFN_MEMBERS(FlightDuration, PerpPercent, Ease, TargetScale, ScaleEase);
}

float PropellerEffectSettings::GetFlightDuration(float distanceInCells) const {
    return DurationFor(distanceInCells, FlightDuration.min, FlightDuration.max);
}

float GetPropellerFlightDuration(const PropellerEffectSettings* settings, float distanceInCells) {
    constexpr float WithoutSettings = 1.1f;
    if (settings) return settings->GetFlightDuration(distanceInCells);
    BDebug::LogError(LogCat::Match3, "PropellerEffectSettings not found");
    return WithoutSettings;
}

void PropellerComboFlightEffectSettings::Describe(TypeBuilder<PropellerComboFlightEffectSettings>& type) {
    QFN_MEMBERS(FlightDurationMax, FlightDurationMin, Ease, PerpPercent, AdditionalStepBeforeExplostion);
    QFN_MEMBERS(IntroCurveForLeftHolderX, IntroCurveForRightHolderX, IntroCurveForLeftHolderY,
                IntroCurveForRightHolderY, IntroTime);
    QFN_MEMBERS(LoopCurveForLeftHolderX, LoopCurveForRightHolderX, LoopCurveForLeftHolderY, LoopCurveForRightHolderY,
                LoopTime);
}

float PropellerComboFlightEffectSettings::GetFlightDuration(float distanceInCells) const {
    return DurationFor(distanceInCells, FlightDurationMin, FlightDurationMax);
}

void PropellerFlightEffect::Describe(TypeBuilder<PropellerFlightEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_animator, _propellerRenderer);
    type.NeedsStates("_animator", {"FlightIntro", "DestroyTrigger"});
}

int PropellerFlightEffect::GetPerpPercentDeterminer(Coords source, Coords target,
                                                    const TrajectoryMultiplierDeterminer& determiner) {
    // Only a steep flight, at most two columns across, is bent away from the edge. The side counts
    // from the direction of flight, so it flips on the way down: in column 0 a rising flight gets
    // -1, a bend to the right, and a falling one gets 1, its own left, which is again towards the
    // middle of the board.
    if (std::abs(source.X - target.X) <= 2) {
        if (const int side = determiner.GetTrajectoryMultiplier({source.X})) return target.Y >= source.Y ? side : -side;
    }
    // A new cell is stored as -1 and flipped at once, so its flights get 1, -1, 1 and so on. The
    // map is static, so all effects share these turns and a released effect does not restart them.
    return CoordToMultiplierMap.try_emplace(source, -1).first->second *= -1;
}

void PropellerFlightEffect::Launch(Coords sourceCoords, Coords targetCoords, int propellerComboIndex,
                                   const TrajectoryMultiplierDeterminer& trajDeterminer,
                                   const PropellerEffectSettings& settings, std::function<void()> callback,
                                   Vec2 sourcePosition, Vec2 targetPosition, Vec2 cellSize, float duration,
                                   Vec3 rescale) {
    _callback = std::move(callback);
    _propellerRenderer->GetNode().SetScale(rescale);
    _animator->Play("FlightIntro");
    _propellerRenderer->PlayFlight();
    GetNode().SetLocalPosition(Vec3(sourcePosition, 0));

    float eccentricity = settings.PerpPercent * GetPerpPercentDeterminer(sourceCoords, targetCoords, trajDeterminer);
    // Propellers of one combination fan out: index 0 gets no bow, index 1 a third and index 2 two
    // thirds of the full one. With a PerpPercent of 0.7, index 1 gets about 0.23.
    if (propellerComboIndex != Alone) eccentricity *= propellerComboIndex / 3.0f;
    if (propellerComboIndex == 2) duration += Match3Settings::ThirdPropellerDelay;

    auto path = PathFactory::GetCircPath(sourcePosition, targetPosition, eccentricity);
    const float radius = glm::distance(sourcePosition, targetPosition) / 2;
    const auto leavesBoard = [&](Vec3 point) {
        return trajDeterminer.IsPointOutsideBoardRegion(Vec2(point) / cellSize, 2, 0);
    };
    // An arc that comes within two columns of a side, or passes the top or bottom, is replaced by
    // one on the same side with a factor of one cell over half the distance: 1/3 for a flight of
    // six cells. A zero radius is ruled out first, because it is the divisor.
    if (radius > 0 && std::ranges::any_of(path, leavesBoard)) {
        path = PathFactory::GetCircPath(sourcePosition, targetPosition,
                                        cellSize.x * (eccentricity >= 0 ? 1 : -1) / radius);
    }

    // Scale and path share the duration, with any delay added above, so the propeller reaches its
    // target size as it lands.
    Tweens::Scale(GetNode(), settings.TargetScale, duration).SetEase(settings.ScaleEase);
    Tweens::FollowLocalPath(GetNode(), std::move(path), duration)
        .SetEase(settings.Ease)
        .OnComplete(this, &PropellerFlightEffect::OnArrived);
}

void PropellerFlightEffect::OnArrived() {
    // Must come before the release, since OnRelease empties the callback.
    InvokeOnce(_callback);
    _propellerRenderer->PlayDestroy();
    _animator->SetTrigger("DestroyTrigger");
    ReleaseEffect(*this);
}

void PropellerFlightEffect::OnRelease() {
    _callback = {};
    if (_animator) PlayMainOrRebind(*_animator, false);
    _propellerRenderer->ResetSkeleton();
    // Undoes the growth from the flight. The renderer's own scale needs no reset here, because
    // each Launch sets it.
    GetNode().SetScale(1.0f);
    ActivePoolItem::OnRelease();
}

void PropellerComboFlightEffect::Describe(TypeBuilder<PropellerComboFlightEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_propellerLayerRenderer, _bombRenderer, _rowBreakerRenderer, _columnBreakerRenderer);
    QFN_MEMBERS(_leftHolder, _rightHolder, _hinge, _animator, _sortLeftCloser);
    type.NeedsStates("_animator", {"RotationIntro"});
}

std::array<Node*, 4> PropellerComboFlightEffect::AllTransforms() const {
    return {&_propellerLayerRenderer->GetNode(), &_bombRenderer->GetNode(), &_rowBreakerRenderer->GetNode(),
            &_columnBreakerRenderer->GetNode()};
}

void PropellerComboFlightEffect::OnInstantiate() {
    ActivePoolItem::OnInstantiate();
    ResetHolders();
}

void PropellerComboFlightEffect::ResetHolders() {
    // Hides all four pieces; Mount shows the two that are needed. The pieces stay children of
    // their last holders until they are mounted again.
    Enable(AllTransforms(), false);
    for (Node* node : {_hinge.Get(), _leftHolder.Get(), _rightHolder.Get()}) ResetTransform(*node);
}

ISpecialTileRenderer* PropellerComboFlightEffect::RendererOf(TileSpeciality speciality) const {
    switch (speciality) {
        case TileSpeciality::Propeller: return _propellerLayerRenderer.Get();
        case TileSpeciality::Bomb: return _bombRenderer;
        case TileSpeciality::RowBreaker: return _rowBreakerRenderer;
        case TileSpeciality::ColumnBreaker: return _columnBreakerRenderer;
        default:
            BDebug::LogError(LogCat::General, "No place to carry a piece of speciality {}", speciality);
            return nullptr;
    }
}

void PropellerComboFlightEffect::LaunchRotation(TileSpeciality propellerSpec, TileSpeciality otherSpec,
                                                CardinalDirections dir, const Settings& settings,
                                                Vec3 propellerWorldPos, Vec3 otherWorldPos,
                                                Vec3 propellerRendererGlobalScale, Vec3 otherRendererGlobalScale) {
    using enum CardinalDirections;
    ResetHolders();
    ISpecialTileRenderer* propeller = RendererOf(propellerSpec);
    ISpecialTileRenderer* other = RendererOf(otherSpec);
    if (!propeller || !other) return;

    // The pieces orbit along the holders' local axes, so a pair that stands one above the other
    // needs the hinge turned by a quarter. This has to happen before the holders get their world
    // positions, which it would otherwise shift.
    _hinge->SetRotation(HasAny(dir, E_W) ? 0 : 90);
    const bool isPropellerLeft = dir == E || dir == S;
    Node& propellerHolder = *(isPropellerLeft ? _leftHolder : _rightHolder);
    Node& otherHolder = *(isPropellerLeft ? _rightHolder : _leftHolder);
    _leftRenderer = isPropellerLeft ? propeller : other;
    _rightRenderer = isPropellerLeft ? other : propeller;

    // Set in world space, so that the hinge's quarter turn does not tilt the pieces; only a column
    // breaker is turned on purpose.
    SetWorldRotation(propellerHolder, 0);
    SetWorldRotation(otherHolder, otherSpec == TileSpeciality::ColumnBreaker ? 90 : 0);
    Mount(propeller->GetNode(), propellerHolder, propellerWorldPos, propellerRendererGlobalScale);
    Mount(other->GetNode(), otherHolder, otherWorldPos, otherRendererGlobalScale);
    propeller->PlaySwap();
    other->PlaySwap();
    _animator->Play("RotationIntro");
    StartRoutine(Orbit(settings));
}

Routine PropellerComboFlightEffect::Orbit(Settings s) {
    // Across, the loop starts over from the same place until the effect goes; up and down, each of ten loops goes on
    // from where the one before ended, and then the holder stays.
    constexpr int RisingLoops = 10;
    // Read once, after both pieces are mounted, as the fixed places to which each frame adds its
    // offsets. The distance keeps its sign: if the left holder has the larger x, all the curves
    // are mirrored.
    const Vec2 left = _leftHolder->LocalPosition(), right = _rightHolder->LocalPosition();
    const float distance = right.x - left.x;
    for (float time = 0;; time += Time::Delta()) {
        // IntroTime divides only while the time is below it, so an intro of 0 seconds is skipped.
        // LoopTime has no such guard and must be above 0.
        const bool isIntro = time < s.IntroTime;
        const float loops = isIntro ? 0 : (time - s.IntroTime) / s.LoopTime;
        const float phase = isIntro ? time / s.IntroTime : glm::fract(loops);
        const auto across = [&](const Curve& intro, const Curve& loop) {
            return distance * (isIntro ? intro : loop).Evaluate(phase);
        };
        const auto upAndDown = [&](const Curve& intro, const Curve& loop) {
            if (isIntro) return distance * intro.Evaluate(phase);
            if (loops >= RisingLoops) return distance * RisingLoops * loop.Evaluate(1);
            // With an intro and loops of 0.5 seconds, 1.25 seconds is loop 1 at phase 0.5, so the
            // height is loop(1) + loop(0.5), times the distance. The end of the intro is not
            // added, so the intro curve has to end where the loop curve begins, or the holder
            // jumps.
            return distance * (std::floor(loops) * loop.Evaluate(1) + loop.Evaluate(phase));
        };
        _leftHolder->SetLocalPosition(left + Vec2(across(s.IntroCurveForLeftHolderX, s.LoopCurveForLeftHolderX),
                                                  upAndDown(s.IntroCurveForLeftHolderY, s.LoopCurveForLeftHolderY)));
        _rightHolder->SetLocalPosition(right +
                                       Vec2(across(s.IntroCurveForRightHolderX, s.LoopCurveForRightHolderX),
                                            upAndDown(s.IntroCurveForRightHolderY, s.LoopCurveForRightHolderY)));
        // Set anew in each frame, because the flag can change while the pieces circle.
        _leftRenderer->SetSortingLayer(_sortLeftCloser ? SortingLayer::Overlay : SortingLayer::Default);
        _rightRenderer->SetSortingLayer(_sortLeftCloser ? SortingLayer::Default : SortingLayer::Overlay);
        co_await NextFrame();
    }
}

void PropellerComboFlightEffect::LaunchFlight(Coords propellerCoord, Coords otherCoord,
                                              const TrajectoryMultiplierDeterminer& multiplierDeterminer,
                                              Vec2 targetLocalPosition, float duration, const Settings& settings,
                                              std::function<void()> callback) {
    _callback = std::move(callback);
    // Both renderers are tested when the delay ends: they are empty if LaunchRotation found no
    // renderer for a piece, or once OnRelease has cleared them.
    Rx::Invoke(this, settings.IntroTime / 2, [this] {
        if (_leftRenderer) _leftRenderer->PlayFlight();
        if (_rightRenderer) _rightRenderer->PlayFlight();
    });
    const int side = multiplierDeterminer.GetTrajectoryMultiplier({propellerCoord.X, otherCoord.X});
    // Near the left edge the factor is drawn from -1 to 0, near the right edge from 0 to 1, and
    // elsewhere from -1 to 1. With a PerpPercent of 0.2 the bow stays within 0.2 either way.
    const float eccentricity = settings.PerpPercent * Random::Range(side > 0 ? 0.0f : -1.0f, side < 0 ? 0.0f : 1.0f);
    auto path = PathFactory::GetCircPath(GetNode().LocalPosition(), targetLocalPosition, eccentricity);
    // Arrival only releases the effect; the callback follows from OnRelease, so an early release
    // takes the same way.
    Tweens::FollowLocalPath(GetNode(), std::move(path), duration).SetEase(settings.Ease).OnComplete(this, [this] {
        ReleaseEffect(*this);
    });
}

void PropellerComboFlightEffect::OnRelease() {
    for (auto* renderer : {&_leftRenderer, &_rightRenderer}) {
        // The exchange empties both slots, so a later use cannot reach these pieces through them,
        // and the layer that Orbit set is taken back.
        if (const auto shown = std::exchange(*renderer, {})) shown->SetSortingLayer(SortingLayer::Default);
    }
    if (_animator) PlayMainOrRebind(*_animator, false);
    _propellerLayerRenderer->ResetSkeleton();
    ResetHolders();
    ActivePoolItem::OnRelease();
    _sortLeftCloser = false;
    // Last, because the callback may take this effect from the pool again.
    InvokeOnce(_callback);
}

}  // namespace QFN::Match3
