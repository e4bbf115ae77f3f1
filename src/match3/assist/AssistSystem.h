#pragma once

#include "match3/assist/AssistCounters.h"
#include "match3/assist/AssistState.h"
#include "match3/assist/Automatches.h"
#include "match3/assist/GenerateGridInfo.h"

namespace QFN::Match3 {

struct SimulationContext;

/// Gives new tiles their colours, and so steers a level's difficulty unseen. Owned by the simulation's context.
/// Without parameters it neither helps nor resists.
class AssistSystem {
public:
    explicit AssistSystem(SimulationContext& context);
    AssistSystem(const AssistSystem&) = delete;
    /// Hands the memory of its lists on to the thread's next simulation, and that of the goals' weights that it was
    /// last given on to the attempt's next move.
    ~AssistSystem();

    /// Before the input is applied. Without a provider the parameters hold for the whole input.
    void Init(std::optional<AssistParams> params, IAssistParamsProvider* provider);
    /// Once the input was accepted.
    void CalculateAssist(int remainingMoves);

    /// After the tiles have fallen, in each pass of the main loop; `iteration` counts those from 0.
    void DefineTiles(int remainingMoves, int iteration);

    /// Whether lines of four may become colour bombs: always after a definition, and by chance during a fall. Draws
    /// once in the mode `FinalLucky`.
    [[nodiscard]] bool ShouldHelpExplicitly(bool isFalling);

    /// Takes the marks of planted matches off the tiles that outlived them; the log does not carry those marks.
    void EndInput();

private:
    void DefineClassically();
    void DefineByAssistParams(int iteration);
    void AddAutoMatches(Grid& grid);

    SimulationContext& _context;
    std::optional<AssistParams> _params;
    IAssistParamsProvider* _provider = nullptr;
    /// Whether this move has brought the attempt's progress up to date.
    bool _hasProgress = false;
    AssistInputs _inputs;
    /// Memory for the automatches' copy of the goals' weights, until they take it.
    std::optional<GoalWeights> _weightsRoom;
    Automatches _automatches;
};

/// The candidate that suits the player's lead: the less they are ahead, the more helpful. There must be one.
[[nodiscard]] GenerateGridInfo SelectGridByAssistParams(std::vector<GenerateGridInfo> grids, const AssistParams& params,
                                                        bool hasCompletedGoals, AssistCounters& counters);

}  // namespace QFN::Match3
