#include "level_tools/BotGame.h"

#include "level_tools/OptimalMovePicker.h"
#include "match3/assist/HintSystemMovePicker.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

constexpr int SetUpRestarts = 10;

/// The memory of the thread's last game, for the next: a bot plays game after game on a thread, and each copies the
/// same tuning, level and goals.
struct KeptRoom {
    std::optional<AssistProgress> Progress;
    std::shared_ptr<AssistState> OriginalState;
    SimulationSettings Settings;
    std::vector<TileKinds> UsedKinds;
    GoalState OriginalGoals;
    GoalState GoalsLeft;
    /// The level's set-up starts it afresh, as level play's own spawner starts each level.
    M3SpawnSystem Spawner;
};

/// What the thread's last game left in `room`.
template <class T>
T TakenFromKept(T KeptRoom::* room) {
    KeptRoom* kept = ThreadsSpare<KeptRoom>::Get();
    return kept ? std::move(kept->*room) : T{};
}

/// A copy of `value` in the memory that the thread's last game left in `room`.
template <class T>
T CopiedIntoKept(T KeptRoom::* room, const T& value) {
    T copy = TakenFromKept(room);
    copy = value;
    return copy;
}

/// Nearby seeds would start alike, and 0 would ask for a fresh one.
std::uint32_t Mix(std::uint32_t seed) {
    seed += 0x9E3779B9u;
    for (const std::uint32_t factor : {0x85EBCA6Bu, 0xC2B2AE35u}) seed = (seed ^ seed >> 15) * factor;
    return std::max(seed ^ seed >> 16, 1u);
}

}  // namespace

BotGame::BotGame(const LevelStage& level, const RulesTuning& tuning, std::uint32_t seed)
    : RemainingMoves(level.TurnsLimit),
      _params{.Settings = CopiedIntoKept(&KeptRoom::Settings, tuning.Settings),
              .UsedKinds = CopiedIntoKept(&KeptRoom::UsedKinds, level.UsedKinds),
              .TurnsLimit = level.TurnsLimit},
      _spawner(TakenFromKept(&KeptRoom::Spawner)),
      _attempt{RandomSystem(Mix(seed))},
      _random(Mix(Mix(seed))) {
    // The goals copy the level's into these.
    if (KeptRoom* kept = ThreadsSpare<KeptRoom>::Get()) {
        Goals.OriginalGoals = std::move(kept->OriginalGoals);
        Goals.GoalProgressLeft = std::move(kept->GoalsLeft);
    }
    Goals.Rules = tuning.Scores;
    _spawner.Setup(level.UsedKinds, level.LevelUid, tuning.Spawners);
    for (int restart = 0; restart <= SetUpRestarts; ++restart) {
        Board = level.Grid->Clone();
        Goals.RefreshForLevel(level.Goals, level.Stage);
        Result =
            GravitySystem(_params, Goals, _attempt).CreateSimulationSync(Board, {}, RemainingMoves, _spawner).Result;
        if (Result != SimulationResult::SuccessShuffleLose) break;
    }
    // The assist tallies the level's own board, which outlives the game: a pointer to it that owns nothing spares a
    // copy of the board with every game.
    _params.OriginalGrid = std::shared_ptr<const Grid>(std::shared_ptr<const Grid>(), &*level.Grid);
    _assist.InitConstants(&tuning.Assist);
    _assist.RefreshForLevel({level.Goals, level.TargetWinRate}, *level.Grid,
                            tuning.AssistWeights.GetOr(level.LevelUid).get(), _attempt.Random);
}

BotGame::~BotGame() {
    KeptRoom* kept = ThreadsSpare<KeptRoom>::Get();
    if (!kept) return;
    if (_progress) kept->Progress = std::move(_progress);
    kept->Settings = std::move(_params.Settings);
    kept->UsedKinds = std::move(_params.UsedKinds);
    kept->OriginalGoals = std::move(Goals.OriginalGoals);
    kept->GoalsLeft = std::move(Goals.GoalProgressLeft);
    kept->Spawner = std::move(_spawner);
}

void BotGame::StartTallies() {
    KeptRoom* kept = ThreadsSpare<KeptRoom>::Get();
    if (kept && kept->Progress) {
        _progress = std::move(kept->Progress);
        kept->Progress.reset();
        _progress->Restart(nullptr, Goals, *_params.OriginalGrid, Board);
    } else {
        _progress.emplace(Goals, *_params.OriginalGrid, Board);
    }
    if (!kept) {
        _params.OriginalState = std::make_shared<const AssistState>(_progress->Original);
        return;
    }
    if (HeldHereAlone(kept->OriginalState)) {
        *kept->OriginalState = _progress->Original;
    } else {
        kept->OriginalState = std::make_shared<AssistState>(_progress->Original);
    }
    _params.OriginalState = kept->OriginalState;
}

std::optional<IPlayerInput> BotGame::PickMove(PickLogic logic) {
    const PropellerSettings& propellers = _params.Settings.PropellerSettings;
    const auto anyOf = [this](const PossibleMoves& moves) {
        return moves.empty() ? std::nullopt : std::optional(_random.DeterministicRandomInSelf(moves));
    };
    std::optional<PossibleMove> move;
    switch (logic) {
        case PickLogic::Random: move = SearchMatchesSystem::PickAnyPossibleMove(_attempt.Colors, Board, _random); break;
        case PickLogic::Human:
            move = anyOf(HintSystemMovePicker::GetBestPossibleMoves(Board, Goals, propellers, RemainingMoves, _random)
                             .BestMoves);
            break;
        case PickLogic::UsefulMoves_Win:
        case PickLogic::UsefulMoves_Lose:
            move = UsefulMovesPicker::GetBestPossibleMove(Board, Goals, propellers,
                                                          logic == PickLogic::UsefulMoves_Lose, _random);
            break;
        default:
            move = OptimalMovePicker::GetBestPossibleMove(Board, Goals, _spawner, _params, RemainingMoves, _random);
    }
    return move ? std::optional(SearchMatchesSystem::ToPlayerInput(*move)) : std::nullopt;
}

GameSimulation BotGame::Play(const IPlayerInput& input) {
    Board.ForgetGonePieces();
    if (_progress) {
        _progress->Update(Goals, Board);
    } else {
        StartTallies();
    }
    // The weights are written into the memory of those that the last move's assist held.
    AssistParams params = _assist.GetAssistParams(RemainingMoves, _params.TurnsLimit, *_progress,
                                                  std::exchange(_attempt.SpareGoalWeights, std::nullopt));
    GameSimulation log = GravitySystem(_params, Goals, _attempt, &_assist)
                             .CreateSimulationSync(Board, input, RemainingMoves, _spawner, std::move(params));
    if (log.Result == SimulationResult::Fail) return log;
    Result = log.Result;
    ShuffleCount += log.ShuffleCount;
    RemainingMoves -= input.Type() != PlayerInputType::Item;
    return log;
}

void BotGame::PlayOut(Match3Statistics& statistics) {
    while (!IsOver()) {
        const std::optional<IPlayerInput> move = PickMove(statistics.PickLogic);
        if (!move) {
            ++statistics.NoPossibleMovesAfterShuffleCount;
            break;
        }
        const GoalState before = Goals.GoalProgressLeft;
        if (Play(*move).Result == SimulationResult::Fail)
            throw std::logic_error(fmt::format("The rules refused {} on\n{}", move->ToString(), Board.ToString()));
        statistics.NonGoalTargetMoves += before == Goals.GoalProgressLeft;
    }

    // A goal's own count is the ceiling that a run reaches, set with the first run that records it.
    const auto addResult = [&statistics](const std::string& type, int value, int goalCount) {
        if (goalCount > 0 && statistics.Count(type) == 0) statistics.AddCeiling(type, goalCount);
        statistics.Add(type, value, goalCount > 0);
    };
    addResult("IsWin", IsWin(Result), 0);
    addResult("MovesLeft", IsWin(Result) ? RemainingMoves : 0, 0);
    addResult("Score", Goals.AccumulativeNonLimitedScore, Goals.GetOriginalGoalCount(GoalType::Score));
    for (const auto& [goal, count] : Goals.OriginalGoals) {
        if (count > 0 && goal != GoalType::Score)
            addResult(QFN::ToString(goal), Goals.GetAchievedGoalCount(goal), count);
    }
    statistics.ShuffleCount += ShuffleCount;
    statistics.ShuffleFailedCount += Result == SimulationResult::SuccessShuffleLose;
    if (IsWin(Result)) return;
    statistics.AddLossReason(Result == SimulationResult::Success
                                 ? QFN::ToString(Goals.GoalProgressLeft.GetHighestValueGoal(Goals.OriginalGoals))
                                 : QFN::ToString(Result));
}

}  // namespace QFN::Match3
