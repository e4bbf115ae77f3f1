#pragma once

#include <set>

#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

/// Counts the hits that each tile took from each source, in the current step and in the current turn.
/// Its owner clears it as steps and turns pass.
class DamageCounter {
public:
    void ClearPerTurn() {
        _tileHitIdFilter.clear();
        _perTurn.clear();
    }
    void ClearPerStep() { _perStep.clear(); }

    [[nodiscard]] bool IsFiltered(int tileSourceId) const { return _tileHitIdFilter.contains(tileSourceId); }
    void AddTileHitId(int tileSourceId) { _tileHitIdFilter.insert(tileSourceId); }

    [[nodiscard]] int GetCountForDamagePerStep(int tileId, DamageSource source) const {
        return _perStep.count({tileId, source});
    }
    [[nodiscard]] int GetCountForDamagePerTurn(int tileId, DamageSource source) const {
        return _perTurn.count({tileId, source});
    }
    void IncrementDamageCountPerStep(int tileId, DamageSource source) { _perStep.emplace(tileId, source); }
    void IncrementDamageCountPerTurn(int tileId, DamageSource source) { _perTurn.emplace(tileId, source); }

private:
    std::set<int> _tileHitIdFilter;
    std::multiset<std::pair<int, DamageSource>> _perTurn;
    std::multiset<std::pair<int, DamageSource>> _perStep;
};

}  // namespace QFN::Match3
