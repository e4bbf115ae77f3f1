#pragma once

#include <optional>
#include <span>

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace QFN::Match3 {

/// How a bot chooses its moves.
QFN_ENUM(PickLogic, int, Random, Human, Heuristic, HeuristicMax, Optimal, UsefulMoves_Win, UsefulMoves_Lose);

/// The results of a series of runs of one level: for each type of result, one value a run. A value.
class Match3Statistics {
public:
    Match3::PickLogic PickLogic;
    int NonGoalTargetMoves = 0;
    int ShuffleCount = 0;
    int ShuffleFailedCount = 0;
    int NoPossibleMovesAfterShuffleCount = 0;
    std::vector<std::string> GoalDesyncStrList;

    explicit Match3Statistics(Match3::PickLogic pickLogic) : PickLogic(pickLogic) {}

    void Add(std::string_view resultType, int value, bool isGoal);
    void AddLossReason(std::string_view reason) { ++_lossReasons[reason]; }
    /// Throws for a second ceiling of one type.
    void AddCeiling(std::string_view resultType, int ceiling);
    void AddInitiatMatchesForRun(int run, int count) { _runToInitialMatchCountMap[run] = count; }
    /// Takes over the values alone.
    void Merge(const Match3Statistics& other);

    [[nodiscard]] std::vector<std::string> ResultTypes() const;
    [[nodiscard]] std::vector<std::string> GoalResultTypes() const;
    /// Empty for a type that the record lacks.
    [[nodiscard]] std::span<const int> GetResults(std::string_view resultType) const;
    [[nodiscard]] int Count(std::string_view resultType) const { return int(GetResults(resultType).size()); }
    [[nodiscard]] std::int64_t ResultsSum(std::string_view resultType) const;
    [[nodiscard]] int MaxCount() const;
    [[nodiscard]] int GetWinsCount() const { return int(ResultsSum("IsWin")); }

    [[nodiscard]] int CountEqualOrGreaterThenCeiling(std::string_view resultType) const;
    /// The runs that reached every ceiling; -1 without ceilings. Throws when a run lacks a value that has one.
    [[nodiscard]] int CountAllEqualOrGreaterThenCeiling() const;
    /// The value at that share of the sorted values: 0.5 gives the median.
    [[nodiscard]] int GetThreshouldForRatio(std::string_view resultType, float ratio) const;
    /// Of the sample. Throws for a type that the record lacks.
    [[nodiscard]] float GetStandardDeviation(std::string_view resultType) const;
    /// "Red=33% Stickers=67%".
    [[nodiscard]] std::string GetLossReasonString() const;
    /// The first run that began with matches, and their number.
    [[nodiscard]] std::optional<std::pair<int, int>> GetFirstOccuranceOfInitialMatches() const;
    [[nodiscard]] std::string ToString() const;

    /// The relative difference of the averages, for each of the types that both records hold.
    [[nodiscard]] static std::vector<float> CompareByAverage(std::span<const std::string> resultTypes,
                                                             const Match3Statistics& a, const Match3Statistics& b);

private:
    struct Results {
        std::vector<int> Values;
        bool IsGoal = false;
    };

    [[nodiscard]] float Average(std::string_view resultType) const;

    OrderedMap<std::string, Results> _resultsDict;
    OrderedMap<std::string, int> _ceilingsDict;
    OrderedMap<std::string, float> _lossReasons;
    OrderedMap<int, int> _runToInitialMatchCountMap;
};

}  // namespace QFN::Match3
