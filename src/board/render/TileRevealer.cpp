/*
 * Runs the opening of a board as one coroutine: tiles are parked above the grid, dropped row by
 * row, followed by a shockwave from the centre and then by the equipped boosters. Reveal prepares
 * the tiles and starts the routine, which locks the input at its start and frees it at its end;
 * Cancel frees it when the routine is cut short. The list of running falls is shared between the
 * routine, which waits on it, and ForceFinishReveal, which empties it. Boosters that can't be
 * placed are passed on in an event with a callback that reports them once applied.
 */
#include "board/render/TileRevealer.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "board/render/IGridController.h"
#include "board/render/LevelHolder.h"
#include "board/render/LevelLinks.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/TileController.h"
#include "board/render/TileMotionController.h"
#include "core/audio/AudioProxy.h"
#include "core/events/BoosterEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "currency/Currencies.h"
#include "engine/animation/Tweens.h"
#include "ui/widgets/effects/MotionWidgets.h"

namespace QFN::Match3 {
namespace {

/// A tile has no place above the board, so it is faded in while it leaves there.
constexpr float FadeInTime = 0.18f;

std::any ExtraInfoOf(const AutoBoostInstance& booster) {
    return booster.ExtraInfo ? std::any(*booster.ExtraInfo) : std::any();
}

}  // namespace

void TileRevealer::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_gridController, _tileController, _boardSettings, _eventDispatcher, _levelHolder);
    _turnsPanel = context.TryResolve<IMovesCounter>();
    _levelRules = context.TryResolve<ILevelRules>();
    _attempt = context.TryResolve<PlayedAttempt>();
}

void TileRevealer::Reveal(const Grid& grid, int revealMoveChange) {
    // An earlier reveal has to be gone before the tiles are parked again, or its falls would go on
    // moving them. Prepare then comes before the routine, which expects the falling tiles to be
    // hidden above the board.
    Cancel();
    Prepare(grid);
    _reveal = StartRoutine(this, RevealRoutine(grid, revealMoveChange));
}

void TileRevealer::ForceFinishReveal() {
    // The list is emptied before the falls are completed, so the loop works on its own copy. A
    // running reveal goes on: rows that have not started yet still fall afterwards.
    for (const Ref<FallRotateAnimator>& fall : std::exchange(_falls, {})) {
        if (fall && fall->IsEnabled()) fall->ForceComplete();
    }
}

void TileRevealer::Cancel() {
    // A stopped routine does not reach its own unlock, so the input is freed here.
    if (_reveal) LockInput(false);
    _reveal.Stop();
    ForceFinishReveal();
}

Vec2 TileRevealer::GetStartPos(int x, const Grid& grid) const {
    // Row grid.Height is one past the last row, so every tile starts just outside the grid,
    // whatever its target row.
    return _gridController->ToLocalPosition(Coords{x, grid.Height});
}

float TileRevealer::CalculateFallingTime(int targetY, const Grid& grid) const {
    // Solves drop = accel * t² / 2 for a start at rest. The drop and FallingAccel are both
    // negative, which keeps the root real: a drop of -300 gives sqrt(-600 / -3750) = 0.4 seconds.
    // Column 0 serves for the whole row, since the height alone matters.
    const float drop = _gridController->ToLocalPosition(Coords{0, targetY}).y - GetStartPos(0, grid).y;
    return std::sqrt(2 * drop / FallingAccel);
}

TileView* TileRevealer::ViewOf(const Cell* cell) const {
    return cell && cell->Tile ? _tileController->GetExistingTileView(cell->Tile->Id) : nullptr;
}

void TileRevealer::Prepare(const Grid& grid) {
    for (const Cell& cell : grid.Cells()) {
        TileView* view = ViewOf(&cell);
        if (!view) continue;
        // StartRevealFor makes the same test, and the two must agree: a tile parked above the grid
        // reaches its cell only through the fall. Other tiles stay visible in their own cell.
        const bool falls = view->CanTileHaveAnimatedReactions();
        if (falls) view->Hide();
        view->TileMotionController().SetPosAndFreeze(
            Coords{cell.Coords.X, falls ? grid.Height : cell.Coords.Y}.ToVector2());
    }
}

Routine TileRevealer::RevealRoutine(const Grid& grid, int revealMoveChange) {
    LockInput(true);
    Coords lastTile = Coords::OutOfGrid;
    for (const Cell& cell : grid.Cells()) {
        if (cell.Tile) lastTile = cell.Coords;
    }
    for (int y = 0; y < grid.Height; ++y) {
        for (const Cell& cell : grid.GetCellsInRow(y)) StartRevealFor(cell, CalculateFallingTime(y, grid));
        AudioProxy::PlaySound("TileRowRevealSpawn");
        // The pause is skipped when the last tile sits in the final column of this row. On a grid
        // 9 wide with the last tile at (8, 8), rows 0 to 7 are followed by a pause and row 8 is
        // not; with the last tile at (5, 8), row 8 has one too.
        if (lastTile != Coords{grid.Width - 1, y}) co_await Seconds(RowsRevealDelay);
    }
    // A tile starts to settle when its fall is done, so waiting for the falls alone would send the
    // shockwave through tiles that are still settling.
    co_await While([this] {
        return std::ranges::any_of(_falls,
                                   [](const Ref<FallRotateAnimator>& fall) { return fall && fall->IsEnabled(); }) ||
               std::ranges::any_of(_tileController->GetAllTileViews(),
                                   [](TileView* view) { return view->Animator().IsAnyPlaying(StateType::Settle); });
    });
    StartShockwave(grid, lastTile);
    co_await Seconds(ShockwaveTime);
    co_await SettleEquippedBoosters(grid);
    if (revealMoveChange > 0) {
        AudioProxy::PlaySound("Match4");
        if (_turnsPanel && _attempt) {
            _turnsPanel->PlayHit();
            // The attempt's count is taken to include the new moves already: with 25 left and 5
            // gained, the panel gets 5 and 20.
            _turnsPanel->AnimateNewMoves(revealMoveChange, _attempt->RemainingMoves() - revealMoveChange);
        }
    }
    _falls.clear();
    // The event goes out on the next frame, when the input is already unlocked.
    _eventDispatcher->TriggerEventNextFrame(TileRevealFinishedEvent{});
    LockInput(false);
}

void TileRevealer::StartRevealFor(const Cell& cell, float fallingTime) {
    TileView* view = ViewOf(&cell);
    if (!view) return;
    view->Show();
    if (!view->CanTileHaveAnimatedReactions()) return view->CustomAnimatedAppear();
    // In zero gravity TileView leaves the node's position alone, so the motion controller does not
    // fight the fall animator over it.
    view->TileMotionController().SetToZeroGravity();
    view->Animator().Fall();
    view->SetAlpha(0);
    // The fade is cut to the length of a short fall, so the tile is opaque by the time it lands: a
    // fall of 0.1 seconds fades in 0.1, not 0.18.
    Tweens::Value(view, 0.0f, 1, std::min(FadeInTime, fallingTime), [view](float alpha) { view->SetAlpha(alpha); });
    auto& fall = view->GetNode().GetOrAdd<FallRotateAnimator>();
    fall.Setup()
        .SetLifetime(fallingTime)
        .SetTranslation(0, 0, FallingAccel)
        .SetRotation(-RotationSpeed * fallingTime, RotationSpeed)
        .OnDone(Bind(view,
                     [view, coords = cell.Coords] {
                         // Puts the tile exactly on its cell, whatever rounding the fall left. The
                         // coordinates are captured by value, so the callback does not need the
                         // cell.
                         view->TileMotionController().SetPosAndFreeze(coords.ToVector2());
                         view->Animator().Settle();
                     }))
        .Run();
    _falls.emplace_back(&fall);
}

void TileRevealer::StartShockwave(const Grid& grid, Coords lastTile) {
    AudioProxy::PlaySound("BoardRevealTileSettle");
    if (lastTile == Coords::OutOfGrid) return;
    const Vec2 centre = grid.GetCenterVec2();
    const float maxDistance = lastTile.DistanceFrom(centre);
    for (const Cell& cell : grid.Cells()) {
        TileView* view = ViewOf(&cell);
        if (!view) continue;
        // The delay grows with the distance from the centre. If the last tile is 6 cells away, a
        // tile 3 cells away waits 3 * 0.1125 / 6 = 0.05625 seconds. A lone tile in the very centre
        // makes the maximum 0, and the test avoids dividing by it.
        Rx::Invoke(view, maxDistance > 0 ? cell.Coords.DistanceFrom(centre) * ShockwaveTime / maxDistance : 0, [view] {
            AudioProxy::PlaySound("Shockwave");
            view->Animator().StartShockwaveEffect(CardinalDirections::NE);
        });
    }
}

Routine TileRevealer::SettleEquippedBoosters(const Grid& grid) {
    const auto players = _context->TryResolve<IPlayerManager>();
    if (!players) co_return;
    const Inventory& inventory = players->PlayerInventory();
    // A board whose level has gone from the holder has none to equip boosters for.
    const std::shared_ptr<ILevel> level = _levelHolder->level;
    if (!level || !level->EquippedBoostersShown) co_return;
    std::vector<std::string> names = inventory.EquippedAutoBoosters();
    // With a turn of 1 or more, the equipped boosters are only announced as pending for that turn;
    // nothing is placed now, and the bonus booster is not looked at.
    if (const int turn = level->Config().ExtraBoostersTurn(); turn >= 1) {
        AnnouncePending(std::move(names), turn, true);
        co_return;
    }
    // Only a booster that the board can place before the first move comes with the advert.
    using namespace InventoryBoosters;
    if (const std::string& bonus = inventory.BonusBooster;
        bonus == LINECRUSH_BOOSTER || bonus == BOMB_BOOSTER || bonus == LIGHTNINGSTRIKE_BOOSTER) {
        // The advert's booster is one more unit in stock. When the player equipped that booster with no more than
        // that unit, the equipped one already spends it: a second would be placed for a booster that is not there.
        const bool infinite = _levelRules && _levelRules->IsInfiniteBoosterActive(bonus);
        const auto spentByEquipped = infinite ? 0 : std::ranges::count(names, bonus);
        // With one unit in stock and the booster equipped once, 1 > 1 fails and nothing is added;
        // with two units it is. An infinite booster is added whatever the stock.
        if (infinite || inventory.GetBoosterAmount(bonus) > spentByEquipped) names.push_back(bonus);
    }
    std::vector<AutoBoostInstance> boosters;
    for (const std::string& name : names) boosters.push_back({name});
    co_await SettleExtraBoosters(grid, std::move(boosters), true, false);
}

Routine TileRevealer::SettleExtraBoosters(const Grid& grid, std::vector<AutoBoostInstance> boosters, bool isLevelStart,
                                          bool isSuperBoost) {
    // A lesson of this level shows the board as it is drawn, with no booster placed on it.
    if (isLevelStart && _levelRules && _levelHolder->level &&
        _levelRules->IsLevelBusyWithTutorial(*_levelHolder->level))
        co_return;
    std::vector<AutoBoostInstance> applied;
    std::vector<std::string> pending;
    for (const AutoBoostInstance& booster : boosters) {
        const auto helper = _context->Link<IExtraBoosterPlacer>();
        // The board is polled before each booster, as the previous one may still be keeping it
        // busy. Super boosts go down without this wait.
        if (!isSuperBoost) co_await While([&] { return helper->IsBoardBusy(); });
        const std::vector<AutoBoostInstance> placed = helper->PlaceBoosterToRandomCell(booster);
        // A booster that found no cell is kept for the pending event and costs no pause.
        if (placed.empty()) {
            pending.push_back(booster.Name);
            continue;
        }
        for (const AutoBoostInstance& instance : placed) {
            // One booster can yield several instances, and an instance without a cell is still
            // reported as applied but has nothing to show.
            if (instance.CellPos) ShowPlacedBooster(grid.GetCell(*instance.CellPos), isSuperBoost);
            if (!isSuperBoost) applied.push_back(instance);
        }
        co_await Seconds(_boardSettings->BoostReveal.PauseBetweenBoosts);
    }
    // Listeners hear of the applied boosters only after the whole batch has been handled. Super
    // boosts were not collected, so they raise no such event.
    for (const AutoBoostInstance& booster : applied) {
        _eventDispatcher->TriggerEvent(
            EquippedAutoBoostAppliedEvent(booster.Name, booster.CellPos, ExtraInfoOf(booster), isLevelStart));
    }
    if (!pending.empty()) AnnouncePending(std::move(pending), 0, isLevelStart);
}

void TileRevealer::ShowPlacedBooster(const Cell* cell, bool isSuperBoost) {
    // Registered before the view is looked up, so a super boost tile counts even when it has no
    // view.
    if (isSuperBoost && cell && cell->Tile)
        _context->Resolve<ISuperBoostMeter>().RegisterSuperBoostTile(cell->Tile->Id);
    TileView* view = ViewOf(cell);
    if (!view) return;
    const BoostRevealSettings& reveal = _boardSettings->BoostReveal;
    view->TileMotionController().SetPosAndFreeze(cell->Coords.ToVector2());
    view->FadeInAppear(reveal.StartScale, reveal.SingleBoostRevealTime, reveal.AlphaFadeInTime,
                       reveal.BoostRevealCurve);
}

void TileRevealer::AnnouncePending(std::vector<std::string> names, int turn, bool isLevelStart) {
    // Travels with the event, so that whoever places the booster later can report it. The
    // level-start flag is captured now and comes back unchanged in the applied event.
    const auto onApplied = [this, isLevelStart](const std::string& uid, std::optional<Coords> cell,
                                                const std::any& info) {
        _eventDispatcher->TriggerEvent(EquippedAutoBoostAppliedEvent(uid, cell, info, isLevelStart));
    };
    _eventDispatcher->TriggerEvent(PendingAutoBoosterAddedEvent(std::move(names), turn, Bind(this, onApplied)));
}

void TileRevealer::LockInput(bool value) const {
    if (const auto lock = _context->TryResolve<IBoardInputLock>()) lock->LockInput(value);
}

}  // namespace QFN::Match3
