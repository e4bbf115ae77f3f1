/*
 * Weighs a level's progress into one number: the setup fixes a weight for each key, and the
 * scoring reads those weights, so the setup must run first.
 */
#include "match3/assist/WinValueDeterminer.h"

#include "log/BDebug.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

/// The tally of the thread's last level, whose room the next one takes: a bot sets a level up for every game.
struct KeptTally {
    AssistState Tally;
};

}  // namespace

void WinValueDeterminer::SetupLevel(const PBConfig::LevelAssistWeightsConfig* weights, const GoalState& goals,
                                    const Grid& grid) {
    _selectedWeights.clear();
    if (weights) _selectedWeights = weights->GoalAssistWeights;
    if (!_selectedWeights.empty()) return;
    // Without a kept tally the local one takes its place.
    KeptTally* kept = ThreadsSpare<KeptTally>::Get();
    AssistState made;
    AssistState& tally = kept ? kept->Tally : made;
    for (const AssistState::Entry& entry : AssistState::GetAssistKeys(goals, grid, tally))
        _selectedWeights[std::string(entry.Key)] = 1;
}

float WinValueDeterminer::GetWinValue(const AssistState& progress, const AssistState& original,
                                      bool useQuadratic) const {
    float sum = 0;
    float total = 0;
    for (const auto& [key, count] : original) {
        // A key with no positive count would divide by zero or less, so it adds neither share nor
        // weight.
        if (count <= 0) continue;
        const float weight = _selectedWeights.GetOr(key);
        sum += std::max(progress.GetValue(key), 0.0f) * weight / float(count);
        total += weight;
    }
    // Written as a negation so that a NaN total also ends here, before the division.
    if (!(total > 0)) {
        BDebug::LogError(LogCat::Match3, "Weight sum is 0, which is not supposed to happen");
        return 1;
    }
    // Shares 5/10 at weight 1 and 20/20 at weight 3 give 3.5 / 4 = 0.875, or about 0.766 squared.
    const float value = sum / total;
    return useQuadratic ? float(double(value) * double(value)) : value;
}

}  // namespace QFN::Match3
