/*
 * Plays a recorded attempt back on the running game: it starts the level from the recorded seed
 * and stage, then feeds the board one move after another. Play puts the component on a node of its
 * own and starts the Run routine, which waits for the board, places the boosters filed for the
 * move, sends it and waits until it is taken. One player at a time is registered in a static
 * reference. That reference and the static NextSeed have to be cleared when the replay ends, or a
 * later attempt could start from the replay's seed.
 */
#include "app/debug/DebugReplayPlayer.h"

#include "account/level/Level.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "level/AssistSystem.h"
#include "level/GameController.h"
#include "level/LevelController.h"
#include "level/SwapMachine.h"
#include "level/boosters/ExtraBoostersHelper.h"
#include "level/screen/LevelScreenPresenter.h"
#include "level/start/LevelStarter.h"
#include "level/views/SuperBoostPanelController.h"
#include "match3/actions/PlayerInput.h"
#include "match3/model/Stage.h"

namespace QFN {
namespace {

using namespace Match3;

constexpr std::string_view NodeName = "DebugReplayPlayer";
Ref<DebugReplayPlayer>& Running() {
    static Ref<DebugReplayPlayer> running;
    return running;
}

// The level must lie inside the top scene, so one left in a scene underneath is not mistaken for
// the one being played.
bool IsPlayed(const LevelController& controller) {
    return controller.IsLevelInitialized() && controller.GameController && controller.GameController->HasLevel() &&
           controller.GetNode().IsInside(System<Scene>().Top());
}

}  // namespace

void DebugReplayPlayer::Describe(TypeBuilder<DebugReplayPlayer>& type) { type.Extends<Component>(); }

DebugReplayPlayer* DebugReplayPlayer::Current() { return Running().Get(); }

DebugReplayPlayer* DebugReplayPlayer::Play(const ReplayLevelSystem& record, LevelStarter& starter, int lastMove) {
    // Checked before the earlier replay is destroyed, so a record without a level leaves a running
    // replay alone.
    if (record.LevelUId.empty()) {
        Log::Error("The replay names no level");
        return nullptr;
    }
    if (DebugReplayPlayer* earlier = Current()) earlier->GetNode().Destroy();

    auto& player = Node::Create(std::string(NodeName)).Add<DebugReplayPlayer>();
    player._record = record;
    const int moves = static_cast<int>(record.Records.size());
    // lastMove is an index, and a negative one means the whole record. Of 10 moves, -1 plays 10, 4
    // plays min(4 + 1, 10) = 5, and 20 plays 10.
    player._movesToPlay = lastMove < 0 ? moves : std::min(lastMove + 1, moves);
    Running() = &player;

    // The same seed deals the same board, and each move then starts from the generator's recorded state.
    GameController::NextSeed = record.RandomSeed;
    // A recorded stage outside the known range goes to its nearer end, so the cast below gives a
    // stage that exists.
    const int stage = std::clamp(record.LevelStage, 0, static_cast<int>(Stage::Complete));
    starter.StartLevelWithStage(record.LevelUId, static_cast<Stage>(stage));
    player.StartRoutine(player.Run());
    return &player;
}

// Looks first at the levels shown through a combined screen, then at the controllers in the scene
// itself. Both must pass the same test, uid included, so another open level is not driven by
// mistake.
LevelController* DebugReplayPlayer::FindPlayedLevel(const std::string& levelUid) {
    const auto matches = [&](LevelController* controller) {
        return controller && IsPlayed(*controller) && controller->GameController->Level().LevelUid() == levelUid;
    };
    for (auto* view : System<Scene>().Top().GetAllInChildren<LevelScreenCombinedViewPresenter>(true)) {
        // The cast gives null for a controller of another kind, which the test turns down.
        auto* controller = dynamic_cast<LevelController*>(view->CurrentLevelController());
        if (matches(controller)) return controller;
    }
    for (LevelController* controller : System<Scene>().Top().GetAllInChildren<LevelController>(true)) {
        if (matches(controller)) return controller;
    }
    return nullptr;
}

Routine DebugReplayPlayer::Run() {
    double waited = 0;
    // Each call adds the current frame's time, so a wait must call it once a frame. Resetting
    // waited to 0 gives every wait its full patience, whatever the length of the replay.
    const auto impatient = [&waited] {
        waited += Time::Delta();
        return waited > PatienceSeconds;
    };

    Ref<LevelController> level;
    while (!(level = FindPlayedLevel(_record.LevelUId))) {
        if (impatient()) co_return Finish("the level did not open");
        co_await NextFrame();
    }
    // The level can be closed during any wait, which is why both references are tested again
    // afterwards.
    const Ref<GameController> game = level->GameController;

    for (int move = 0; move < _movesToPlay; ++move) {
        waited = 0;
        // The board is ready for a move as it is for the player's finger: revealed, at rest and free of pop-ups. The
        // attempt counts as begun only once the board has been ready.
        while (level && game && (move == 0 || !game->GameEnded()) && game->IsInputLocked()) {
            if (impatient()) co_return Finish(fmt::format("the board stayed locked before move {}", move + 1));
            co_await NextFrame();
        }
        if (!level || !game) co_return Finish("the level was left");
        if (game->GameEnded()) co_return Finish(fmt::format("the attempt ended before move {}", move + 1));

        if (move == 0) {
            // Only the attempt that the record started plays from its seed, and the assist leans on the player's skill
            // as it was then.
            GameController::NextSeed = 0;
            if (const auto assist = level->Context().TryResolve<AssistSystem>())
                assist->Skill = {_record.GetOnAimToWinSkillModifier, _record.GetOnAimToLoseSkillModifier};
        }
        PlaceBoosters(*level, move);
        // Placed boosters can set the board in motion, and the move has to meet it at rest. The
        // wait also ends when the game is gone, hence the test that follows.
        co_await While([game] { return game && game->IsBoardBusy(); });
        if (!level || !game) co_return Finish("the level was left");

        const ReplayLevelSystem::Record& record = _record.Records[move];
        // Both counters are read before Send, as they are what shows afterwards that the move was
        // taken.
        const int madeBefore = game->MovesMade();
        const int remainingBefore = game->RemainingMoves();
        if (!Send(*level, record)) co_return Finish(fmt::format("move {} was refused", move + 1));

        waited = 0;
        // A move is taken once it is counted; a booster or the super boost only once the board rests again.
        const bool counts = record.PlayerAction == PlayerAction::Swap ||
                            record.PlayerAction == PlayerAction::SingleTap ||
                            record.PlayerAction == PlayerAction::DoubleTap;
        // A move that ends the game leaves this loop as well and still counts as played.
        while (level && game && !game->GameEnded()) {
            // Extra moves are told by the counter, for instance 3 remaining becoming 8. A counted
            // move does not wait for the board to settle here; the lock check before the next move
            // does that.
            if (counts                                       ? game->MovesMade() > madeBefore
                : record.PlayerAction == PlayerAction::Plus5 ? game->RemainingMoves() != remainingBefore
                                                             : !game->IsBoardBusy() && !game->IsInputLocked())
                break;
            if (impatient()) co_return Finish(fmt::format("move {} was not taken", move + 1));
            co_await NextFrame();
        }
        if (!level || !game) co_return Finish("the level was left");
        _movesPlayed = move + 1;
    }
    // Boosters filed under the last move have no later move to bring them: after 5 of 5 moves this
    // looks up key 4. A replay cut short by lastMove leaves them out.
    if (level && game && _movesPlayed == static_cast<int>(_record.Records.size())) PlaceBoosters(*level, _movesPlayed);
    Finish("");
}

void DebugReplayPlayer::PlaceBoosters(LevelController& level, int beforeMove) {
    // The record files each booster under the last move before it, the boosters of the start under 0 as well.
    const int key = beforeMove == 0 ? 0 : beforeMove - 1;
    if (beforeMove == 1) return;  // what 0 holds went on before the first move
    // The start looks up key 0, the second move is skipped, the third looks up 1, the fourth 2, so
    // what is filed under 0 goes down once.
    const auto found = _record.AutoBoosters.find(key);
    if (found == _record.AutoBoosters.end()) return;
    auto& helper = level.Context().Resolve<ExtraBoostersHelper>();
    for (const ReplayLevelSystem::AutoBooster& booster : found->second) {
        AutoBoostInstance instance{.Name = ReplayLevelSystem::GetBoosterUid(booster.Type), .CellPos = booster.Pos};
        if (booster.Type == AutoBoosterType::LineBreaker) instance.ExtraInfo = SimplifiedDirections::Horizontal;
        // A column breaker is placed as a line breaker turned vertical, so it borrows that name
        // and differs only in its direction.
        if (booster.Type == AutoBoosterType::ColumnBreaker) {
            instance.Name = ReplayLevelSystem::GetBoosterUid(AutoBoosterType::LineBreaker);
            instance.ExtraInfo = SimplifiedDirections::Vertical;
        }
        // A booster that cannot be placed is logged and the replay goes on, though its later moves
        // may then meet a different board.
        if (instance.Name.empty() || helper.PlaceBoosterToRandomCell(instance).empty())
            Log::Error("The replay's booster {} at {} could not be placed", booster.Type, booster.Pos);
    }
}

bool DebugReplayPlayer::Send(LevelController& level, const ReplayLevelSystem::Record& move) {
    GameController& game = *level.GameController;
    // Set right before the move, so numbers drawn since the last one, by the boosters for
    // instance, do not change its outcome.
    game.AttemptRandom().SetRandomGenerationValues(move.RandomState);
    const auto cell = [&](size_t index) { return move.Positions.size() > index ? move.Positions[index] : Coords{}; };
    IContext& context = level.Context();
    switch (move.PlayerAction) {
        case PlayerAction::Swap:
            if (move.Positions.size() < 2) return false;
            context.Resolve<ISwapMachine>().ProcessSwap(cell(0), cell(1), false);
            // A busy board right after the call is the sign that the swap was accepted; one that
            // sets nothing in motion counts as refused.
            return game.IsBoardBusy();
        case PlayerAction::SingleTap:
        case PlayerAction::DoubleTap:
            if (move.Positions.empty()) return false;
            context.Resolve<ISwapMachine>().ProcessTap(cell(0), move.PlayerAction == PlayerAction::SingleTap ? 1 : 2,
                                                       false);
            return game.IsBoardBusy();
        case PlayerAction::Booster: {
            if (move.Positions.empty()) return false;
            game.PlayerInput(PlayerInputItemShovel{cell(0)});
            return game.IsBoardBusy();
        }
        case PlayerAction::SuperBoost: {
            const auto panel = context.TryResolve<SuperBoostPanelController>();
            // Has to come before the lock, or this early return would leave the board locked with
            // no callback to release it.
            if (!panel || move.Positions.empty()) return false;
            // As the panel's button does: the board waits for the star to land.
            game.LockInput(true);
            // The callback runs later and so holds a Ref, which it tests in case the level has
            // closed meanwhile. An ended game keeps its lock.
            panel->UseColorBombAsSuperBoost(cell(0), [game = Ref(&game)] {
                if (game && !game->GameEnded()) game->LockInput(false);
            });
            // Reports success at once; Run then waits until the board is unlocked and at rest.
            return true;
        }
        case PlayerAction::Plus5: return game.AddExtraMoves(5);
        case PlayerAction::None: return false;
    }
    return false;
}

void DebugReplayPlayer::OnDestroy() {
    // An earlier player may be destroyed when a newer one is already registered; it must then
    // leave the newer one's reference and seed alone.
    if (Running() != this) return;
    Running() = nullptr;
    GameController::NextSeed = 0;
}

void DebugReplayPlayer::Finish(std::string_view why) {
    GameController::NextSeed = 0;
    if (why.empty()) {
        Log::Info("The replay played its {} moves", _movesPlayed);
    } else {
        Log::Error("The replay stopped after {} of its {} moves: {}", _movesPlayed, _movesToPlay, why);
    }
    // With the reference cleared, OnDestroy returns at its first check, so the seed has to be
    // cleared here in Finish.
    if (Running() == this) Running() = nullptr;
    GetNode().Destroy();
}

}  // namespace QFN
