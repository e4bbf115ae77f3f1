#include "match3/assist/WinValueDeterminer.h"

#include "log/BDebug.h"

namespace QFN::Match3 {

void WinValueDeterminer::SetupLevel(const PBConfig::LevelAssistWeightsConfig* weights, const GoalState& goals,
                                    const Grid& grid) {
    _selectedWeights.clear();
    if (weights) _selectedWeights = weights->GoalAssistWeights;
    if (!_selectedWeights.empty()) return;
    for (const std::string_view key : AssistState::GetAssistKeys(goals, grid)) _selectedWeights[std::string(key)] = 1;
}

float WinValueDeterminer::GetWinValue(const AssistState& progress, const AssistState& original,
                                      bool useQuadratic) const {
    float sum = 0;
    float total = 0;
    for (const auto& [key, count] : original) {
        if (count <= 0) continue;
        const float weight = _selectedWeights.GetOr(key);
        sum += std::max(progress.GetValue(key), 0.0f) * weight / float(count);
        total += weight;
    }
    if (!(total > 0)) {
        BDebug::LogError(LogCat::Match3, "Weight sum is 0, which is not supposed to happen");
        return 1;
    }
    const float value = sum / total;
    return useQuadratic ? float(double(value) * double(value)) : value;
}

}  // namespace QFN::Match3
