/*
 * Colours the tiles that are still undefined after a fall, in one of three ways: a plain fill in
 * the initial loop, a choice among many trial colourings when the parameters enable it, and
 * otherwise a single fill by luck with planted matches. Init stores the parameters,
 * CalculateAssist derives the inputs that the classic way reads, and DefineTiles then runs once a
 * pass, first renewing the parameters if there is a provider. Cooldowns, the lucky move count and
 * the goal progress live in the attempt, so they carry over between moves. Planting marks tiles
 * with AutomatchProduct, and EndInput takes the marks off again.
 */
#include "match3/assist/AssistSystem.h"

#include "match3/assist/TileDefiner.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

// How many colourings DefineByAssistParams tries. Those without a possible move are dropped, so
// fewer may reach the selection.
constexpr int GridSelectionCount = 20;

/// The memory that the assist's lists leave for the thread's next simulation: a thread plays its moves, and its games,
/// one after another, and nothing of these lists is read after the move, so they grow once a thread.
struct Room {
    Automatches::Room Automatches;
    std::optional<GoalWeights> AutomatchWeights;
};

bool HasUsefulMove(const GenerateGridInfo& grid) { return grid.UsefulMoves > 0; }

// The threshold depends on whether the level is meant to be won, and a lead equal to it already
// counts.
bool UsesDensity(const AssistParams& params) {
    const PBConfig::NewAssistConstants& tuning = params.Constants->NewAssist;
    return params.WinLossValueDiff() >=
           (params.Aim.AimAtWinningLevel ? tuning.UseDensityDefOnWinThreshold : tuning.UseDensityDefOnLoseThreshold);
}

}  // namespace

AssistSystem::AssistSystem(SimulationContext& context) : _context(context) {
    if (Room* kept = ThreadsSpare<Room>::Get()) {
        _automatches.AdoptRoom(std::move(kept->Automatches));
        _weightsRoom = std::move(kept->AutomatchWeights);
    }
}

AssistSystem::~AssistSystem() {
    if (Room* kept = ThreadsSpare<Room>::Get()) {
        kept->Automatches = _automatches.ReleaseRoom();
        // The weights' memory is either still the assist's or the automatches' now.
        if (_inputs.Automatches && _inputs.Automatches->GoalValueWeights)
            _weightsRoom = std::move(_inputs.Automatches->GoalValueWeights);
        // Without weights of its own the assist leaves the thread's entry as it is, rather than
        // overwriting it with an empty one.
        if (_weightsRoom) kept->AutomatchWeights = std::move(_weightsRoom);
    }
    if (_params && _params->GoalValueWeights) _context.Attempt.SpareGoalWeights = std::move(_params->GoalValueWeights);
}

void AssistSystem::Init(std::optional<AssistParams> params, IAssistParamsProvider* provider) {
    _params = std::move(params);
    // This returns before the provider is stored, so without parameters a provider is ignored and
    // DefineTiles keeps to the plain or the classic way.
    if (!_params) return;
    // DefineTiles dereferences the original grid when it starts a tally, so its absence has to be
    // caught here.
    if (provider && !_context.Params.OriginalGrid)
        throw std::invalid_argument("[AssistSystem] A provider needs SimulationInputParams::OriginalGrid");
    _provider = provider;
    if (const auto& caps = _params->Constants->Internal) _context.PowerUpMaker.Init(*caps);
}

void AssistSystem::CalculateAssist(int remainingMoves) {
    // Without parameters the inputs stay as they were constructed.
    if (_params)
        _inputs = AssistInputFactory::CalculateAssist(*_params, _context.Goals, remainingMoves, _context.Random,
                                                      _weightsRoom);
}

bool AssistSystem::ShouldHelpExplicitly(bool isFalling) {
    if (!_params || _params->AssistMode != AssistMode::FinalLucky) return false;
    const auto& constants = _params->Constants->Internal;
    const float chance = !isFalling ? 1 : constants ? constants->ChanceForFinalLuckyExplicitHelp : 0;
    // The draw is made even where the chance is 0 or 1, so the number of random values used does
    // not depend on whether tiles are falling.
    return _context.Random.Range(0, 1) < chance;
}

void AssistSystem::EndInput() {
    // Most moves make no automatch: a walk without a branch a cell tells whether any tile needs its mark taken off.
    bool marked = false;
    for (const Cell& cell : std::as_const(_context.Board).StoredCells())
        marked |= cell.HasTileState(TileState::AutomatchProduct);
    if (!marked) return;
    for (Cell& cell : _context.Board.Cells()) {
        if (cell.HasTileState(TileState::AutomatchProduct))
            _context.Board.MutableTile(cell).State &= ~TileState::AutomatchProduct;
    }
}

void AssistSystem::DefineTiles(int remainingMoves, int iteration) {
    const SimulationInputParams& input = _context.Params;
    if (_provider) {
        // The attempt keeps the progress from move to move: its tally of the first board stands while the move is
        // given the same one for the same goals.
        AttemptProgress& progress = _context.Attempt.Progress;
        const AssistState* original = input.OriginalState.get();
        // Later passes of a move always update the tally. The first pass may do so only if the
        // attempt's tally was begun from an equal state with the same original goals; with no
        // original state it starts afresh.
        if (_hasProgress || (progress && original && original->GoalState == _context.Goals.OriginalGoals &&
                             progress->Original == *original)) {
            progress->Update(_context.Goals, _context.Board);
        } else {
            progress.Start(original, _context.Goals, *input.OriginalGrid, _context.Board);
        }
        _hasProgress = true;
        // Each pass writes the goals' weights into the last pass's table.
        std::optional<GoalWeights> lastWeights;
        // The table can be moved out because the next statement replaces the parameters as a
        // whole.
        if (_params) lastWeights = std::move(_params->GoalValueWeights);
        // The new parameters decide which way is taken below, so they must be fetched first. The
        // inputs made by CalculateAssist are not derived again from them.
        _params = _provider->GetAssistParams(remainingMoves - 1, input.TurnsLimit, *progress, std::move(lastWeights));
    }

    AssistCounters& counters = _context.Attempt.Assist;
    if (input.InitialLoop) {
        // The cooldowns are not set here but in the first later pass that goes by the parameters,
        // which are known by then.
        counters.ShouldResetCoolDowns = true;
        TileDefiner definer(_context.Board, input.UsedKinds, _context.Random, &_context.BoardColors());
        _inputs.SpecialLuckDefine == AssistMode::InitialLucky ? definer.GoodLuckDefine(true)
                                                              : definer.BruteDefine(true);
        definer.CopyDefinitions(_context.Board, _context.Handler);
    } else if (_params && _params->Constants->NewAssist.Enabled) {
        // The exchange clears the flag as it reads it, so one initial fill leads to one setup,
        // however many passes follow.
        if (std::exchange(counters.ShouldResetCoolDowns, false)) {
            counters.SetupHelpCoolDown(*_params);
            counters.SetupAutoMatchesCoolDown(*_params);
        }
        DefineByAssistParams(iteration);
    } else {
        DefineClassically();
    }
}

void AssistSystem::DefineClassically() {
    Grid& board = _context.Board;
    const std::span<const TileKinds> usedKinds = _context.Params.UsedKinds;
    // The definer only reads the board as it is made, and the automatches leave it as it was.
    TileDefiner definer(board, usedKinds, _context.Random, &_context.BoardColors());
    if (_inputs.Automatches) {
        // The search needs tiles that are still undefined, so it runs before any colour is
        // written. It also lowers the limit in the inputs by the number of matches chosen, so the
        // passes that share these inputs share one limit.
        _automatches.PrepareAutomatches(board, usedKinds, *_inputs.Automatches, _context.Random, definer.Undefined(),
                                        _context.BoardColors().Read(board));
    }

    int& luckyMoves = _context.Attempt.Assist.LuckyMoveCounter;
    const int cap = _params && _params->Constants->Internal ? _params->Constants->Internal->LuckyMoveCap : INT32_MAX;
    if (_inputs.SpecialLuckDefine == AssistMode::Hard) {
        definer.HardLuckDefine();
    } else if (_inputs.SpecialLuckDefine && luckyMoves < cap) {
        definer.GoodLuckDefine(false);
        // Counts passes, not moves: with a cap of 3 and a count of 0, a move of four passes gets
        // good luck three times and the plain fill in the fourth.
        ++luckyMoves;
    } else {
        definer.BruteDefine(false);
    }
    definer.CopyDefinitions(board, _context.Handler);
    // Goes last, since it overwrites the kind of its tiles and so replaces what the definer chose
    // for them.
    _automatches.TryApplyAutomatches(board, &_context.Handler);
}

// Tries the colourings on a copy, weighs the moves that each one offers, and writes only the
// chosen one to the board.
void AssistSystem::DefineByAssistParams(int iteration) {
    Grid& board = _context.Board;
    _context.Handler.Log(_params->ToString());
    Grid candidate = board;
    candidate.SortCells();
    // Must come before the definer is made: the planted tiles then have a colour in the copy, and
    // the colourings fill in only the rest.
    if (iteration == 0) AddAutoMatches(candidate);

    TileDefiner definer(candidate, _context.Params.UsedKinds, _context.Random);
    const BoardMask goalCoords = _context.Goals.CalculateGoalRelatedCoords(board);
    std::array<TileDefiner::Colors, GridSelectionCount> colors;
    std::vector<GenerateGridInfo> allGrids;
    PossibleMoves moves;
    // The colourings differ in the new tiles and the TNT colours alone, and a reach changes only bottles and sticks.
    BoardMask changing;
    for (const Cell& cell : candidate.Cells()) {
        const bool lacksTntColor =
            cell.TntCount >= 1 && (cell.TntKind == TileKinds::Undefined || cell.TntKind == TileKinds::None);
        if (cell.IsTileKind(TileKinds::Undefined) || lacksTntColor || cell.HasSpeciality(TileSpeciality::Soda) ||
            cell.HasSpeciality(TileSpeciality::DynamiteBox))
            changing.Add(cell.Coords);
    }
    SharedPropellerWeights sharedWeights(changing);
    // A swap without power-ups draws nothing and leaves the board as it was, so the order in which such moves are
    // counted does not matter, and those that every colouring shares are counted once.
    std::optional<SearchMatchesSystem::SharedSimpleMoves> sharedMoves;
    GenerateGridInfo sharedCounts;
    PossibleMoves sharedMovesToReach;
    // Without colour bombs the moves of power-ups read no colour, so every colouring has them or none does.
    std::optional<bool> hasSpecialMove;
    for (int index = 0; index < GridSelectionCount; ++index) {
        index == 0 ? definer.MinimumDefine() : definer.StandardDefine(UsesDensity(*_params));
        // If all the earlier colourings were dropped, the last is kept even without a move, so
        // that the selection below has at least one candidate.
        const bool isLastResort = index == GridSelectionCount - 1 && allGrids.empty();
        if (!hasSpecialMove) hasSpecialMove = SearchMatchesSystem::SearchForAnySpecialPossibleMove(candidate, true);
        if (!isLastResort && !*hasSpecialMove && !SearchMatchesSystem::SearchForAnySimplePossibleMove(candidate, true))
            continue;

        // Stored by the number of the try, with gaps for those dropped. If tries 0 and 2 are kept,
        // the second entry of the list carries the index 2.
        colors[index] = definer.GetColors();
        GenerateGridInfo& info = allGrids.emplace_back(GenerateGridInfo{index});
        GoalReach reach(candidate, goalCoords, _context.Goals, _context.Params.Settings.PropellerSettings,
                        _context.Random, &sharedWeights);
        if (!sharedMoves) {
            sharedMoves.emplace(candidate, changing);
            for (const PossibleMove& move : sharedMoves->Shared()) {
                // A shared move whose reach may read a changing cell can be worth something
                // different in each colouring, so it is only remembered here and counted anew for
                // each. The others are summed once, with the first kept colouring.
                reach.MayRead(move, changing) ? sharedMovesToReach.push_back(move)
                                              : sharedCounts.AddMove(move, reach, board, goalCoords);
            }
        }
        info.AddMoves(sharedCounts);
        for (const PossibleMove& move : sharedMovesToReach) info.AddMove(move, reach, board, goalCoords);
        moves.clear();
        sharedMoves->SearchOthers(candidate, moves);
        for (const PossibleMove& move : moves) info.AddMove(move, reach, board, goalCoords);
    }

    const GenerateGridInfo chosen = SelectGridByAssistParams(
        std::move(allGrids), *_params, _context.Goals.HasCompletedGoals(), _context.Attempt.Assist);
    _context.Handler.Log(chosen.ToString());
    // The definer still holds the last colouring tried, so the chosen one is put back before it is
    // copied to the board.
    definer.SetColors(colors[chosen.CandidateIndex]);
    definer.CopyDefinitions(board, _context.Handler);
}

void AssistSystem::AddAutoMatches(Grid& grid) {
    AssistCounters& counters = _context.Attempt.Assist;
    const float lead = _params->WinLossValueDiff();
    // Only a player who is not ahead waits out the cooldown; a positive lead passes it by and
    // leaves the counter unspent.
    if (lead <= 0 && counters.AutoMatchesCoolDown > 0) {
        --counters.AutoMatchesCoolDown;
        return;
    }
    if (counters.AutoMatchesCoolDown < 1) counters.SetupAutoMatchesCoolDown(*_params);

    const PBConfig::NewAssistConstants& tuning = _params->Constants->NewAssist;
    const float step =
        _params->Aim.AimAtWinningLevel ? tuning.AutoMatchesHelpThreshold : tuning.AutoMatchesHelpThresholdOnLose;
    const double steps = std::floor(lead / step);
    // A step of zero makes the quotient infinite or NaN, which must not reach the conversion to
    // int. Otherwise a lead of 0.25 with a step of 0.1 gives 2 matches, and with a step of -0.1
    // none.
    if (!std::isfinite(steps) || steps < 1) return;

    AssistInputAutomatches input{int(std::min<double>(steps, tuning.MaxAutoMatches)), _params->GoalValueWeights};
    _automatches.PrepareAutomatches(grid, _context.Params.UsedKinds, input, _context.Random);
    // Works on the copy, so no handler is told; the colours are reported when the chosen colouring
    // is copied to the board.
    _automatches.TryApplyAutomatches(grid, nullptr);
    // Of the new tiles only the colours reach the board.
    for (Cell& cell : _context.Board.Cells()) {
        // A planted match also takes in tiles that already had a colour, and those get their mark
        // on the real board here.
        if (!cell.IsTileKind(TileKinds::Undefined) && grid.HasStateAt(cell.Coords, TileState::AutomatchProduct))
            _context.Board.MutableTile(cell).Add(TileState::AutomatchProduct);
    }
}

GenerateGridInfo SelectGridByAssistParams(std::vector<GenerateGridInfo> grids, const AssistParams& params,
                                          bool hasCompletedGoals, AssistCounters& counters) {
    // Lightest first, and equal weights stay in the order tried. The positions picked below rely
    // on this order.
    std::ranges::stable_sort(grids, {}, &GenerateGridInfo::Weight);
    // These early returns leave the cooldown untouched.
    if (grids.size() < 2 || hasCompletedGoals) return grids.front();

    const auto lightestUseful = [&grids] {
        const auto useful = std::ranges::find_if(grids, HasUsefulMove);
        // With no useful move anywhere, the pick lies a third of the way up: index 6 of 20.
        return useful != grids.end() ? *useful : grids[grids.size() / 3];
    };
    const PBConfig::NewAssistConstants& tuning = params.Constants->NewAssist;
    const bool aimsToWin = params.Aim.AimAtWinningLevel;
    const float lead = params.WinLossValueDiff();
    if (lead <= 0 && counters.GridHelpCoolDown > 0) {
        --counters.GridHelpCoolDown;
        if (!aimsToWin) return grids.front();
        // A lead at or above this threshold goes on to the graded help below, although the
        // cooldown has been counted down.
        if (lead < tuning.SkipGridHelpCoolDownThreshold) return lightestUseful();
    }
    if (counters.GridHelpCoolDown < 1) counters.SetupHelpCoolDown(params);

    if (lead >= tuning.NoHelpThreshold && !aimsToWin) return grids.front();
    if (lead >= tuning.LowHelpThreshold) return lightestUseful();
    // Erases only if a useful candidate exists, so the list cannot become empty. The indices below
    // are taken from what is left.
    if (params.LossValue > tuning.UsefulMovesOnlyThreshold && std::ranges::any_of(grids, HasUsefulMove))
        std::erase_if(grids, std::not_fn(HasUsefulMove));
    // From here a smaller lead picks a heavier candidate: of 12 left, index 4, then 6, then 8, and
    // at last 11.
    if (lead >= tuning.MediumHelpThreshold) return grids[grids.size() / 3];
    if (lead >= tuning.HighHelpThreshold) return grids[grids.size() / 2];
    return lead >= tuning.BestHelpThreshold ? grids[2 * grids.size() / 3] : grids.back();
}

}  // namespace QFN::Match3
