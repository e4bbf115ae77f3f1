// What a caller gives the engine besides the board and the input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match3/actions/IRootSimulationHandler.h"
#include "match3/actions/PresentationCues.h"
#include "match3/assist/AssistCounters.h"
#include "match3/assist/AssistState.h"
#include "match3/assist/Automatches.h"
#include "match3/engine/FallReading.h"
#include "match3/engine/Hit.h"
#include "match3/engine/PropellerSettings.h"
#include "match3/engine/PropellerTargetSelector.h"
#include "match3/engine/Queue.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/TileHitReactionHandler.h"
#include "match3/model/Grid.h"

namespace QFN {
template <class T>
class TypeBuilder;
}

namespace QFN::Match3 {

class AssistState;

QFN_ENUM(LightningsSpawnType, int, AllFromCenter, AllInChain);
QFN_ENUM(LightningsTargetingOrderType, int, Default, ByAscendingDistance, Random);

/// The timing, in seconds, of a colour bomb's lightning. The engine writes it into the actions.
struct BoltBoosterComboAnimSettings {
    static void Describe(TypeBuilder<BoltBoosterComboAnimSettings>& type);

    [[nodiscard]] bool IsSpawnInChainType() const { return lightningsSpawnType == LightningsSpawnType::AllInChain; }

    float lightningsSpawnStartDelay = 0;
    float lightningsSpawnDuration = 1.5f;
    float lightningsLivetimeAfterAllSpawned = 1;
    float lightningsWidth = 0.5f;
    float additionalPauseAfterLightningsDespawned = 0;
    LightningsSpawnType lightningsSpawnType = LightningsSpawnType::AllFromCenter;
    LightningsTargetingOrderType lightningsOrderType = LightningsTargetingOrderType::Default;
    /// The share of the bolts spawned over the normalised spawn time.
    CurveKeys lightningsSpawnRatioOverTime = {{0, 0}, {1, 1}};
    float additionalDelayForBoltRegular = 0.6f;
    float minDuration = 0.4f;
    float lightningStepTime = 0.1f;
};

/// The share of the levels' common tuning that the rules read.
struct SimulationSettings {
    Match3::PropellerSettings PropellerSettings;
    /// Seconds for which a cell rests after a rocket or a tuk-tuk took its plain tile.
    float PauseAfterLbHit = 0.1f;
    BoltBoosterComboAnimSettings BoltRegularTileCombine;
    BoltBoosterComboAnimSettings BoltBoosterCombine;
};

/// Pre-level boosters that found no cell at the start. The log's `PlacedBoosters` tells which were placed.
struct PendingBoosters {
    std::vector<std::string> Boosters;
    /// The number of the move after which they are placed; below 1 for the next move.
    int SettleAtTurn = 0;
};

/// The parameters of one simulation.
struct SimulationInputParams {
    /// Log an endless run of sub-steps and end the simulation, where otherwise `InfiniteLoopException` escapes.
    bool SimulateLoopException = false;
    SimulationSettings Settings;
    std::vector<TileKinds> UsedKinds;
    int TurnsLimit = 0;
    /// Set by the engine: true for the board set-up.
    bool InitialLoop = false;
    /// The level's starting board, against which the assist measures progress.
    std::shared_ptr<const Grid> OriginalGrid;
    /// The assist's tally of that board and the level's goals, made once for the attempt, so that a move does not walk
    /// the first board again. Without it, or where the goals differ from those it was made for, the board is tallied.
    std::shared_ptr<const AssistState> OriginalState;
    Match3::PendingBoosters PendingBoosters;
    /// Whether a win fires the super boost: the level's meter asked whether it is ready as the move began, so that
    /// the move's worker reads no state of the level.
    bool SuperBoostAllowed = false;
};

/// Limits the colour bombs that the assist makes out of lines of four.
struct SupermatchCounters {
    int BoltSupermatchCounter = 0;
    int BombSupermatchCounter = 0;
    int TotalSupermatchCounter = 0;
    int TotalMatchesCounter = 0;
};

/// What the engine carries from one move to the next. Level play owns one; copy it to look ahead.
struct AttemptState {
    RandomSystem Random;
    /// Only a win resets them, so they pass from a lost attempt to the next.
    SupermatchCounters Supermatches{};
    AssistCounters Assist{};
    /// Effects are told apart by id, in the hit filter and by the playback, for as long as a level is on screen. The
    /// ids start above those that matches and tuk-tuks give their hits.
    int NextEffectId = 1 << 16;
    /// The fall's reading of the board, so that a move's first turn reads only the cells changed since the last move.
    FallReading Fall;
    /// The colours that the searches for matches keep of the board, read again at a move's first search only where the
    /// board changed since the last.
    SearchMatchesSystem::KeptColors Colors;
    /// The propellers' survey of the board as a move finds it, read again at the next move only where the board
    /// changed.
    PropellerTargetSelector::KeptSurvey Survey;
    /// The cells of the tiles that a move's last step looks for, which tick, spread sand or heal. Most boards hold
    /// none.
    Grid::FollowedCells TilesOfTheTurnsEnd;
    /// The memory of the goals' weights in the assist's last answer of a move, for the answer that the next move asks
    /// for before it starts.
    std::optional<GoalWeights> SpareGoalWeights;
    /// The same for the matches that the last search of the board found.
    KeptMatchList Matches;
    /// How far the attempt has come, as the assist's provider last found it.
    AttemptProgress Progress;
};

}  // namespace QFN::Match3
