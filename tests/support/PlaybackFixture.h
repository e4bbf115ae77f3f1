#pragma once

#include "board/playback/Match3SimulationPlayer.h"
#include "board/playback/PlaybackServices.h"
#include "board/render/LevelLinks.h"
#include "match3/assist/AssistParamsProvider.h"
#include "match3/goals/GoalsSystem.h"
#include "support/BoardFixture.h"

namespace QFN::Match3 {

struct TestAttempt : PlayedAttempt {
    void AdoptSimulation(const AttemptState& state) override { _attempt = state; }
    void StartBonusTime() override { _isBonusTime = true; }
    /// What an attempt's start sets.
    void Begin(std::shared_ptr<const Grid> grid, std::uint32_t seed, int moves) {
        _originalGrid = std::move(grid);
        _attempt = {RandomSystem(seed)};
        _remainingMoves = moves;
    }
    void SetRemainingMoves(int moves) { _remainingMoves = moves; }
    [[nodiscard]] RandomSystem& Random() { return _attempt.Random; }
    void SimulationEnded() {
        ++MovesEnded;
        Locked = false;
    }
    void LockInput(bool value) override { Locked = value; }
    bool IsInputLocked() const override { return Locked; }

    bool Locked = false;
    int MovesEnded = 0;
};

struct RecordedGoalDisplay : IGoalDisplay {
    void VisualizeGoalProgressIfNeeded(const GoalProgress& progress) override { Collected.push_back(progress); }
    void OnTileCreated(const Tile&) override {}
    void OnTileModCreated(TileState) override {}
    void OnTileModRemoved(Coords, TileState, DamageSource) override {}
    void AddGoals(const Grid&, const GoalsSystem&, GoalType) override {}
    void SetAllGoalsFinished() override {}
    void OnScoreChanged(int score) override { Score += score; }
    void OnVaduScoreChanged(int, bool) override {}

    std::vector<GoalProgress> Collected;
    int Score = 0;
};

/// Plays inputs on any board picture with the real rules, playback and views, and without the level around them.
///
///     Start("?^ ?^ ?^ / R G R / B R B");
///     Give(PlayerInputSwap{{{1, 0}, {1, 1}}});
///     Film("match", 1);
///     FinishMove();
class PlaybackFixture : public BoardFixture {
protected:
    PlaybackFixture();

    /// Sets the board up as an attempt does. The default goal is never reached.
    void Start(Grid grid, const GoalState& levelGoals = {{GoalType::White, 1}}, std::uint32_t seed = 1);
    void Start(std::string_view picture, const BoardLegend& legend = {}) { Start(ParseBoardPicture(picture, legend)); }

    /// Returns a frame later, with the playback started; the tiles of a swap have changed places at once.
    SimulationResult Give(const IPlayerInput& input);
    /// Lets the playback end, and checks the board.
    void FinishMove();
    /// The board is the simulated one, and every tile and cell is shown once, in its place and state.
    void ExpectBoardShown();
    /// Waits for the effects to end.
    void ExpectPoolsComplete();

    [[nodiscard]] Match3SimulationPlayer& Player() { return Resolve<Match3SimulationPlayer>(); }

    std::shared_ptr<TestAttempt> attempt = std::make_shared<TestAttempt>();
    std::shared_ptr<RecordedGoalDisplay> panel = std::make_shared<RecordedGoalDisplay>();
    std::shared_ptr<GoalsSystem> goals = std::make_shared<GoalsSystem>();

private:
    void AddServices(ScopedContext& levelContext) override;
    void SwapViews(Coords first, Coords second);
    void ExpectTileShown(const Cell& cell);

    std::shared_ptr<AssistParamsProvider> _assist = std::make_shared<AssistParamsProvider>();
    PlaybackServices _playback;
};

}  // namespace QFN::Match3
