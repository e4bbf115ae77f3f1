#pragma once

#include <optional>
#include <vector>

#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "match3/actions/AutoBoosterInputFactory.h"

namespace QFN {

class GameController;
class IConfig;
class UpdatedConfigs;

namespace Match3 {
class SpawnerSettingsManager;
}

/// Puts boosters on the board outside the flow of moves. A service of the level.
class ExtraBoostersHelper : public ContextService, public Match3::IExtraBoosterPlacer {
public:
    void InitializeByContext(IContext& context) override;

    /// Answers what it placed, with the cell. While a move plays it only chooses the cell: the end of a won level has
    /// the placement in its own log.
    std::vector<Match3::AutoBoostInstance> PlaceBoosterToRandomCell(const Match3::AutoBoostInstance& booster) override;
    /// A cell where the booster could land without losing the level. Changes nothing but the generator.
    [[nodiscard]] std::optional<Match3::Coords> GetCellPosForBooster(const Match3::AutoBoostInstance& booster,
                                                                     int remainingMoves);
    /// Whether a booster must wait for the board to rest.
    [[nodiscard]] bool IsBoardBusy() const override;

private:
    void SetupBoosters(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] std::vector<Match3::AutoBoostPlayerInput> InputsFor(const Match3::AutoBoostInstance& booster,
                                                                      bool checkNeighbours);

    Match3::AutoBoosterInputFactory _autoBboostInputFactory;
    Service<GameController> _gameController;
    Service<Match3::SpawnerSettingsManager> _spawnerSettingsManager;
};

}  // namespace QFN
