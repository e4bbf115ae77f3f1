#pragma once

#include "config_records/AssistRecords.h"
#include "match3/assist/AssistState.h"

namespace QFN::Match3 {

/// Turns an attempt's progress into one number, from 0 for nothing achieved to 1 for everything. Held by the provider
/// of assist parameters.
class WinValueDeterminer {
public:
    /// Without a record, or with one that has no weights, every key of the level weighs 1.
    void SetupLevel(const PBConfig::LevelAssistWeightsConfig* weights, const GoalState& goals, const Grid& grid);

    /// The weighted mean of the shares achieved. A share is not capped.
    [[nodiscard]] float GetWinValue(const AssistState& progress, const AssistState& original, bool useQuadratic) const;

private:
    OrderedMap<std::string, float> _selectedWeights;
};

}  // namespace QFN::Match3
