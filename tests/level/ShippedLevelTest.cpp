/*
 * Runs levels that ship with the game through the real loader, configuration and assist, and
 * checks that their data still supports what the game does with them. Load waits for the loader
 * and returns a Level, SetupRemoteData completes it from its configuration, and Assisted then
 * builds the assist and its goals around it in that order. The cases cover a first level with its
 * assist, a level whose goals grow during play, and the swaps that the lessons ask for.
 */
#include "account/level/Level.h"
#include "base/Log.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "config/IConfig.h"
#include "core/context/ContextBase.h"
#include "level/AssistSystem.h"
#include "level/M3LLoader.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/GoalsSystem.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

using namespace Match3;

class ShippedLevel : public GameFixture {
protected:
    FBConfig::LevelConfig Config(std::string_view uid) {
        return Resolve<IConfig>().GetFromDictionary<FBConfig::LevelConfig>(uid);
    }

    Level Load(std::string_view uid) {
        const Promise<> load = Resolve<ILevelLoader>().LoadLevel(Level::GetLevelFullName(Config(uid), Stage::Good));
        // Loading is asynchronous and GetLoadedLevel gives the loader's current level, so it is
        // read once the promise has settled.
        Await("the level", [&] { return !load.IsPending(); });
        return Level(*Resolve<ILevelLoader>().GetLoadedLevel());
    }

    /// The assist of the game, made ready for a level the way the level screen does it, with the goals it sets.
    struct Assisted : ContextBase {
        // The two instances are registered before the context is joined to the game's. The assist
        // is then refreshed before the goals, because GenerateAssistGoals works from the level it
        // was prepared for.
        Assisted(IContext& game, Level& level) {
            RegisterInstance<Match3SpecialVoiceoversPlayer>(std::make_shared<Match3SpecialVoiceoversPlayer>());
            RegisterInstance<IAssistParamsProvider>(assist);
            RegisterContext(&game);
            RandomSystem random;
            assist->RefreshForLevel(level, random);
            goals.RefreshForLevel(level.Goals, level.Stage(), assist->GenerateAssistGoals(level));
        }
        // The context is released in the destructor's body, while the assist and the goals still
        // exist; members are destroyed after it.
        ~Assisted() override { ReleaseContext(); }
        void OnRegisterContext() override {}

        std::shared_ptr<AssistSystem> assist = std::make_shared<AssistSystem>();
        GoalsSystem goals;
    };
};

TEST_F(ShippedLevel, LoadsInTheGameWithItsGoalsAndItsAssist) {
    Start();
    Level level = Load("paris1");
    level.SetupRemoteData({Config("paris1"), Stage::Good}, Resolve<SpawnerSettingsManager>().SpawnerSettings.get(),
                          true);
    EXPECT_TRUE(level.Goals.AnyGoalsLeft());

    {
        Assisted assisted(App().Context(), level);
        const AssistParams params =
            assisted.assist->GetAssistParams(1, level.TurnsLimit, {assisted.goals, *level.Grid, *level.Grid});
        EXPECT_TRUE(params.Constants->NewAssist.Enabled && params.Aim.AimAtWinningLevel);
        EXPECT_EQ(params.WinLossValueDiff(), -1);

        // The cheer for a goal that is nearly reached comes late, perhaps after the level has gone.
        Resolve<IEventDispatcher>().TriggerEvent(EndTurnEvent(GoalState{{level.Goals.begin()->Type, 1}}));
    }
    Pass(3);
}

TEST_F(ShippedLevel, LossesThatCutEveryBushLeaveTheStrategicAssistNothingToTakeOn) {
    Start();
    Level level = Load("newyork30");
    level.SetupRemoteData({Config("newyork30"), Stage::Good}, Resolve<SpawnerSettingsManager>().SpawnerSettings.get(),
                          true);
    ASSERT_EQ(level.Goals.begin()->Type, GoalType::Bush);
    const int bushes = level.Goals.GetGoalValue(GoalType::Bush);

    // Each attempt cuts every bush, whose grass it then fails to clear: the goals grow while the level is played.
    const Log::Capture log;
    for (int attempt = 0; attempt < 5; ++attempt) {
        GoalsSystem goals;
        goals.RefreshForLevel(level.Goals);
        for (int bush = 0; bush < bushes; ++bush) {
            // One goal unit goes and another comes: with 10 bushes, an attempt ends with no bush
            // left and 10 or more pieces of grass still to clear. That is why the goals are never
            // completed.
            goals.TryReduceGoalIfNeeded(GoalType::Bush);
            goals.TryAddGoalIfNeeded(GoalType::Backgrounds);
        }
        ASSERT_FALSE(goals.HasCompletedGoals());
        level.LoseLevel(Resolve<IConfig>(), goals.ProgressAchieved());
    }
    // Five losses are enough for the strategic assist to be considered, which makes the next
    // checks meaningful.
    ASSERT_TRUE(level.ReadyForStrategicAssist());
    // The average progress equals the level's own goals although every attempt was lost, so the
    // assist has no shortfall to work with and sets no goals of its own.
    EXPECT_EQ(level.AverageResult(), level.Goals);

    Assisted assisted(App().Context(), level);
    EXPECT_EQ(assisted.goals.OriginalAssistGoals, std::nullopt);
    // The capture was opened before the first attempt, so this covers the losses as well as the
    // assist's preparation.
    EXPECT_EQ(log.errors, std::vector<std::string>());
}

TEST_F(ShippedLevel, TheLessonsSwapsMakeTheirMatches) {
    Start();
    // Each row gives the level, the two cells to swap, and the match as first cell, length and
    // direction. In paris2 the piece enters (3, 4), the middle of a row of five that runs from (1,
    // 4) to (5, 4).
    const std::tuple<const char*, Coords, Coords, Match> lessons[] = {
        {"paris1", {1, 3}, {2, 3}, {{2, 3}, 3, CardinalDirections::E}},
        {"paris2", {3, 5}, {3, 4}, {{1, 4}, 5, CardinalDirections::E}},
    };
    for (const auto& [uid, from, to, match] : lessons) {
        const Level level = Load(uid);
        const Grid& board = level.Grid.value();
        const auto move =
            SearchMatchesSystem::TryFindPossibleMoveBetweenCells(board, *board.GetCell(from), *board.GetCell(to), true);
        EXPECT_TRUE(move && move->Matches.contains(match)) << uid;
    }

    // The fourth level's lesson tells the player to swap two power-ups: they lie where its hint points.
    const Level level = Load("paris4");
    const PossibleMoves moves = SearchMatchesSystem::SearchForAllSpecialPossibleMoves(level.Grid.value());
    EXPECT_TRUE(std::ranges::any_of(moves, [](const PossibleMove& move) {
        // A power-up can also be set off by a double tap, which isn't the swap that the lesson
        // teaches.
        return move.FirstCell == Coords{3, 4} && move.SecondCell == Coords{4, 4} &&
               move.Type != PossibleMoveType::DoubleTap;
    }));
}

}  // namespace
}  // namespace QFN
