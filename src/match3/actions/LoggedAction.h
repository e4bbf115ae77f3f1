/*
 * Stores action records of unrelated types behind one small value, with no common base class. A
 * record's place in `AllRecords` is its type number: `IndexOf` derives it at compile time, and
 * `RecordList::Visit` uses the same order to turn the number and an untyped pointer back into a
 * typed reference. `LoggedAction` keeps the two side by side, and its typed access relies on their
 * matching.
 */
#pragma once

#include "match3/actions/CellActions.h"
#include "match3/actions/EffectActions.h"

#include <cstdint>
#include <type_traits>

namespace QFN::Match3 {
namespace Actions {

// The order gives the numbers, so inserting a record renumbers those after it. A number is one
// byte, which limits a list to 256 records.
template <class... Records>
struct RecordList {
    template <class Record>
    static constexpr std::uint8_t IndexOf() {
        // A type outside the list would otherwise get the list's length as its number, one past
        // the end of the table in `Visit`.
        static_assert((std::is_same_v<Record, Records> || ...), "Add the record to AllRecords");
        // The fold adds one for each record before the match and stops there: for `ActionTeleport`
        // it passes `ActionPerformTileMovement` and `ActionMove` and yields 2.
        std::uint8_t index = 0;
        (void)((!std::is_same_v<Record, Records> && (++index, true)) && ...);
        return index;
    }

    // `type` must come from `IndexOf` of this same list, and `record` must point to a record of
    // that type.
    template <class Result, class Visitor>
    static Result Visit(std::uint8_t type, const void* record, Visitor& visitor) {
        // The table has a function for each record in the list, so a visitor must accept them all,
        // even those it never meets.
        static constexpr Result (*Calls[])(const void*, Visitor&) = {
            [](const void* action, Visitor& call) -> Result { return call(*static_cast<const Records*>(action)); }...};
        return Calls[type](record, visitor);
    }
};

using AllRecords = RecordList<
    ActionPerformTileMovement, ActionMove, ActionTeleport, ActionSwapBoth, ActionSwapElegant, ActionSyncCoords,
    ActionReplace, ActionPlaceBooster, ActionMoveGondola, ActionMoveTornadoTiles, ActionMoveTukTuk, ActionShuffle,
    ActionSpawn, ActionSpawnFromSpawner, ActionAddTile, ActionAddModifier, ActionSpawnTileFromAnotherTile,
    ActionRemoveTile, ActionVisualizeTileDestroy, ActionRemoveHp, ActionRemoveState, ActionChangeTileParam,
    ActionOpenBowling, ActionShelfMug, ActionPlaySkunkHit, ActionReduceTicking, ActionPlayTileAnim, ActionSpawnInCells,
    ActionRemoveAssistMarker, ActionRemoveBackgroundHp, ActionRemoveCrackedState, ActionRemoveDestructibleWall,
    ActionFreeUpIceBarCells, ActionFreeUpMetalBarCells, ActionReduceTntCount, ActionReduceTukTukCount,
    ActionAnimateMatches, ActionCollectGoal, ActionNotifyNearCellAboutMatch, ActionMatchesSound, ActionScoreText,
    ActionVaduScore, ActionAward, ActionBomb, ActionLinebreakers, ActionLightning, ActionWhirlpool, ActionTripleCross,
    ActionSmallCrossExplosion, ActionDynamiteBlast, ActionBombBombCombine, ActionBoltBoltCombine,
    ActionCombineBoltRegularTile, ActionSpawnBoltBoosterCombo, ActionSpawnDiscoRushCollect,
    ActionSpawnLightningBoltsChain, ActionSpawnLightningBoltsFromPoint, ActionLockBoltCreatedTilesForRemove,
    ActionBoltBombCombineCharacterAnim, ActionBoltLinebreakerCombineCharacterAnim, ActionPowerUpVoiceover,
    ActionPropellerFlight, ActionPropellerExplosion, ActionPropellerComboFlight, ActionItemBalloon, ActionItemShovel,
    ActionStartRain, ActionEndRain, ActionVictory, ActionBonusTimeTitle, ActionSuperBoostTitle, ActionUseSuperBoost,
    ActionComet, ActionStarWave, ActionDimBoard, ActionTweenShakeBoard, ActionRealtimePause, ActionPauseForCoord,
    ActionEndTurnCheckpoint, ActionAssistLog, ActionPureHapticFeedback, ActionCharacterAnimationPlay>;

}  // namespace Actions

/// One entry of the action log: a record of any kind and the sub-step that it belongs to. The log owns the record.
class LoggedAction {
public:
    [[nodiscard]] int Turn() const { return _turn; }

    template <class Record>
    [[nodiscard]] bool Is() const {
        constexpr std::uint8_t Type = Actions::AllRecords::IndexOf<Record>();
        return _type == Type;
    }

    /// The record when it is of that kind, else null.
    template <class Record>
    [[nodiscard]] const Record* As() const {
        return Is<Record>() ? static_cast<const Record*>(_record) : nullptr;
    }

    /// Calls `visitor` with the record as its own type.
    template <class Visitor>
    decltype(auto) Visit(Visitor&& visitor) const {
        using Result = std::invoke_result_t<Visitor, const Actions::ActionMove&>;
        // The result type is the one for `ActionMove`; what the visitor returns for other records
        // must convert to it.
        return Actions::AllRecords::Visit<Result>(_type, _record, visitor);
    }

    /// The cells that the action holds while it plays, each once.
    [[nodiscard]] std::vector<Coords> GetAffectedCoords() const;
    /// The record's class name.
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string ToString() const;

private:
    friend class GameSimulation;
    LoggedAction(int turn, std::uint8_t type, void* record) : _turn(turn), _type(type), _record(record) {}

    int _turn;
    std::uint8_t _type;
    // Points to the type that `_type` numbers. Dropping an entry frees nothing, and copies of an
    // entry share the record.
    void* _record;
};

}  // namespace QFN::Match3
