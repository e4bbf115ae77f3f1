/*
 * Moves rockets, tuk-tuks and tiles at each fixed step, between Launch and Stop. Flying objects
 * run first and delete the target markers that they reach; the tiles then move, asking back
 * through the proxy interface whether a cell is occupied, blocked or waited for. The markers live
 * in the factory, finished ids in the trash bin, and the waiting links in an array indexed by
 * cell.
 */
#include "board/playback/TileTickPlayer.h"

#include "board/render/CommonSettings.h"
#include "board/render/IGridController.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileController.h"
#include "board/render/fx/BoardEffects.h"
#include "board/render/fx/FxRenderer.h"
#include "engine/runtime/Runtime.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

namespace {

bool IsMoving(const TileView* view) { return view && view->TileMotionController().Mode() != TileTransformMode::Frozen; }

// The view is taken out of the object before it is released, so a second call does nothing.
void ReleaseView(MovingObject& object) {
    if (object.View) ReleaseEffect(*std::exchange(object.View, {}));
}

}  // namespace

void TileTickPlayer::InitializeByContext(IContext& context) {
    context.Inject(_tileController, _gridController, _rendererContainers, _fxRenderer, _settings);
}

void TileTickPlayer::Launch() {
    // Stopping first keeps a repeated launch from subscribing twice, which would run two steps per
    // tick.
    Stop();
    Runtime::Current().On(Phase::FixedUpdate).Add(this, &TileTickPlayer::OnFixedStep);
}

void TileTickPlayer::Stop() {
    Runtime::Current().On(Phase::FixedUpdate).RemoveAll(this);
    DeleteAllObjects();
}

void TileTickPlayer::DeleteAllObjects() {
    // Views go back before the list is cleared, because the objects hold the pointers needed to
    // release them. Emptying the trash bin makes HasReached forget the old ids.
    std::ranges::for_each(_boardObjects, ReleaseView);
    _boardObjects.clear();
    _trashBin.clear();
    _waitingForCoords = {};
    _factory.BuildFreeFallTargetPriority({});
}

void TileTickPlayer::SetTeleportAdapters(const Grid& grid) {
    _teleportAdapters.clear();
    for (const Cell& cell : grid.Cells()) {
        // The record sits on one cell and names the other: a cell at (4, 7) whose StartCoords is
        // (1, 2) gives the pair (1, 2), (4, 7).
        if (cell.Teleport && cell.Teleport->StartCoords != Coords::OutOfGrid)
            _teleportAdapters.push_back({cell.Teleport->StartCoords, cell.Coords});
    }
}

void TileTickPlayer::CreateRocket(int rocketId, Vec2 direction, Coords start) {
    const ObjectsMotionSettings& settings = _settings->ObjectsMotionSettings();
    // The view may be null. The object then still flies and clears its targets, judged by Passed
    // alone.
    auto* view = _rendererContainers->SpawnFx<LineBreakerEffect>(FxType::LineBreaker);
    if (view) view->Init(direction);
    AddObject({.Hits = MarkerKind::RocketTarget,
               .SourceId = rocketId,
               .Direction = direction,
               .StartPosition = start.ToVector2(),
               .Speed = settings.RocketSpeed,
               .Acceleration = settings.RocketAcceleration,
               .View = view});
}

void TileTickPlayer::CreateTukTuk(int tuktukId, TileKinds color, Vec2 direction, Coords start) {
    const ObjectsMotionSettings& settings = _settings->ObjectsMotionSettings();
    auto* view = _rendererContainers->SpawnFx<TukTukEffect>(FxType::TukTukEffect);
    if (view) view->Init(direction, color);
    AddObject({.Hits = MarkerKind::TukTukTarget,
               .SourceId = tuktukId,
               .Direction = direction,
               .StartPosition = start.ToVector2(),
               .Speed = settings.TukTukSpeed,
               .Acceleration = settings.TukTukAcceleration,
               .View = view});
}

// The view is placed at once, so that it does not wait for the next fixed step to appear where the
// object is.
void TileTickPlayer::AddObject(MovingObject object) { UpdateView(_boardObjects.emplace_back(std::move(object))); }

void TileTickPlayer::UpdateView(MovingObject& object) const {
    if (!object.View) return;
    object.View->GetNode().SetLocalPosition(Vec3(_gridController->ToLocalPosition(object.Position), 0));
}

bool TileTickPlayer::OverlappedOrPassed(const MovingObject& object, Coords coords) const {
    if (object.Passed(coords)) return true;
    // No body is longer than this, and most cells are too far off to be worth the exact test.
    constexpr float Reach = 3;
    const Vec2 centre = coords.ToVector2();
    const float distance = glm::distance(object.Position, centre);
    if (!object.View || distance > Reach) return false;
    const Vec2 towards = distance > 0 ? (object.Position - centre) / distance : Vec2(0);
    // The point of the cell's circle that lies nearest the object. For a cell at (5, 4) and an
    // object at (5, 2), the direction is (0, -1) and the point lies one radius from the centre
    // towards the object. At distance zero the centre itself is tested, which avoids a division by
    // zero.
    const Vec2 rim = centre + towards * _settings->ObjectsMotionSettings().TileCollisiobRad;
    return object.View->OverlapPoint(_gridController->ToDisplacedWorldPosition(rim));
}

bool TileTickPlayer::HasReached(MarkerKind targets, int sourceId, Coords coords) const {
    // A finished id counts as having reached every cell, so whoever polls this is not left waiting
    // for an object that is gone. An id that is neither flying nor finished gives false.
    return _trashBin.contains(sourceId) || std::ranges::any_of(_boardObjects, [&](const MovingObject& object) {
               return object.SourceId == sourceId && object.Hits == targets && OverlappedOrPassed(object, coords);
           });
}

void TileTickPlayer::OnFixedStep() {
    // Objects come first, so markers deleted in this step no longer block the tiles that move in
    // it.
    StepObjects(Time::Delta());
    StepTiles(Time::Delta());
}

void TileTickPlayer::StepObjects(float deltaTime) {
    _factory.Age(deltaTime);
    for (MovingObject& object : _boardObjects) {
        // Speed grows whatever the sign of the acceleration, and the new speed is used for the
        // move. With speed 4, acceleration -10 and a step of 0.02, the speed becomes 4.2 and the
        // object moves 0.084.
        object.Speed += std::abs(object.Acceleration * deltaTime);
        object.Position += object.Direction * object.Speed * deltaTime;
        object.Age += deltaTime;
        UpdateView(object);

        // At the end of its life an object clears all its remaining targets, reached or not, so
        // that none stays behind to block a cell.
        const bool isOver = object.Age >= MovingObject::LifeTime;
        _factory.DeleteObjects([&](const BoardMarker& marker) {
            return marker.SourceId == object.SourceId && marker.Kind == object.Hits &&
                   (isOver || OverlappedOrPassed(object, marker.Coords));
        });
        if (!isOver) continue;
        ReleaseView(object);
        _trashBin.insert(object.SourceId);
    }
    // Erased only after the loop, which holds references into the list. The test is the same as
    // for isOver, so what goes here has already released its view.
    std::erase_if(_boardObjects, [](const MovingObject& object) { return object.Age >= MovingObject::LifeTime; });
}

void TileTickPlayer::StepTiles(float deltaTime) {
    bool anyMotion = false;
    BoardMask blocked;
    for (const TileView* view : _tileController->GetAllTileViews()) {
        const TileMotionController& motion = view->TileMotionController();
        anyMotion |= motion.NeedsUpdate();
        if (motion.Mode() == TileTransformMode::Blocked) blocked.Add(motion.CurrentlyOnCoords());
    }
    if (!anyMotion) return;
    // A tile may have been removed while it waited.
    for (int index = 0; index < MaxBoardCells; ++index) {
        // A link is kept only while a blocked tile is still on its cell; a stale one would mislead
        // IsWaitingForCoords.
        if (!blocked.Contains(BoardCoords(index))) _waitingForCoords[index].reset();
    }

    const MotionControlProxy proxy{_teleportAdapters, *this};
    for (TileView* view : _tileController->GetAllTileViewsOrdered()) {
        // Inactive views are not moved, and Occupied does not count them either.
        if (!view->IsActiveAndEnabled()) continue;
        const TileTransformUpdateResult result = view->TileMotionController().Update(deltaTime, proxy);
        if (result == TileTransformUpdateResult::JustStartedFreeFall) view->Animator().Fall();
        if (result != TileTransformUpdateResult::Settle) continue;
        view->Animator().Settle();
        view->SetAlpha(1);
        view->ResetScale();
    }
}

bool TileTickPlayer::NotFrozen(int tileId) const { return IsMoving(_tileController->GetExistingTileView(tileId)); }

bool TileTickPlayer::NotFrozen(std::span<const Coords> tileCoords) const {
    return std::ranges::any_of(
        tileCoords, [&](Coords coords) { return IsMoving(_tileController->GetTileViewByCoord(coords, false)); });
}

bool TileTickPlayer::AllFrozen() const { return std::ranges::none_of(_tileController->GetAllTileViews(), IsMoving); }

bool TileTickPlayer::IsBeingLeft(Coords coords) const {
    return std::ranges::any_of(_tileController->GetAllTileViews(), [&](const TileView* view) {
        const TileMotionController& motion = view->TileMotionController();
        // Only free-falling tiles count, by their actual position. With a FadeInHeight of 0.25, a
        // tile 0.7 cells away still counts and one 0.8 away does not.
        return motion.Mode() == TileTransformMode::FreeFall &&
               glm::distance(motion.Position(), coords.ToVector2()) < 1 - TileMotionController::FadeInHeight;
    });
}

// The id matters only to the marker check: a tile that asks about the cell it is on itself finds
// it occupied.
bool TileTickPlayer::Occupied(Coords coords, int tileId) const {
    const auto claimsCell = [&](const TileView* view) {
        return view->TileMotionController().CurrentlyOnCoords() == coords && view->IsActiveAndEnabled();
    };
    return std::ranges::any_of(_tileController->GetAllTileViews(), claimsCell) || CoordsAreBlocked(coords, tileId);
}

void TileTickPlayer::AddToWaitingCoords(Coords coords, Coords waitingForCoords) {
    _waitingForCoords.at(BoardIndex(coords)) = waitingForCoords;
}

void TileTickPlayer::RemoveFromWaitingCoords(Coords coords) { _waitingForCoords.at(BoardIndex(coords)).reset(); }

bool TileTickPlayer::IsWaitingForCoords(Coords coords, Coords waitingForCoords) const {
    std::optional<Coords> link = coords;
    // Follows the links from cell to cell. If A waits for B and B for C, asking whether A waits
    // for C gives true at the second link. The mask of visited cells ends the walk when the links
    // form a ring, and the starting cell counts as waited for only if the links lead back to it.
    for (BoardMask seen; link && seen.Add(*link);) {
        link = _waitingForCoords[BoardIndex(*link)];
        if (link == waitingForCoords) return true;
    }
    return false;
}

void TileTickPlayer::OnTeleported(int tileId, const TeleportAdapter& teleport) {
    _fxRenderer->TeleportEffect(tileId, teleport.EnterCoord, teleport.ExitCoord);
}

}  // namespace QFN::Match3
