/*
 * Collects integer results under names and works out counts, thresholds, averages and text from
 * them. Values stay in the order in which they were added. The same index under two names is taken
 * as the same run, so names that have ceilings need one value per run to be checked together.
 * Ceilings are kept apart from the results and may be set before or after them.
 */
#include "level_tools/Match3Statistics.h"

#include <numeric>

#include "base/Log.h"
#include "base/Strings.h"

namespace QFN::Match3 {

void Match3Statistics::Add(std::string_view resultType, int value, bool isGoal) {
    Results& results = _resultsDict[resultType];
    results.Values.push_back(value);
    results.IsGoal = isGoal;
}

void Match3Statistics::AddCeiling(std::string_view resultType, int ceiling) {
    if (!_ceilingsDict.try_emplace(resultType, ceiling).second)
        throw std::invalid_argument(fmt::format("{} already has a ceiling", resultType));
}

void Match3Statistics::Merge(const Match3Statistics& other) {
    // Walks a copy, because merging an object with itself would otherwise grow the very lists
    // being read. Of the results, only the values are taken over.
    for (const auto& [type, results] : OrderedMap(other._resultsDict))
        std::ranges::copy(results.Values, std::back_inserter(_resultsDict[type].Values));
}

std::vector<std::string> Match3Statistics::ResultTypes() const {
    std::vector<std::string> types;
    for (const auto& [type, results] : _resultsDict) types.push_back(type);
    return types;
}

std::vector<std::string> Match3Statistics::GoalResultTypes() const {
    std::vector<std::string> types = ResultTypes();
    std::erase_if(types, [this](const std::string& type) { return !_resultsDict.at(type).IsGoal; });
    return types;
}

std::span<const int> Match3Statistics::GetResults(std::string_view resultType) const {
    const Results* results = _resultsDict.Find(resultType);
    // The span points into the stored list, so adding to the same name can leave it dangling.
    return results ? results->Values : std::span<const int>();
}

std::int64_t Match3Statistics::ResultsSum(std::string_view resultType) const {
    const std::span<const int> values = GetResults(resultType);
    return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

int Match3Statistics::MaxCount() const {
    int most = 0;
    for (const auto& [type, results] : _resultsDict) most = std::max(most, int(results.Values.size()));
    return most;
}

int Match3Statistics::CountEqualOrGreaterThenCeiling(std::string_view resultType) const {
    const int* ceiling = _ceilingsDict.Find(resultType);
    return int(std::ranges::count_if(GetResults(resultType), [&](int value) { return ceiling && value >= *ceiling; }));
}

// Counts the runs in which each name with a ceiling reached it. The first name sets the number of
// runs, and at() throws when another name with a ceiling has fewer. With ceilings 10 and 5, the
// runs (12, 5) and (9, 8) give 1. Without ceilings the answer is -1.
int Match3Statistics::CountAllEqualOrGreaterThenCeiling() const {
    if (_ceilingsDict.empty()) return -1;
    int count = 0;
    for (std::size_t run = 0; !_resultsDict.empty() && run < _resultsDict.front().second.Values.size(); ++run) {
        count += std::ranges::all_of(_resultsDict, [&](const auto& entry) {
            const int* ceiling = _ceilingsDict.Find(entry.first);
            return !ceiling || entry.second.Values.at(run) >= *ceiling;
        });
    }
    return count;
}

int Match3Statistics::GetThreshouldForRatio(std::string_view resultType, float ratio) const {
    if (!_resultsDict.contains(resultType)) return 0;
    std::vector<int> values = _resultsDict.at(resultType).Values;
    std::ranges::sort(values);
    // A position counted from 1 in ascending order: 10 values and a ratio of 0.75 give 7.5,
    // rounded to 8, so the eighth smallest is returned. A ratio of 0 is raised to the first value;
    // one that leads past the last gives -1.
    const long position = std::max(std::lrint(float(values.size()) * ratio), 1L);
    if (position <= std::ssize(values)) return values[position - 1];
    Log::Error("Not enough results to find threshould");
    return -1;
}

float Match3Statistics::Average(std::string_view resultType) const {
    return float(double(ResultsSum(resultType)) / Count(resultType));
}

float Match3Statistics::GetStandardDeviation(std::string_view resultType) const {
    const float mean = Average(resultType);
    float squares = 0;
    for (const int value : _resultsDict.at(resultType).Values) squares += (float(value) - mean) * (float(value) - mean);
    // Divides by one less than the count, as for a sample, so it takes at least two values. For 2,
    // 4 and 6 the mean is 4 and the squares add up to 8, which gives 2.
    return std::sqrt(squares / float(Count(resultType) - 1));
}

std::string Match3Statistics::GetLossReasonString() const {
    float total = 0;
    for (const auto& [reason, count] : _lossReasons) total += count;
    std::string text;
    // Each share is rounded on its own, so they need not add up to 100: three equal reasons give
    // 33 each.
    for (const auto& [reason, count] : _lossReasons)
        text += fmt::format("{}={}% ", reason, std::lrint(count / total * 100));
    return std::string(Trim(text));
}

std::optional<std::pair<int, int>> Match3Statistics::GetFirstOccuranceOfInitialMatches() const {
    if (_runToInitialMatchCountMap.empty()) return std::nullopt;
    return std::ranges::min(_runToInitialMatchCountMap);
}

std::string Match3Statistics::ToString() const {
    std::string text;
    for (const auto& [type, results] : _resultsDict)
        text += fmt::format("{}{} : [ {} ]\n\n", type, results.IsGoal ? "(Goal)" : "", fmt::join(results.Values, " "));
    return text;
}

std::vector<float> Match3Statistics::CompareByAverage(std::span<const std::string> resultTypes,
                                                      const Match3Statistics& a, const Match3Statistics& b) {
    std::vector<float> differences;
    for (const std::string& type : resultTypes) {
        // A name without results on one side is left out, so the list can be shorter than
        // resultTypes and its positions need not match.
        if (a.Count(type) == 0 || b.Count(type) == 0) continue;
        const float first = a.Average(type), second = b.Average(type);
        // The difference is relative to the larger average: 8 against 10 gives 0.2.
        differences.push_back(std::abs((first - second) / std::max(first, second)));
    }
    return differences;
}

}  // namespace QFN::Match3
