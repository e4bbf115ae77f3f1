#pragma once

#include "board/render/TileLayerState.h"
#include "match3/model/Cell.h"
#include "match3/model/SpawnerSettings.h"

namespace QFN {
class IConfig;
class Level;
}  // namespace QFN

namespace QFN::Match3 {

class GoalState;

struct TileResourceInfo {
    TileLayerState State = TileLayerState::None;
    std::string PrefabName;
    int DefaultOrder = 0;
};

/// The effects with which a cell's layers go.
[[nodiscard]] std::vector<FxType> ToFxTypes(CellState state);

/// Works out which effects and tile layers a level can need, so that they are loaded and pooled before it is played. A
/// service of the global context.
class Match3ResourceHelper {
public:
    /// In the editor, a level can need everything.
    explicit Match3ResourceHelper(bool editorMode) : _editorMode(editorMode) {}

    /// Each once, in the order first found. `eligibleBoosts` are those that the level's bar offers.
    [[nodiscard]] std::vector<FxType> GetUsedFxTypes(const Level& level, const IConfig& config,
                                                     const SharedSpawnerSettings& globalSpawners,
                                                     const std::vector<std::string>& eligibleBoosts = {}) const;
    [[nodiscard]] std::vector<TileResourceInfo> GetTileResourceInfos(const Level& level,
                                                                     const SharedSpawnerSettings& globalSpawners) const;

    [[nodiscard]] static std::vector<FxType> GetGridConditionedFxTypes(const Grid& grid);
    [[nodiscard]] static std::vector<FxType> GetGoalConditionedFxTypes(const GoalState& goals);
    [[nodiscard]] static std::vector<FxType> GetConfigConditionedFxTypes(const std::vector<std::string>& eligibleBoosts,
                                                                         const IConfig& config);
    [[nodiscard]] static std::vector<FxType> GetFxTypeFromTileState(TileState state);
    [[nodiscard]] static std::vector<FxType> GetFxTypeFromSpeciality(TileSpeciality speciality);
    [[nodiscard]] static std::vector<FxType> GetFxTypeFromTileAsset(TileAsset asset);
    [[nodiscard]] static std::vector<FxType> GetFxTypesUsedInAnyLevel();
    [[nodiscard]] static TileLayerState GetUniversalLayerStates();
    /// The layers that those bring onto the board.
    [[nodiscard]] static TileLayerState GetRelatedLayerState(TileLayerState state);

private:
    bool _editorMode;
};

}  // namespace QFN::Match3
